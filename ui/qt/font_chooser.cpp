// The font dialog's window (see font_chooser.h).
#include "font_chooser.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

#include "quintara/conversion_settings.h"

// Lets the user put a font together from a face list, two style boxes and a size field, and shows
// it on a sample text. The widgets are the only record of the choice: setCurrentFont() writes a
// font into them and currentFont() builds one from them. A change in one of them runs
// ShowSample(), which fits the sample to the screen and queues KeepOnScreen() for when the layout
// has settled.
static const QString SampleText = "AaBbYyZz";

FontChooser::FontChooser(const QFont& font, QWidget* parent)
    : QDialog(parent),
      faces_(new QListWidget(this)),
      bold_(new QCheckBox("&Bold", this)),
      italic_(new QCheckBox("&Italic", this)),
      size_(new QSpinBox(this)),
      sample_(new QLabel(SampleText)) {
    setWindowTitle("Font");
    faces_->addItems(QFontDatabase::families());
    // Set before setCurrentFont() runs, as a spin box cuts a value to its range.
    size_->setRange(quintara::SmallestFontSize, quintara::LargestFontSize);
    sample_->setAlignment(Qt::AlignCenter);
    auto* faceLabel = new QLabel("&Font:", this);
    faceLabel->setBuddy(faces_);
    auto* sizeLabel = new QLabel("&Size:", this);
    sizeLabel->setBuddy(size_);
    auto* sampleBox = new QGroupBox("Sample", this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    // The sample was made without a parent; the layout gives it to the group box, which then owns
    // it.
    sampleLayout->addWidget(sample_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(faceLabel, 0, 0);
    grid->addWidget(sizeLabel, 0, 1);
    grid->addWidget(faces_, 1, 0, 4, 1);
    grid->addWidget(size_, 1, 1);
    grid->addWidget(bold_, 2, 1);
    grid->addWidget(italic_, 3, 1);
    grid->setRowStretch(4, 1);
    grid->addWidget(sampleBox, 5, 0, 1, 2);
    grid->addWidget(buttons, 6, 0, 1, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(faces_, &QListWidget::currentRowChanged, this, [this] { ShowSample(); });
    connect(bold_, &QCheckBox::toggled, this, [this] { ShowSample(); });
    connect(italic_, &QCheckBox::toggled, this, [this] { ShowSample(); });
    connect(size_, qOverload<int>(&QSpinBox::valueChanged), this, [this] { ShowSample(); });
    // Comes last, as it needs the list filled and the size range set.
    setCurrentFont(font);
}

QFont FontChooser::currentFont() const {
    QFont font(faces_->currentItem() ? faces_->currentItem()->text() : QString());
    font.setPointSize(size_->value());
    font.setBold(bold_->isChecked());
    font.setItalic(italic_->isChecked());
    return font;
}

// The face selected is the font's where it is listed, else the first listed.
void FontChooser::setCurrentFont(const QFont& font) {
    // The whole name must match; a part of a listed name is not enough.
    const QList<QListWidgetItem*> listed = faces_->findItems(font.family(), Qt::MatchExactly);
    if (!listed.isEmpty())
        faces_->setCurrentItem(listed.front());
    else if (faces_->count() > 0)
        faces_->setCurrentRow(0);
    if (faces_->currentItem()) faces_->scrollToItem(faces_->currentItem());
    bold_->setChecked(font.bold());
    italic_->setChecked(font.italic());
    // pointSize() is -1 for a font sized in pixels, so the settings' default size stands in.
    size_->setValue(font.pointSize() > 0 ? font.pointSize()
                                         : quintara::ConversionSettings{}.FontSize);
    // The widgets signal only real changes, so a font equal to what they already show would leave
    // the sample unset without this call.
    ShowSample();
}

// The sample in the font chosen, shown smaller where it would not fit its room: two thirds of the
// screen across, a third of it high.
void FontChooser::ShowSample() {
    QFont shown = currentFont();
    const int widest = screen()->availableGeometry().width() * 2 / 3;
    const int tallest = screen()->availableGeometry().height() / 3;
    // Widths do not scale exactly with the size, so each pass measures again. With 1280 pixels
    // allowed, a text 2000 wide at 200 points gives scale 0.64 and 125.44 points, about 1254 wide,
    // which fits.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QFontMetrics metrics(shown, sample_);
        const int wide = metrics.horizontalAdvance(SampleText) + metrics.averageCharWidth();
        const int high = metrics.height();
        if ((wide <= widest && high <= tallest) || shown.pointSizeF() <= 1) break;
        const double scale = qMin(double(widest) / wide, double(tallest) / high);
        shown.setPointSizeF(qMax(1.0, shown.pointSizeF() * scale * 0.98));
    }
    sample_->setFont(shown);
    const QFontMetrics metrics(shown, sample_);
    sample_->setMinimumSize(metrics.horizontalAdvance(SampleText) + metrics.averageCharWidth(),
                            metrics.height());
    // once the layout has taken the sample's size
    QMetaObject::invokeMethod(
        this, [this] { KeepOnScreen(); }, Qt::QueuedConnection);
}

// The dialog as large as its contents, and moved up or to the left where it would reach past the
// screen's edge.
void FontChooser::KeepOnScreen() {
    // Only grows: going back to a smaller font leaves the dialog at its size.
    resize(size().expandedTo(minimumSizeHint()));
    const QRect screen = this->screen()->availableGeometry();
    const QRect frame = frameGeometry();
    // QRect::right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a frame
    // 600 wide at 1500 moves to 1320. The outer qMax keeps the top left corner visible when the
    // frame is larger than the screen.
    if (frame.bottom() > screen.bottom() || frame.right() > screen.right())
        move(qMax(screen.left(), qMin(x(), screen.right() + 1 - frame.width())),
             qMax(screen.top(), qMin(y(), screen.bottom() + 1 - frame.height())));
}
