// The opacity fields' rules: the range 0 to 15, any text typed reads as an integer or 0, and a
// value outside the range becomes the nearer limit when the focus leaves the field.
#pragma once

#include <string_view>

namespace quintara::form {

constexpr int SpinMinimum = 0;
constexpr int SpinMaximum = 15;

// A spin field's text read as an integer; text that is not one reads as 0.
int SpinFieldValue(std::string_view text);
// The value a spin field shows once the focus leaves it: the nearer limit when outside them.
int ClampedSpinValue(int value);

}  // namespace quintara::form
