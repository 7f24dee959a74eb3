// The layout rules (see layout.h).
#include "layout.h"

#include <algorithm>

#include "form_description.h"

namespace quintara::form {

int FontLabelRight() {
    return Control(ControlId::OpenButton).Where.Left - 6;
}

int PopupIndexOf(ColorValue color) {
    for (size_t index = 0; index < PopupColors.size(); ++index)
        if (PopupColors[index] == color) return static_cast<int>(index);
    return -1;
}

ScreenPoint PopupCorner(const ScreenRect& selector, int width, int height, const ScreenRect& work) {
    ScreenPoint corner{selector.Left, selector.Bottom};
    if (corner.Y + height > work.Bottom && selector.Top - height >= work.Top)
        corner.Y = selector.Top - height;
    if (corner.X + width > work.Right) corner.X = std::max(work.Left, work.Right - width);
    return corner;
}

}  // namespace quintara::form
