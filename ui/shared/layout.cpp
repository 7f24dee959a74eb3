// The layout rules (see layout.h).
#include "layout.h"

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

}  // namespace quintara::form
