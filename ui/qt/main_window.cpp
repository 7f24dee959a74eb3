// The main window (see main_window.h). Controls are placed at their pixel positions for 120
// pixels per inch, scaled to the screen's density; the handlers only forward to the window flow.
#include "main_window.h"

#include <QCheckBox>
#include <QComboBox>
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

#include "application.h"
#include "artwork.h"
#include "color_selector.h"
#include "layout.h"
#include "spin_field.h"
#include "spin_field_rules.h"

namespace form = quintara::form;
using form::ControlId;

// Builds the window from the shared form description and joins it to the window flow. Each
// description becomes a widget kept in controls_ under its id, and the other methods reach the
// widgets through that table, so it must be filled before tab order, focus rules or handlers are
// set up. Button clicks and dropped files go to flow_; the Ask, Show and Enable methods do the Qt
// side of dialogs, labels and messages, and the last few read the controls' values. Text crosses
// between Qt and plain strings here, with paths in the file system's encoding and font names in
// the local 8-bit one.
static QString QText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    // Read first, as Scaled() depends on it for the window size, the font and the place of each
    // control.
    dpi_ = logicalDpiY();
    setWindowTitle(QText(form::Caption));
    // CustomizeWindowHint drops the default title bar buttons, so only those named here appear;
    // there is none to maximise a window of fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Scaled(form::ClientWidth), Scaled(form::ClientHeight));
    QFont font;
    font.setFamilies({QText(form::FontName), "Microsoft Sans Serif", "Liberation Sans", "Arimo"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(Scaled(form::FontPixels));
    // Set before the controls are built: they inherit this font, and Place() measures their
    // captions in it.
    setFont(font);
    BuildControls();
    SetTabOrder();
    MakeRadioGroupsOneTabStop();
    // Alt with a letter is a menu key on the desktop, never text for the offset and spin fields;
    // Enter on a focused push button presses it as Space does (there is no default button)
    for (QWidget* control : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<SpinField*>(control) ||
            qobject_cast<QPushButton*>(control))
            control->installEventFilter(this);
    setAcceptDrops(true);
    // Started only when the controls exist and their handlers are connected.
    flow_.Start();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (auto* button = qobject_cast<QPushButton*>(watched)) {
        // False lets the button handle the key itself, so Space still works in Qt's usual way.
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        button->click();
        return true;
    }
    // True swallows the key. Ctrl together with Alt passes, as AltGr arrives that way on some
    // systems and may type a character.
    return (key->modifiers() & Qt::AltModifier) && !(key->modifiers() & Qt::ControlModifier);
}

// A group of radio buttons is one stop of the Tab key: Tab enters it at its checked button, and
// the arrow keys move within it.
void MainWindow::MakeRadioGroupsOneTabStop() {
    for (const form::ControlDescription& control : form::Controls()) {
        if (control.Kind != form::ControlKind::RadioButton) continue;
        auto* button = Control<QRadioButton>(control.Id);
        // The lambda holds the description by reference, so the descriptions must live as long as
        // the buttons.
        const auto takeTabStop = [button, &control](bool checked) {
            button->setFocusPolicy(form::TakesTabStop(control, checked) ? Qt::StrongFocus
                                                                        : Qt::ClickFocus);
        };
        // toggled comes only with a change, so the starting state has to be applied by hand.
        takeTabStop(button->isChecked());
        connect(button, &QRadioButton::toggled, button, takeTabStop);
    }
}

int MainWindow::Scaled(int pixels) const {
    return form::Scaled(pixels, dpi_);
}

// Where the shared layout puts the control, its caption measured in the window's font.
void MainWindow::Place(QWidget* widget, const form::ControlDescription& control) const {
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->adjustSize();
        if (control.RightAligned) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    const QSize caption = widget->sizeHint();
    const form::ScreenRect place =
        form::ControlRect(control, dpi_, caption.width(), caption.height(), false);
    // Right and Bottom lie just outside the control: Left 10 and Right 110 give a width of 100.
    widget->setGeometry(place.Left, place.Top, place.Right - place.Left, place.Bottom - place.Top);
}

// One control of the form, made with this toolkit's widget for its kind.
static QWidget* MakeControl(const form::ControlDescription& control, QWidget* parent) {
    using form::ControlKind;
    const QString caption = QText(control.Caption);
    // Value means something different for each kind: checked or not, a colour, the index of a
    // choice or the number in a spin field.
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
            button->setChecked(control.Value != 0);
            return button;
        }
        case ControlKind::CheckBox: {
            auto* box = new QCheckBox(caption, parent);
            box->setChecked(control.Value != 0);
            return box;
        }
        case ControlKind::Edit:
            return new QLineEdit(caption, parent);
        case ControlKind::ColorSelector:
            return new ColorSelector(static_cast<quintara::ColorValue>(control.Value), parent);
        case ControlKind::ChoiceList: {
            auto* list = new QComboBox(parent);
            for (const std::string_view choice : form::ChoicesOf(control))
                list->addItem(QText(choice));
            // Must follow the items, as an index into a list still empty would select nothing.
            list->setCurrentIndex(control.Value);
            return list;
        }
        case ControlKind::SpinField:
            break;
    }
    // Outside the switch so that the function returns a widget on every path; a kind without a
    // case of its own would also end up here.
    return new SpinField(form::SpinMinimum, form::SpinMaximum, control.Value, parent);
}

void MainWindow::BuildControls() {
    for (const auto& control : form::Controls()) {
        // A parent other than the window is looked up among the controls already made, so its
        // description must come before those of its children.
        QWidget* parent = control.Parent == ControlId::Window ? this : Control(control.Parent);
        QWidget* widget = MakeControl(control, parent);
        widget->setObjectName(QText(control.Name));
        widget->setEnabled(control.Enabled);
        Place(widget, control);
        controls_[static_cast<size_t>(control.Id)] = widget;
    }
    for (ControlId button :
         {ControlId::FontButton, ControlId::OpenButton, ControlId::ConvertButton})
        Control<QPushButton>(button)->setAutoDefault(false);
}

void MainWindow::SetTabOrder() {
    QWidget* previous = nullptr;
    for (const auto* control : form::TabOrder()) {
        QWidget* widget = Control(control->Id);
        // Each call links one pair, and the chain grows from the front: A to B, then B to C. The
        // first control has nothing before it.
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
    // Mouse, Space and the Enter key that eventFilter() turns into click() all arrive through this
    // one signal.
    connect(Control<QPushButton>(ControlId::FontButton), &QPushButton::clicked, this,
            [this] { flow_.FontClicked(); });
    connect(Control<QPushButton>(ControlId::OpenButton), &QPushButton::clicked, this,
            [this] { flow_.OpenClicked(); });
    connect(Control<QPushButton>(ControlId::ConvertButton), &QPushButton::clicked, this,
            [this] { flow_.ConvertClicked(); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; the
    // window then keeps its place and its focus.
    if (event->spontaneous()) return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        // move() places the frame, title bar included, which is why the frame's rectangle is the
        // one centred.
        move(frame.topLeft());
    }
    Control(ControlId::OpenButton)->setFocus();
    // the focus is shown from the start, as Space and Enter already press Open
    setAttribute(Qt::WA_KeyboardFocusChange);
}

// The reverse of ToFileSystem(). Paths leave and enter this class as the file system's own bytes,
// so both directions must use Qt's file name encoding or a name with accents could point to
// another file.
static QString FromFileSystem(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

static std::string ToFileSystem(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

void MainWindow::ShowFontDescription(const std::string& text) {
    const QString description = QString::fromLocal8Bit(text);
    auto* label = Control<QLabel>(ControlId::FontLabel);
    // The room runs from the label's left edge to a fixed right limit, not to the label's present
    // width, which adjustSize() changes with each text. A limit of 300 and a left edge at 100
    // leave 200 pixels.
    const int room = Scaled(form::FontLabelRight()) - label->x();
    const QString shown = label->fontMetrics().elidedText(description, Qt::ElideRight, room);
    label->setText(shown);
    // An empty tooltip clears the one left by an earlier, longer description.
    label->setToolTip(shown == description ? QString() : description);
    label->adjustSize();
}

// The dialog keeps the face name the window knows; no control keeps the focus after it, also when
// the window is activated again.
std::optional<form::ChosenFont> MainWindow::AskFont(const form::ChosenFont& current) {
    // Filled from the caller's font on every call, so the dialog opens on that one and not on what
    // was last confirmed.
    Fonts.Font = QFont(QString::fromLocal8Bit(current.Face));
    Fonts.Font.setPointSize(current.Points);
    Fonts.Font.setBold(current.Bold);
    Fonts.Font.setItalic(current.Italic);
    const bool confirmed = Fonts.Execute(this);
    // Done before the result is looked at, so it holds after Cancel too.
    setFocus(Qt::OtherFocusReason);
    if (!confirmed) return std::nullopt;
    return form::ChosenFont{Fonts.Font.family().toLocal8Bit().toStdString(), Fonts.Font.pointSize(),
                            Fonts.Font.bold(), Fonts.Font.italic()};
}

std::optional<std::string> MainWindow::AskSource(const std::string& start) {
    Sources.FileName = FromFileSystem(start);
    // After Cancel, FileName still holds the start path, as the dialog writes it only when
    // confirmed.
    if (!Sources.Execute(this)) return std::nullopt;
    return ToFileSystem(Sources.FileName);
}

std::optional<std::string> MainWindow::AskScript(const std::string& suggestion) {
    Scripts.FileName = FromFileSystem(suggestion);
    if (!Scripts.Execute(this)) return std::nullopt;
    // The path may name a file that exists, because ScriptDialog turns off Qt's own question about
    // overwriting.
    return ToFileSystem(Scripts.FileName);
}

void MainWindow::ShowCaption(const std::string& caption) {
    // Decoded like a path, so a caption must come in the file system's encoding.
    setWindowTitle(FromFileSystem(caption));
}

void MainWindow::EnableConvert() {
    // Goes one way: nothing in this class disables the button again.
    Control(ControlId::ConvertButton)->setEnabled(true);
}

void MainWindow::ShowNotice(const std::string& text) {
    Application::Instance()->ShowNotice(text);
}

void MainWindow::ShowFailure(const std::string& text) {
    Application::Instance()->ShowFailure(text);
}

// The foot line: a text too long for it is shortened, whole in a tooltip.
void MainWindow::ShowStatus(const std::string& text) {
    // Read as UTF-8, unlike the font description, which is in the local 8-bit encoding.
    const QString status = QString::fromStdString(text);
    auto* line = Control<QLabel>(ControlId::StatusLine);
    // The label keeps the width Place() gave it, so each status text has the same room.
    const QString shown = line->fontMetrics().elidedText(status, Qt::ElideRight, line->width());
    line->setText(shown);
    line->setToolTip(shown == status ? QString() : status);
}

bool MainWindow::AskYesNo(const std::string& question) {
    return Application::Instance()->AskYesNo(question);
}

void MainWindow::OpenSource(const QString& path) {
    // Dropped files come through here as well, so both ways of opening a source take the same path
    // through the flow.
    flow_.SourceDropped(ToFileSystem(path));
}

QString MainWindow::InputPath() const {
    return FromFileSystem(flow_.SourcePath());
}

QString DroppedFile(const QMimeData* data) {
    // An empty result means the drop is refused. Two files at once are refused together; the first
    // is not picked out.
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    // Only folders and addresses that are not local are turned away; a path where no file exists
    // passes this test.
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) return {};
    return url.toLocalFile();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt delivers no drop, and the pointer shows that the data is refused.
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    // Worked out again from the drop's own data, as nothing is kept from the enter event.
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenSource(path);
}

bool MainWindow::Checked(ControlId id) const {
    // QAbstractButton covers radio buttons and check boxes alike.
    return Control<QAbstractButton>(id)->isChecked();
}

std::string MainWindow::Text(ControlId id) const {
    // Control() gives null for a widget of another type, and the id is then taken to be a line
    // edit. The text is returned as typed, so it may be empty or no number.
    if (auto* field = Control<SpinField>(id)) return field->text().toLocal8Bit().toStdString();
    return Control<QLineEdit>(id)->text().toLocal8Bit().toStdString();
}

quintara::ColorValue MainWindow::Color(ControlId id) const {
    return Control<ColorSelector>(id)->Color();
}

int MainWindow::Chosen(ControlId id) const {
    // Counts from 0 in the order of ChoicesOf(), and is -1 when nothing is selected.
    return Control<QComboBox>(id)->currentIndex();
}
