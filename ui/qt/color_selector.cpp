// The colour selector and its pop-up (see color_selector.h).
#include "color_selector.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "layout.h"

using quintara::ColorValue;

// Lets the user pick a colour with a button-like control that opens a pop-up grid, with a full
// colour dialog behind it. ColorSelector holds the current value; ColorPopup takes a copy when it
// opens and reports a choice through ColorPicked, which runs SetColor and so a repaint. The pop-up
// deletes itself on closing, and its destroyed signal clears the selector's pointer, so a selector
// has one at most. Colours stay in the form's number format and become QColor for drawing and for
// the dialog.
QColor ToQColor(ColorValue color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// The inverse of ToQColor, without the alpha part. Red 255, green 128 and blue 0 give 0xFF | 0x80
// << 8 = 0x0080FF.
ColorValue FromQColor(const QColor& color) {
    return static_cast<ColorValue>(color.red()) | static_cast<ColorValue>(color.green()) << 8 |
           static_cast<ColorValue>(color.blue()) << 16;
}

static QIcon Swatch(ColorValue color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(ToQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    // An outline reaches one pixel beyond the given width and height, so 15 puts it on the edge of
    // the 16-pixel picture.
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

void ColorCell::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    const qreal width = 2;
    painter.setPen(QPen(palette().color(QPalette::Highlight), width));
    // The pen is centred on its path, so the frame moves in by half its width, 1 pixel, to keep
    // the whole line inside the cell.
    painter.drawRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2));
}

ColorPopup::ColorPopup(ColorValue current, QWidget* owner)
    : QFrame(owner, Qt::Popup), current_(current) {
    // close() is therefore the end of the pop-up, whichever way it is reached, and the selector
    // must not delete it as well.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(quintara::form::PopupMargin, quintara::form::PopupMargin,
                               quintara::form::PopupMargin, quintara::form::PopupMargin);
    layout->setSpacing(4);
    auto* grid = new QGridLayout;
    grid->setSpacing(quintara::form::PopupCellSpacing);
    const auto& colors = quintara::form::PopupColors;
    for (int index = 0; index < static_cast<int>(colors.size()); ++index) {
        auto* button = new ColorCell(this);
        button->setIcon(Swatch(colors[index]));
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setChecked(colors[index] == current);
        button->setObjectName(QString("Color%1").arg(index));
        button->setFocusPolicy(Qt::ClickFocus);  // the arrows move here; Tab goes on to Other
        // Lets the pop-up see a cell's keys and focus changes before the cell handles them.
        button->installEventFilter(this);
        // Added in palette order, so one index serves the palette, this list and the place in the
        // grid.
        colors_.push_back(button);
        // The colour is captured by value, as the loop's index is gone by the time of a click.
        connect(button, &QToolButton::clicked, this, [this, color = colors[index]] {
            emit ColorPicked(color);
            close();
        });
        grid->addWidget(button, quintara::form::PopupRow(index),
                        quintara::form::PopupColumn(index));
    }
    layout->addLayout(grid);
    other_ = new QPushButton(tr("&Other..."), this);
    other_->setObjectName("Other");
    connect(other_, &QPushButton::clicked, this, &ColorPopup::ChooseOther);
    layout->addWidget(other_);
}

// A colour chosen in the dialog may have no cell. The pop-up itself then takes the focus, so that
// the arrow keys arrive in keyPressEvent.
void ColorPopup::FocusCurrentColor() {
    const int index = quintara::form::PopupIndexOf(current_);
    if (index >= 0)
        colors_[static_cast<size_t>(index)]->setFocus(Qt::PopupFocusReason);
    else
        setFocus(Qt::PopupFocusReason);
}

// Handles the four arrow keys and returns false for others, which tells the caller to let the key
// travel on.
bool ColorPopup::MoveFocus(int key) {
    int columns = 0, rows = 0;
    switch (key) {
        case Qt::Key_Left:
            columns = -1;
            break;
        case Qt::Key_Right:
            columns = 1;
            break;
        case Qt::Key_Up:
            rows = -1;
            break;
        case Qt::Key_Down:
            rows = 1;
            break;
        default:
            return false;
    }
    // Stays -1 when no cell has the focus. The neighbour found from it is used as an index without
    // a test, so PopupNeighbour must give a cell of the grid for -1 too.
    int focused = -1;
    for (size_t index = 0; index < colors_.size(); ++index)
        if (colors_[index]->hasFocus()) focused = static_cast<int>(index);
    colors_[static_cast<size_t>(quintara::form::PopupNeighbour(focused, columns, rows))]->setFocus(
        Qt::TabFocusReason);
    return true;
}

bool ColorPopup::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<ColorCell*>(watched);
    // Remembers the last focused cell so that Tab can return to it from the Other button. The
    // event is not consumed.
    if (button && event->type() == QEvent::FocusIn)
        gridFocus_ =
            static_cast<int>(std::find(colors_.begin(), colors_.end(), button) - colors_.begin());
    if (!button || event->type() != QEvent::KeyPress) return QFrame::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // Takes the same path as a mouse click: ColorPicked, then close. Returning true keeps the
        // key from the cell, which could act on it a second time.
        button->click();
        return true;
    }
    return MoveFocus(key);
}

void ColorPopup::keyPressEvent(QKeyEvent* event) {
    if (!MoveFocus(event->key())) QFrame::keyPressEvent(event);
}

// The grid and the Other button are the only two stops, so Tab and Shift+Tab both lead to the
// opposite one and the direction is ignored. With no cell focused so far, the pop-up itself stands
// for the grid. Returning true keeps the focus inside.
bool ColorPopup::focusNextPrevChild(bool) {
    if (!other_->hasFocus())
        other_->setFocus(Qt::TabFocusReason);
    else if (gridFocus_ >= 0)
        colors_[static_cast<size_t>(gridFocus_)]->setFocus(Qt::TabFocusReason);
    else
        setFocus(Qt::TabFocusReason);
    return true;
}

void ColorPopup::ChooseOther() {
    // Only hidden, not closed, since closing would delete the pop-up while the dialog runs its own
    // event loop and ColorPicked has yet to be sent.
    hide();
    const QColor chosen = QColorDialog::getColor(ToQColor(current_), parentWidget(), QString(),
                                                 QColorDialog::DontUseNativeDialog);
    // A cancelled dialog returns an invalid colour, and the selector then keeps its value.
    if (chosen.isValid()) emit ColorPicked(FromQColor(chosen));
    close();
}

ColorSelector::ColorSelector(ColorValue color, QWidget* parent) : QWidget(parent), color_(color) {
    setFocusPolicy(Qt::StrongFocus);
}

void ColorSelector::SetColor(ColorValue color) {
    if (color == color_) return;
    color_ = color;
    update();
}

QSize ColorSelector::sizeHint() const {
    return QSize(52, 26);
}

void ColorSelector::DropDown() {
    // Also holds while the dialog behind Other is open, as the pop-up is then hidden but still
    // exists.
    if (popup_) return;
    popup_ = new ColorPopup(color_, this);
    connect(popup_, &ColorPopup::ColorPicked, this, &ColorSelector::SetColor);
    connect(popup_, &QObject::destroyed, this, [this] { popup_ = nullptr; });
    // The size must be settled before the pop-up is shown, because the placing below needs its
    // width and height.
    popup_->adjustSize();
    // below the selector where the screen has room, else above it
    const QRect place(mapToGlobal(QPoint(0, 0)), size());
    const QRect work = screen()->availableGeometry();
    // QRect's right and bottom are the last pixels inside, so 1 is added to pass the edges just
    // beyond: a selector 52 wide at 100 has right() 151 and passes 152.
    const quintara::form::ScreenPoint corner = quintara::form::PopupCorner(
        {place.left(), place.top(), place.right() + 1, place.bottom() + 1}, popup_->width(),
        popup_->height(), {work.left(), work.top(), work.right() + 1, work.bottom() + 1});
    popup_->move(corner.X, corner.Y);
    popup_->show();
    popup_->FocusCurrentColor();
}

void ColorSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= QStyle::State_Raised;
    if (popup_) option.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const int arrowWidth = qMax(8, height() / 3);
    // At 52 x 26 the arrow is 8 wide, so the swatch covers columns 5 to 35 and the arrow starts at
    // 39.
    const QRect swatch = rect().adjusted(5, 5, -(arrowWidth + 8), -5);
    painter.fillRect(swatch, ToQColor(color_));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect =
        QRect(width() - arrowWidth - 5, (height() - arrowWidth) / 2, arrowWidth, arrowWidth);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void ColorSelector::mousePressEvent(QMouseEvent* event) {
    // Opens on the press, without waiting for the release; other buttons do nothing.
    if (event->button() == Qt::LeftButton) DropDown();
}

void ColorSelector::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            DropDown();
            break;
        default:
            // The base class ignores keys it has no use for, so they go on to the parent widget.
            QWidget::keyPressEvent(event);
    }
}
