// The main window (see main_window.h). Controls are placed at their pixel positions for 120
// pixels per inch, scaled to the screen's density; the handlers only forward to the shared window
// logic and ConvertFile, whose failures travel on to the application's error display.
#include "main_window.h"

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

#include "application.h"
#include "artwork.h"
#include "color_selector.h"
#include "convert_file.h"
#include "layout.h"
#include "spin_field.h"
#include "spin_field_rules.h"
#include "window_texts.h"

namespace form = quintara::form;
using form::ControlId;

static QString QText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Check boxes and radio buttons keep their places but are not cut short by a wider font.
static void WidenToCaption(QAbstractButton* button) {
    if (button->width() < button->sizeHint().width())
        button->resize(button->sizeHint().width(), button->height());
}

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
    scale_ = logicalDpiY() / static_cast<double>(form::DesignPixelsPerInch);
    setWindowTitle(QText(form::Caption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(Scaled(form::ClientWidth), Scaled(form::ClientHeight));
    QFont font;
    font.setFamilies({QText(form::FontName), "Microsoft Sans Serif", "Liberation Sans", "Arimo"});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(Scaled(form::FontPixels));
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
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<SpinField*>(control) ||
            qobject_cast<QPushButton*>(control))
            control->installEventFilter(this);
    setAcceptDrops(true);
    const form::ChosenFont start = form::DefaultFont();
    Fonts.Font = QFont(QString::fromLocal8Bit(start.Face.c_str()));
    Fonts.Font.setPointSize(start.Points);
    if (start.Bold) Fonts.Font.setBold(true);
    if (start.Italic) Fonts.Font.setItalic(true);
    UpdateFontLabel();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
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
void MainWindow::MakeRadioGroupsOneTabStop() {
    for (QRadioButton* button : findChildren<QRadioButton*>()) {
        const auto takeTabStop = [button](bool checked) {
            button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
        };
        takeTabStop(button->isChecked());
        connect(button, &QRadioButton::toggled, button, takeTabStop);
    }
}

int MainWindow::Scaled(int pixels) const {
    return qRound(pixels * scale_);
}

void MainWindow::Place(QWidget* control, const form::Place& where) const {
    control->setGeometry(Scaled(where.Left), Scaled(where.Top), Scaled(where.Width),
                         Scaled(where.Height));
}

// One control of the form, made with this toolkit's widget for its kind.
static QWidget* MakeControl(const form::ControlDescription& control, QWidget* parent) {
    using form::ControlKind;
    const QString caption = QText(control.Caption);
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
        case ControlKind::SpinField:
            break;
    }
    return new SpinField(form::SpinMinimum, form::SpinMaximum, control.Value, parent);
}

// Labels take their text's size; a right-aligned one ends where its place ends, and a caption
// wider than the place grows to the left.
void MainWindow::PlaceLabel(QLabel* label, const form::Place& where) const {
    label->adjustSize();
    if (where.Width == 0) {
        label->move(Scaled(where.Left), Scaled(where.Top));
        return;
    }
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int width = qMax(Scaled(where.Width), label->sizeHint().width());
    label->setGeometry(Scaled(where.Left + where.Width) - width, Scaled(where.Top), width,
                       label->sizeHint().height());
}

void MainWindow::BuildControls() {
    for (const auto& control : form::Controls()) {
        QWidget* parent = control.Parent == ControlId::Window ? this : Control(control.Parent);
        QWidget* widget = MakeControl(control, parent);
        widget->setObjectName(QText(control.Name));
        widget->setEnabled(control.Enabled);
        if (auto* label = qobject_cast<QLabel*>(widget))
            PlaceLabel(label, control.Where);
        else
            Place(widget, control.Where);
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
        if (previous) setTabOrder(previous, widget);
        previous = widget;
    }
    connect(Control<QPushButton>(ControlId::FontButton), &QPushButton::clicked, this,
            &MainWindow::FontButtonClick);
    connect(Control<QPushButton>(ControlId::OpenButton), &QPushButton::clicked, this,
            &MainWindow::OpenButtonClick);
    connect(Control<QPushButton>(ControlId::ConvertButton), &QPushButton::clicked, this,
            &MainWindow::ConvertButtonClick);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    Control(ControlId::OpenButton)->setFocus();
    // the focus is shown from the start, as Space and Enter already press Open
    setAttribute(Qt::WA_KeyboardFocusChange);
}

// A description too long for the room up to the Open button is shortened with "…" and shown
// whole in a tooltip.
void MainWindow::UpdateFontLabel() {
    const QFont& font = Fonts.Font;
    const QString description = QString::fromStdString(form::FontDescription(
        font.family().toStdString(), font.bold(), font.italic(), font.pointSize()));
    auto* label = Control<QLabel>(ControlId::FontLabel);
    const int room = Scaled(form::FontLabelRight()) - label->x();
    const QString shown = label->fontMetrics().elidedText(description, Qt::ElideRight, room);
    label->setText(shown);
    label->setToolTip(shown == description ? QString() : description);
    label->adjustSize();
}

void MainWindow::FontButtonClick() {
    if (Fonts.Execute(this)) UpdateFontLabel();
    // no control keeps the focus: the window holds it itself, also when it is activated again
    setFocus(Qt::OtherFocusReason);
}

void MainWindow::OpenSource(const QString& path) {
    Sources.FileName = path;
    InputPath = path;
    setWindowTitle(QString::fromStdString(form::WindowCaption(InputPath.toStdString())));
    Control(ControlId::ConvertButton)->setEnabled(true);
}

void MainWindow::OpenButtonClick() {
    if (Sources.Execute(this)) OpenSource(Sources.FileName);
}

QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) return {};
    return url.toLocalFile();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    OpenSource(path);
}

bool MainWindow::Checked(ControlId id) const {
    return Control<QAbstractButton>(id)->isChecked();
}

std::string MainWindow::Text(ControlId id) const {
    if (auto* field = Control<SpinField>(id)) return field->text().toLocal8Bit().toStdString();
    return Control<QLineEdit>(id)->text().toLocal8Bit().toStdString();
}

quintara::ColorValue MainWindow::Color(ControlId id) const {
    return Control<ColorSelector>(id)->Color();
}

quintara::ConversionSettings MainWindow::SettingsFromControls(const QString& scriptPath) const {
    const QFont& font = Fonts.Font;
    const form::ChosenFont chosen{font.family().toLocal8Bit().toStdString(), font.pointSize(),
                                  font.bold(), font.italic()};
    return form::SettingsFromControls(*this, chosen, QFile::encodeName(InputPath).toStdString(),
                                      QFile::encodeName(scriptPath).toStdString());
}

void MainWindow::ConvertButtonClick() {
    const std::string source = QFile::encodeName(InputPath).toStdString();
    Scripts.FileName = QFile::decodeName(QByteArray::fromStdString(suggestions_.For(source)));
    if (!Scripts.Execute(this)) return;
    suggestions_.Confirm(source, QFile::encodeName(Scripts.FileName).toStdString());
    const quintara::ConversionReport report =
        quintara::ConvertFile(SettingsFromControls(Scripts.FileName));
    const std::string notice = form::ConversionNotice(report, InputPath.toStdString());
    if (!notice.empty()) Application::Instance()->ShowNotice(notice);
}
