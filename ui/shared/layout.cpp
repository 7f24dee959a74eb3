// The layout rules (see layout.h).
#include "layout.h"

#include <algorithm>

#include "form_description.h"

namespace quintara::form {

// Turns the form's design places into pixels and finds where the colour pop-up opens. ControlRect
// scales a control's place to the density, then lets the measured caption correct the size
// according to the kind. FontLabelRight, 266 - 6 = 260, is still in design pixels, so ControlRect
// scales it as well.
int FontLabelRight() {
    return Control(ControlId::OpenButton).Where.Left - 6;
}

ScreenRect ControlRect(const ControlDescription& control, int dpi, int captionWidth,
                       int captionHeight, bool inWindow) {
    Place design = control.Where;
    if (inWindow && control.Parent != ControlId::Window) {
        // One level is enough, as the group boxes stand directly in the window; adding before
        // scaling rounds the sum only once.
        design.Left += Control(control.Parent).Where.Left;
        design.Top += Control(control.Parent).Where.Top;
    }
    int left = Scaled(design.Left, dpi), top = Scaled(design.Top, dpi);
    int width = Scaled(design.Width, dpi), height = Scaled(design.Height, dpi);
    switch (control.Kind) {
        case ControlKind::Label:
            if (design.Height > 0 && !control.RightAligned) break;  // a place of its own
            height = captionHeight;
            if (control.RightAligned) {
                const int right = Scaled(design.Left + design.Width, dpi);
                // At 120 dpi "Outline 1:" ends at 10 + 76 = 86; a caption 80 wide moves its left
                // edge to 6.
                width = std::max(Scaled(design.Width, dpi), captionWidth);
                left = right - width;
            } else if (control.Id == ControlId::FontLabel) {
                width = Scaled(FontLabelRight(), dpi) - left;
            } else {
                width = captionWidth;
            }
            break;
        case ControlKind::CheckBox:
        case ControlKind::RadioButton:
            width = std::max(width, captionWidth);
            break;
        default:
            break;
    }
    return {left, top, left + width, top + height};
}

int PopupIndexOf(ColorValue color) {
    for (size_t index = 0; index < PopupColors.size(); ++index)
        if (PopupColors[index] == color) return static_cast<int>(index);
    return -1;
}

ScreenPoint PopupCorner(const ScreenRect& selector, int width, int height, const ScreenRect& work) {
    ScreenPoint corner{selector.Left, selector.Bottom};
    // With a selector from 974 to 1000, a height of 120 and a work area from 0 to 1040, 1120 is
    // too low, so it opens at 854. Without room above it stays below.
    if (corner.Y + height > work.Bottom && selector.Top - height >= work.Top)
        corner.Y = selector.Top - height;
    if (corner.X + width > work.Right) corner.X = std::max(work.Left, work.Right - width);
    return corner;
}

}  // namespace quintara::form
