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
#include "form_description.h"
#include "spin_edit.h"

TForm1* Form1 = nullptr;

using quintara::form::ClientHeight;
using quintara::form::ClientWidth;
using quintara::form::DesignPixelsPerInch;

// A string_view need not end in a null character, so its length is passed along. The bytes are
// read as UTF-8.
static QString Text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Check boxes and radio buttons keep their places but are not cut short by a wider font.
static void WidenToCaption(QAbstractButton* button) {
    if (button->width() < button->sizeHint().width())
        button->resize(button->sizeHint().width(), button->height());
}

// The order matters: scale_ must be known before anything is Scaled, the font must be set before
// the controls are built because labels and size hints are measured with it, and the tab order,
// radio group and key filter steps look up controls that BuildControls has made.
TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    // At 96 pixels per inch the factor is 96 / 120 = 0.8, so a design width of 92 becomes 73.6 and
    // is rounded to 74.
    scale_ = logicalDpiY() / static_cast<double>(DesignPixelsPerInch);
    setWindowTitle(Text(quintara::form::Caption));
    // CustomizeWindowHint switches off the default title bar buttons, leaving the ones listed
    // here. There is no maximize button, which suits the fixed size set next.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Scaled(ClientWidth), Scaled(ClientHeight));
    QFont font;
    // Qt tries the families in this order and uses the first one installed; the style hint guides
    // the choice if none is.
    font.setFamilies(
        {Text(quintara::form::FontName), "Microsoft Sans Serif", "Liberation Sans", "Arimo"});
    font.setStyleHint(QFont::SansSerif);
    // The size is given in pixels, so the text follows the same factor as the controls' places; a
    // point size would be scaled by Qt's own density instead.
    font.setPixelSize(Scaled(quintara::form::FontPixels));
    setFont(font);
    BuildControls();
    // findChildren also descends into the group boxes. Push buttons are abstract buttons too, but
    // they keep their described size.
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

// Returning true swallows the key press, returning false lets the control have it. Push buttons
// react to Enter here and keep their other keys. For the text fields, a press with Alt held is
// dropped unless Ctrl is held as well, because Windows reports AltGr as Ctrl+Alt and some keyboard
// layouts need it to type characters.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // click() runs the connected handler before it returns, including any dialog the handler
        // opens; the key press then counts as handled.
        button->click();
        return true;
    }
    return (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier);
}

// As on the desktop's own windows, a group of radio buttons is one stop of the Tab key: Tab
// enters it at its checked button, and the arrow keys move within it.
void TForm1::MakeRadioGroupsOneTabStop() {
    for (QRadioButton* button : findChildren<QRadioButton*>()) {
        // StrongFocus accepts Tab and mouse, ClickFocus the mouse alone, so an unchecked button
        // can still be clicked but is passed over by Tab.
        const auto takeTabStop = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        // The toggled signal reports later changes, so the state set while building is applied
        // once by hand. When the choice moves, both the old and the new button emit toggled and
        // the tab stop moves with it.
        takeTabStop(button->isChecked());
        connect(button, &QRadioButton::toggled, button, takeTabStop);
    }
}

int TForm1::Scaled(int pixels) const {
    return qRound(pixels * scale_);
}

// Position and size are rounded separately, so a right edge can differ by a pixel from the scaled
// design edge. At factor 0.8, left 266 and width 92 become 213 and 74, ending at 287, while 358
// scaled directly gives 286.
void TForm1::Place(QWidget* control, int left, int top, int width, int height) const {
    control->setGeometry(Scaled(left), Scaled(top), Scaled(width), Scaled(height));
}

// One control of the form description, made with this toolkit's widget for its kind.
static QWidget* MakeControl(const quintara::form::ControlDescription& control, QWidget* parent) {
    using quintara::form::ControlKind;
    const QString caption = Text(control.Caption);
    switch (control.Kind) {
        case ControlKind::PictureButton: {
            auto* button = new QPushButton(parent);
            button->setIcon(QIcon(QPixmap::fromImage(FontButtonTriangle())));
            button->setIconSize(QSize(6, 9));
            return button;
        }
        case ControlKind::Label:
            return new QLabel(caption, parent);
        case ControlKind::PushButton:
            return new QPushButton(caption, parent);
        case ControlKind::GroupBox:
            return new QGroupBox(caption, parent);
        case ControlKind::RadioButton: {
            auto* button = new QRadioButton(caption, parent);
            // Qt makes radio buttons with the same parent exclude one another, so the parent named
            // in the description is what forms a group.
            button->setChecked(control.Value != 0);
            return button;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(caption, parent);
            box->setChecked(control.Value != 0);
            return box;
        }
        case ControlKind::Edit:
            // For an edit field the caption is its initial text.
            return new QLineEdit(caption, parent);
        case ControlKind::ColorSelector:
            return new TColorSelector(static_cast<quintara::ColorValue>(control.Value), parent);
        case ControlKind::SpinEdit:
            // Leaves the switch for the return below it, so the function ends in a return
            // whichever kind it is given.
            break;
    }
    return new TSpinEdit(quintara::form::SpinMinimum, quintara::form::SpinMaximum, control.Value,
                         parent);
}

// Labels take their text's size; a right-aligned one ends where its place ends, and a caption
// wider than the place grows to the left.
void TForm1::PlaceLabel(QLabel* label, const quintara::form::Place& where) const {
    label->adjustSize();
    // A width of zero marks a label without a fixed place: it keeps its natural size and starts at
    // Left.
    if (where.Width == 0) {
        label->move(Scaled(where.Left), Scaled(where.Top));
        return;
    }
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The right edge stays at Left + Width. At factor 1, with Left 10, Width 50 and a text 60
    // wide, the label is 60 wide and starts at 60 - 60 = 0 instead of 10.
    const int width = qMax(Scaled(where.Width), label->sizeHint().width());
    label->setGeometry(Scaled(where.Left + where.Width) - width, Scaled(where.Top), width,
                       label->sizeHint().height());
}

template <typename Control>
Control* TForm1::Built(const char* name) const {
    // Finds the control by object name and type at any depth, so it works once BuildControls has
    // named the widgets. A wrong name or type gives null, which the assertion reports in debug
    // builds.
    auto* control = findChild<Control*>(name);
    Q_ASSERT(control);
    return control;
}

// Works in two passes: the loop makes the widgets from the description, then the members are
// pointed at them by name. The widgets belong to their Qt parents, so the members are plain
// references and must not be deleted.
void TForm1::BuildControls() {
    for (const auto& control : quintara::form::Controls()) {
        // The parent is looked up among the widgets made so far, so a group box has to come before
        // its contents in the description.
        QWidget* parent = control.Parent.empty() ? this : findChild<QWidget*>(Text(control.Parent));
        QWidget* widget = MakeControl(control, parent);
        // The name is more than a label for debugging: later children find their parent by it, and
        // so do Built and SetTabOrder.
        widget->setObjectName(Text(control.Name));
        widget->setEnabled(control.Enabled);
        if (auto* label = qobject_cast<QLabel*>(widget))
            PlaceLabel(label, control.Where);
        else
            Place(widget, control.Where.Left, control.Where.Top, control.Where.Width,
                  control.Where.Height);
    }
    BitBtn1 = Built<QPushButton>("BitBtn1");
    Label3 = Built<QLabel>("Label3");
    Button1 = Built<QPushButton>("Button1");
    Button2 = Built<QPushButton>("Button2");
    GroupBox4 = Built<QGroupBox>("GroupBox4");
    RadioButton7 = Built<QRadioButton>("RadioButton7");
    RadioButton8 = Built<QRadioButton>("RadioButton8");
    CheckBox1 = Built<QCheckBox>("CheckBox1");
    CheckBox2 = Built<QCheckBox>("CheckBox2");
    GroupBox1 = Built<QGroupBox>("GroupBox1");
    RadioButton1 = Built<QRadioButton>("RadioButton1");
    RadioButton2 = Built<QRadioButton>("RadioButton2");
    RadioButton3 = Built<QRadioButton>("RadioButton3");
    Label1 = Built<QLabel>("Label1");
    Edit1 = Built<QLineEdit>("Edit1");
    GroupBox2 = Built<QGroupBox>("GroupBox2");
    RadioButton4 = Built<QRadioButton>("RadioButton4");
    RadioButton5 = Built<QRadioButton>("RadioButton5");
    RadioButton6 = Built<QRadioButton>("RadioButton6");
    Label2 = Built<QLabel>("Label2");
    Edit2 = Built<QLineEdit>("Edit2");
    GroupBox3 = Built<QGroupBox>("GroupBox3");
    Label4 = Built<QLabel>("Label4");
    Label5 = Built<QLabel>("Label5");
    Label6 = Built<QLabel>("Label6");
    Label7 = Built<QLabel>("Label7");
    ColorSelector1 = Built<TColorSelector>("ColorSelector1");
    ColorSelector2 = Built<TColorSelector>("ColorSelector2");
    ColorSelector3 = Built<TColorSelector>("ColorSelector3");
    ColorSelector4 = Built<TColorSelector>("ColorSelector4");
    SpinEdit1 = Built<TSpinEdit>("SpinEdit1");
    SpinEdit2 = Built<TSpinEdit>("SpinEdit2");
    SpinEdit3 = Built<TSpinEdit>("SpinEdit3");
    SpinEdit4 = Built<TSpinEdit>("SpinEdit4");
    // Enter is left to the event filter, which presses the button that has the focus.
    for (QPushButton* button : {BitBtn1, Button1, Button2})
        button->setAutoDefault(false);
}

// Links neighbours pair by pair, a to b and then b to c, so the pairs must be made in list order
// for the chain to hold. It also connects the click handlers; calling it twice would run each
// handler twice per click.
void TForm1::SetTabOrder() {
    QWidget* previous = nullptr;
    for (const auto* control : quintara::form::TabOrder()) {
        auto* widget = findChild<QWidget*>(Text(control->Name));
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored; the window then stays where the user left it and the focus is not moved.
    if (event->spontaneous()) return;
    if (const QScreen* screen = this->screen()) {
        // The frame, title bar included, is centred in the part of the screen not taken by
        // taskbars. move() expects the frame's corner, so no correction for the border is needed.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Button1->setFocus();
}

// Completes the font the constructor chose by giving it a size. It must run after the controls
// exist, since the label is rewritten at once.
void TForm1::FormCreate() {
    FontDialog1.Font.setPointSize(36);
    UpdateFontLabel();
}

// A description too long for the room up to the Open button is shortened with "…" and shown
// whole in a tooltip.
void TForm1::UpdateFontLabel() {
    const QFont& font = FontDialog1.Font;
    const QString description = QString::fromStdString(quintara::form::FontDescription(
        font.family().toStdString(), font.bold(), font.italic(), font.pointSize()));
    // Both x positions are relative to a parent, so the difference is a true distance as long as
    // the label and the button share one. The scaled 6 keeps a gap before the button.
    const int room = Button1->x() - Label3->x() - Scaled(6);
    const QString shown = Label3->fontMetrics().elidedText(description, Qt::ElideRight, room);
    Label3->setText(shown);
    // elidedText returns the text unchanged if it fits, so equality means nothing was cut; the
    // empty string then clears a tooltip left by an earlier, longer font.
    Label3->setToolTip(shown == description ? QString() : description);
    // The label does not grow with its text by itself; without this a longer description would be
    // clipped at the old width.
    Label3->adjustSize();
}

void TForm1::BitBtn1Click() {
    // A cancelled dialog leaves the label as it was.
    if (FontDialog1.Execute(this)) UpdateFontLabel();
    // no control keeps the focus: the window holds it itself, also when it is activated again
    setFocus(Qt::OtherFocusReason);
}

// Shared by the open dialog and by dropped files. The file is not read here, so a missing one
// shows up when it is converted. The path may be OpenDialog1.FileName itself, which makes the
// first assignment a harmless self-assignment.
void TForm1::OpenSource(const QString& path) {
    OpenDialog1.FileName = path;
    InputPath = path;
    setWindowTitle(QString::fromStdString(quintara::form::WindowCaption(InputPath.toStdString())));
    Button2->setEnabled(true);
}

void TForm1::Button1Click() {
    if (OpenDialog1.Execute(this)) OpenSource(OpenDialog1.FileName);
}

// Gives the path if the data holds exactly one local file, and an empty string for no data,
// several items, a remote address or a folder. Existence is not checked: a path that is not there
// is not a folder either and passes.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) return {};
    return url.toLocalFile();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that is not accepted here gets no drop, so the pointer already shows that a folder or
    // several files are refused.
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    // The drop brings its own event, so the data is examined again rather than remembered from the
    // drag's entry.
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenSource(path);
}

// For text such as the font name and the offsets: the bytes are in the system's 8-bit encoding,
// and characters it lacks do not survive.
static std::string LocalBytes(const QString& text) {
    return text.toLocal8Bit().toStdString();
}

// For paths: encodeName gives the bytes Qt itself uses for file names, which may differ from the
// encoding of ordinary text.
static std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Takes a snapshot of the controls without changing them; the toolkit-independent SettingsFromForm
// turns it into settings. The last button of each radio group is not passed on: for the
// alignments, both flags being false stands for the third choice.
quintara::ConversionSettings TForm1::SettingsFromControls(const QString& scriptPath) const {
    quintara::form::FormValues values;
    values.SourcePath = PathBytes(InputPath);
    values.ScriptPath = PathBytes(scriptPath);
    values.Pal = RadioButton7->isChecked();
    values.FontFace = LocalBytes(FontDialog1.Font.family());
    values.FontPoints = FontDialog1.Font.pointSize();
    values.Bold = FontDialog1.Font.bold();
    values.Italic = FontDialog1.Font.italic();
    values.Left = RadioButton1->isChecked();
    values.Center = RadioButton2->isChecked();
    values.Top = RadioButton4->isChecked();
    values.Middle = RadioButton5->isChecked();
    values.XOffset = LocalBytes(Edit1->text());
    values.YOffset = LocalBytes(Edit2->text());
    // The position in the list carries the meaning, here and for the colours: SpinEdit1 fills
    // element 0 and ColorSelector3 element 2, so the order must not change.
    values.Spins = {SpinEdit1->Value(), SpinEdit2->Value(), SpinEdit3->Value(), SpinEdit4->Value()};
    values.AbsoluteTimecode = CheckBox1->isChecked();
    values.SavePalette = CheckBox2->isChecked();
    values.Colors = {ColorSelector1->Color(), ColorSelector2->Color(), ColorSelector3->Color(),
                     ColorSelector4->Color()};
    return quintara::form::SettingsFromForm(values);
}

// Cancelling the save dialog ends the handler before anything is read or written. The controls are
// read after the dialog closes, and the chosen name becomes the script path; the source is the one
// OpenSource stored.
void TForm1::Button2Click() {
    if (!SaveDialog1.Execute(this)) return;
    quintara::convertfile(SettingsFromControls(SaveDialog1.FileName));
}
