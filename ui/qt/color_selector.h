// ColorSelector: a button face showing a colour swatch and a drop-down arrow. A click, or Space
// or Enter, opens ColorPopup below it: 20 fixed colours and "Other..." for the system colour
// dialog. Colours are 0x00BBGGRR values, as the engine takes them.
#pragma once

#include <QFrame>
#include <QWidget>
#include <array>

#include "conversion_settings.h"

class ColorPopup : public QFrame {
    Q_OBJECT

public:
    ColorPopup(quintara::ColorValue current, QWidget* owner);

signals:
    void ColorPicked(quintara::ColorValue color);

private:
    void ChooseOther();

    quintara::ColorValue current_;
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

signals:
    void ColorChanged(quintara::ColorValue color);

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
