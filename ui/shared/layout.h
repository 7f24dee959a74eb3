// The layout rules both windows compute beyond the form's table: where a control stands at a
// density, the room of the font label, which radio button takes the Tab key, the colour pop-up's
// grid of 20 colours and where the pop-up opens on the screen.
#pragma once

#include <array>

#include "form_description.h"
#include "quintara/conversion_settings.h"

namespace quintara::form {

// The font label reaches up to 6 pixels before the Open button (at 120 pixels per inch); a longer
// description is shortened to fit.
int FontLabelRight();

// Pixels of the form's design density (120 pixels per inch) at dpi, rounded to the nearest.
constexpr int Scaled(int pixels, int dpi) {
    return (pixels * dpi + DesignPixelsPerInch / 2) / DesignPixelsPerInch;
}

// A rectangle on the screen, in pixels: left and top inside, right and bottom just outside.
struct ScreenRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Where a control stands at dpi, relative to its parent (or, inWindow, to the window, its group
// box's place added), when its caption measures captionWidth x captionHeight in the window's font
// (a check box's or radio button's with its box): its place scaled; a label takes its caption's
// size (but one with a width and height of its own, its place), a right-aligned one ending where
// its place ends and growing to the left, the font label reaching up to FontLabelRight(); a check
// box or radio button is widened to its caption, never cut short by a wider font.
ScreenRect ControlRect(const ControlDescription& control, int dpi, int captionWidth,
                       int captionHeight, bool inWindow);

// As on the desktop's own windows, a group of radio buttons is one stop of the Tab key: its
// checked button. Every other control that takes the focus is a stop of its own.
constexpr bool TakesTabStop(const ControlDescription& control, bool checked) {
    return control.Kind != ControlKind::RadioButton || checked;
}

// The colour pop-up: 20 colours in 4 columns of 5 rows, row by row, then "&Other...". Sizes in
// pixels at 96 dpi.
constexpr int PopupColumns = 4;
constexpr int PopupRows = 5;
constexpr int PopupMargin = 4;       // around the grid
constexpr int PopupCellSpacing = 2;  // between colours
constexpr int PopupCell = 18;        // one colour's square
constexpr std::array<ColorValue, PopupColumns* PopupRows> PopupColors = {
    0x000000, 0x202020, 0x808080, 0xC0C0C0, 0xFFFFFF,  // black to white
    0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x008080,  // maroon, red, orange, yellow, olive
    0x008000, 0x00FF00, 0x808000, 0xFFFF00, 0x800000,  // green, lime, teal, aqua, navy
    0xFF0000, 0x800080, 0xFF00FF, 0x004080, 0xE0E0E0,  // blue, purple, fuchsia, brown, light
};

constexpr int PopupRow(int index) {
    return index / PopupColumns;
}
constexpr int PopupColumn(int index) {
    return index % PopupColumns;
}

// The colour an arrow key moves to from index: columns steps right (negative: left) and rows
// steps down (negative: up), wrapping around within the row or the column. From no colour (-1)
// any arrow goes to the first.
constexpr int PopupNeighbour(int index, int columns, int rows) {
    if (index < 0) return 0;
    const int column = (PopupColumn(index) + columns % PopupColumns + PopupColumns) % PopupColumns;
    const int row = (PopupRow(index) + rows % PopupRows + PopupRows) % PopupRows;
    return row * PopupColumns + column;
}

// The place of a colour among the 20, or -1 for any other colour.
int PopupIndexOf(ColorValue color);

struct ScreenPoint {
    int X = 0, Y = 0;
    bool operator==(const ScreenPoint& other) const { return X == other.X && Y == other.Y; }
};

// Where the pop-up of the given size opens: below its selector, or above it where the screen's
// work area ends below and there is room above; moved left where the work area ends on the right,
// as a combo box's list is.
ScreenPoint PopupCorner(const ScreenRect& selector, int width, int height, const ScreenRect& work);

}  // namespace quintara::form
