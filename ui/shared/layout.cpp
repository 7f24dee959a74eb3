// The layout rules (see layout.h).
#include "layout.h"

#include "form_description.h"

namespace quintara::form {

int FontLabelRight() {
    return Control(ControlId::OpenButton).Where.Left - 6;
}

}  // namespace quintara::form
