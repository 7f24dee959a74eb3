// The opacity fields' rules (see spin_field_rules.h).
#include "spin_field_rules.h"

#include <algorithm>
#include <limits>

namespace quintara::form {

// Blanks around the number are allowed, as a person types them; anything else, or a number
// beyond an int, is not a number.
int SpinFieldValue(std::string_view text) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return 0;
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    const bool negative = text[0] == '-';
    const size_t digits = negative || text[0] == '+' ? 1 : 0;
    if (digits == text.size() || text.size() - digits > 10) return 0;
    long long value = 0;
    for (size_t index = digits; index < text.size(); ++index) {
        if (text[index] < '0' || text[index] > '9') return 0;
        value = value * 10 + (text[index] - '0');
    }
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

int ClampedSpinValue(int value) {
    return std::clamp(value, SpinMinimum, SpinMaximum);
}

}  // namespace quintara::form
