// The main window (see Unit1.h). Controls are placed at their pixel positions for 120 pixels per
// inch, scaled to the screen's density; the handlers only fill ConversionSettings and call
// convertfile, whose failures travel on to the application's error display.
#include "Unit1.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShowEvent>

#include "artwork.h"
#include "color_selector.h"
#include "convertfile.h"
#include "spin_edit.h"

TForm1* Form1 = nullptr;

constexpr int DesignPixelsPerInch = 120;
constexpr int ClientWidth = 495;
constexpr int ClientHeight = 316;
const QString Caption = "Quintara 1.0";

QString ExtractFileName(const QString& path) {
#ifdef Q_OS_WIN
    const int separator =
        qMax(qMax(path.lastIndexOf('\\'), path.lastIndexOf('/')), path.lastIndexOf(':'));
#else
    const int separator = path.lastIndexOf('/');
#endif
    return path.mid(separator + 1);
}

// Check boxes and radio buttons keep their places but are not cut short by a wider font.
static void WidenToCaption(QAbstractButton* button) {
    if (button->width() < button->sizeHint().width())
        button->resize(button->sizeHint().width(), button->height());
}

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    scale_ = logicalDpiY() / static_cast<double>(DesignPixelsPerInch);
    setWindowTitle(Caption);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Scaled(ClientWidth), Scaled(ClientHeight));
    QFont font;
    font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(Scaled(14));
    setFont(font);
    BuildControls();
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            WidenToCaption(button);
    SetTabOrder();
    MakeRadioGroupsOneTabStop();
    // Alt with a letter is a menu key on the desktop, never text for the offset and spin fields;
    // Enter on a focused push button presses it as Space does (there is no default button)
    for (QWidget* control : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<TSpinEdit*>(control) ||
            qobject_cast<QPushButton*>(control))
            control->installEventFilter(this);
    setAcceptDrops(true);
    FontDialog1.Font = QFont("Arial");
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        button->click();
        return true;
    }
    return (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier);
}

// As on the desktop's own windows, a group of radio buttons is one stop of the Tab key: Tab
// enters it at its checked button, and the arrow keys move within it.
void TForm1::MakeRadioGroupsOneTabStop() {
    for (QRadioButton* button : findChildren<QRadioButton*>()) {
        const auto takeTabStop = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        takeTabStop(button->isChecked());
        connect(button, &QRadioButton::toggled, button, takeTabStop);
    }
}

int TForm1::Scaled(int pixels) const {
    return qRound(pixels * scale_);
}

void TForm1::Place(QWidget* control, int left, int top, int width, int height) const {
    control->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

template <typename Control, typename... Arguments>
static Control* Make(QWidget* parent, const char* name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)..., parent);
    control->setObjectName(name);
    return control;
}

template <typename Control, typename... Arguments>
Control* TForm1::Placed(QWidget* parent, const char* name, DesignRect place,
                        Arguments&&... arguments) {
    auto* control = Make<Control>(parent, name, std::forward<Arguments>(arguments)...);
    Place(control, place.left, place.top, place.width, place.height);
    return control;
}

static QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = Make<QLabel>(parent, name, text);
    label->adjustSize();
    return label;
}

void TForm1::BuildControls() {
    BitBtn1 = Placed<QPushButton>(this, "BitBtn1", {10, 16, 21, 23});
    BitBtn1->setIcon(QIcon(QPixmap::fromImage(FontButtonTriangle())));
    BitBtn1->setIconSize(QSize(6, 9));
    Label3 = MakeLabel(this, "Label3", "Font");
    Label3->move(Scaled(39), Scaled(20));
    Button1 = Placed<QPushButton>(this, "Button1", {266, 12, 92, 31}, "Open");
    Button2 = Placed<QPushButton>(this, "Button2", {391, 12, 93, 31}, "Convert");
    Button2->setEnabled(false);
    for (QPushButton* button : {BitBtn1, Button1, Button2})
        button->setAutoDefault(false);

    GroupBox4 = Placed<QGroupBox>(this, "GroupBox4", {10, 49, 247, 61}, "TV System:");
    RadioButton7 = Placed<QRadioButton>(GroupBox4, "RadioButton7", {20, 30, 70, 20}, "PAL");
    RadioButton7->setChecked(true);
    RadioButton8 = Placed<QRadioButton>(GroupBox4, "RadioButton8", {167, 30, 71, 20}, "NTSC");

    CheckBox1 = Placed<QCheckBox>(this, "CheckBox1", {276, 55, 149, 21}, "Absolute Timecode");
    CheckBox2 = Placed<QCheckBox>(this, "CheckBox2", {276, 89, 149, 21}, "Save Color Palette");

    GroupBox1 = Placed<QGroupBox>(this, "GroupBox1", {10, 118, 247, 90}, "Horizontal Position:");
    RadioButton1 = Placed<QRadioButton>(GroupBox1, "RadioButton1", {20, 30, 50, 20}, "Left");
    RadioButton2 = Placed<QRadioButton>(GroupBox1, "RadioButton2", {89, 30, 70, 20}, "Center");
    RadioButton2->setChecked(true);
    RadioButton3 = Placed<QRadioButton>(GroupBox1, "RadioButton3", {167, 30, 61, 20}, "Right");
    Label1 = MakeLabel(GroupBox1, "Label1", "Offset:");
    Label1->move(Scaled(10), Scaled(59));
    Edit1 = Placed<QLineEdit>(GroupBox1, "Edit1", {59, 54, 51, 24}, "0");

    GroupBox2 = Placed<QGroupBox>(this, "GroupBox2", {10, 217, 247, 89}, "Vertical Position:");
    RadioButton4 = Placed<QRadioButton>(GroupBox2, "RadioButton4", {20, 30, 50, 20}, "Top");
    RadioButton5 = Placed<QRadioButton>(GroupBox2, "RadioButton5", {89, 30, 70, 20}, "Center");
    RadioButton6 = Placed<QRadioButton>(GroupBox2, "RadioButton6", {167, 30, 71, 20}, "Bottom");
    RadioButton6->setChecked(true);
    Label2 = MakeLabel(GroupBox2, "Label2", "Offset:");
    Label2->move(Scaled(10), Scaled(59));
    Edit2 = Placed<QLineEdit>(GroupBox2, "Edit2", {59, 54, 51, 24}, "2");

    GroupBox3 = Placed<QGroupBox>(this, "GroupBox3", {266, 118, 219, 188}, "Colors and Opacity:");
    struct Row {
        QLabel*& label;
        const char* labelName;
        const char* caption;
        TColorSelector*& selector;
        const char* selectorName;
        quintara::ColorValue color;
        TSpinEdit*& spin;
        const char* spinName;
        int contrast;
        int labelTop;
        int top;
        int selectorHeight;
    };
    const Row rows[] = {
        {Label4, "Label4", "Outline 1:", ColorSelector1, "ColorSelector1", 0x000000, SpinEdit1,
         "SpinEdit1", 15, 31, 26, 26},
        {Label5, "Label5", "Outline 2:", ColorSelector2, "ColorSelector2", 0x202020, SpinEdit2,
         "SpinEdit2", 0, 70, 65, 26},
        {Label6, "Label6", "Text:", ColorSelector3, "ColorSelector3", 0xFFFFFF, SpinEdit3,
         "SpinEdit3", 15, 110, 105, 25},
        {Label7, "Label7", "Background:", ColorSelector4, "ColorSelector4", 0x0000FF, SpinEdit4,
         "SpinEdit4", 0, 149, 144, 26},
    };
    for (const Row& row : rows) {
        row.label = MakeLabel(GroupBox3, row.labelName, row.caption);
        row.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // right-aligned at 10 + 76; a caption wider than that grows to the left
        const int width = qMax(Scaled(76), row.label->sizeHint().width());
        row.label->setGeometry(Scaled(10 + 76) - width, Scaled(row.labelTop), width,
                               row.label->sizeHint().height());
        row.selector = Make<TColorSelector>(GroupBox3, row.selectorName, row.color);
        Place(row.selector, 98, row.top, 52, row.selectorHeight);
        row.spin = Make<TSpinEdit>(GroupBox3, row.spinName, 0, 15, row.contrast);
        Place(row.spin, 158, row.top, 51, 26);
    }
}

void TForm1::SetTabOrder() {
    const QList<QWidget*> order = {
        Button1,        Button2,        RadioButton1, RadioButton2, RadioButton3,   Edit1,
        RadioButton4,   RadioButton5,   RadioButton6, Edit2,        ColorSelector1, ColorSelector2,
        ColorSelector3, ColorSelector4, SpinEdit1,    SpinEdit2,    SpinEdit3,      SpinEdit4,
        RadioButton7,   RadioButton8,   CheckBox1,    CheckBox2,    BitBtn1,
    };
    for (int index = 1; index < order.size(); ++index)
        setTabOrder(order[index - 1], order[index]);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Button1->setFocus();
}

void TForm1::FormCreate() {
    FontDialog1.Font.setPointSize(36);
    UpdateFontLabel();
}

// A description too long for the room up to the Open button is shortened with "…" and shown
// whole in a tooltip.
void TForm1::UpdateFontLabel() {
    const QFont& font = FontDialog1.Font;
    QString description = font.family();
    if (font.bold()) description += " Bold";
    if (font.italic()) description += " Italic";
    description += ", " + QString::number(font.pointSize()) + "pt";
    const int room = Button1->x() - Label3->x() - Scaled(6);
    const QString shown = Label3->fontMetrics().elidedText(description, Qt::ElideRight, room);
    Label3->setText(shown);
    Label3->setToolTip(shown == description ? QString() : description);
    Label3->adjustSize();
}

void TForm1::BitBtn1Click() {
    if (FontDialog1.Execute(this)) UpdateFontLabel();
    // no control keeps the focus: the window holds it itself, also when it is activated again
    setFocus(Qt::OtherFocusReason);
}

void TForm1::OpenSource(const QString& path) {
    OpenDialog1.FileName = path;
    InputPath = path;
    setWindowTitle(Caption + " - " + ExtractFileName(InputPath));
    Button2->setEnabled(true);
}

void TForm1::Button1Click() {
    if (OpenDialog1.Execute(this)) OpenSource(OpenDialog1.FileName);
}

QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) return {};
    return url.toLocalFile();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenSource(path);
}

static std::string LocalBytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

static std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

quintara::ConversionSettings TForm1::SettingsFromControls(const QString& scriptPath) const {
    using namespace quintara;
    ConversionSettings settings;
    settings.SourcePath = PathBytes(InputPath);
    settings.ScriptPath = PathBytes(scriptPath);
    settings.TvSystem = RadioButton7->isChecked() ? TelevisionSystem::PAL : TelevisionSystem::NTSC;
    settings.FontName = LocalBytes(FontDialog1.Font.family());
    settings.FontSize = FontDialog1.Font.pointSize();
    settings.Bold = FontDialog1.Font.bold();
    settings.Italic = FontDialog1.Font.italic();
    settings.HorzAlign = RadioButton1->isChecked()   ? HorizontalAlignment::Left
                         : RadioButton2->isChecked() ? HorizontalAlignment::Center
                                                     : HorizontalAlignment::Right;
    settings.VertAlign = RadioButton4->isChecked()   ? VerticalAlignment::Top
                         : RadioButton5->isChecked() ? VerticalAlignment::Center
                                                     : VerticalAlignment::Bottom;
    settings.XOffsetText = LocalBytes(Edit1->text());
    settings.YOffsetText = LocalBytes(Edit2->text());
    settings.Contrast = {SpinEdit1->Value(), SpinEdit2->Value(), SpinEdit3->Value(),
                         SpinEdit4->Value()};
    settings.AbsoluteTimecode = CheckBox1->isChecked();
    settings.SavePalette = CheckBox2->isChecked();
    settings.PaletteColors = {ColorSelector1->Color(), ColorSelector2->Color(),
                              ColorSelector3->Color(), ColorSelector4->Color()};
    return settings;
}

void TForm1::Button2Click() {
    if (!SaveDialog1.Execute(this)) return;
    quintara::convertfile(SettingsFromControls(SaveDialog1.FileName));
}
