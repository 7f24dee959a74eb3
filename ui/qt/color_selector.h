// ColorSelector: a button face showing a colour swatch and a drop-down arrow. A click, or Space
// or Enter, opens ColorPopup below it: 20 fixed colours and "Other..." for the system colour
// dialog, by mouse or by keyboard (arrows, Enter or Space, Tab to "Other..." and back, Alt+O,
// Escape).
// Colours are 0x00BBGGRR values, as the engine takes them.
#pragma once

#include <QFrame>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <vector>

#include "quintara/conversion_settings.h"

class QPushButton;
class QToolButton;

// A colour of the pop-up's grid: its swatch, sunken where it is the current colour, and with the
// keyboard on it a frame as clear as that one (two pixels of the highlight colour), as the
// keyboard's place must be seen at a glance.
class ColorCell : public QToolButton {
    Q_OBJECT

public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ColorPopup : public QFrame {
    Q_OBJECT

public:
    ColorPopup(quintara::ColorValue current, QWidget* owner);

    // Gives the focus to the current colour when it is one of the 20, else to the pop-up.
    void FocusCurrentColor();

signals:
    void ColorPicked(quintara::ColorValue color);

protected:
    // The keyboard: the arrow keys move between the colours, Enter and Space pick the focused one.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab go between "Other..." and the colour the keyboard was on in the grid.
    bool focusNextPrevChild(bool next) override;

private:
    void ChooseOther();
    bool MoveFocus(int key);

    quintara::ColorValue current_;
    std::vector<ColorCell*> colors_;
    QPushButton* other_ = nullptr;
    int gridFocus_ = -1;  // the colour that had the focus last, or none
};

class ColorSelector : public QWidget {
    Q_OBJECT

public:
    explicit ColorSelector(quintara::ColorValue color, QWidget* parent = nullptr);

    quintara::ColorValue Color() const { return color_; }
    void SetColor(quintara::ColorValue color);
    void DropDown();
    ColorPopup* Popup() const { return popup_; }  // the open pop-up, if any

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    quintara::ColorValue color_;
    ColorPopup* popup_ = nullptr;
};

QColor ToQColor(quintara::ColorValue color);
quintara::ColorValue FromQColor(const QColor& color);
