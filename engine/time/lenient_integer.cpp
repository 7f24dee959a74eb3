// The lenient integer rule (see lenient_integer.h).
#include "time/lenient_integer.h"

#include "text/characters.h"

namespace quintara {

// Reads a number from the start of a field, decimal or hexadecimal by its prefix, and stops at the
// first character that is no digit instead of failing. Leading spaces are skipped, and a sign
// rules out a hex prefix, so "-$10" gives 0.
int32_t LenientInteger(std::string_view field) {
    size_t position = 0;
    const size_t length = field.size();
    while (position < length && field[position] == ' ')
        ++position;

    bool negative = false;
    int base = 10;
    if (position < length && (field[position] == '-' || field[position] == '+')) {
        negative = field[position] == '-';
        ++position;
    } else if (position < length &&
               (field[position] == '$' || field[position] == 'x' || field[position] == 'X')) {
        base = 16;
        ++position;
    } else if (position + 1 < length && field[position] == '0' &&
               (field[position + 1] == 'x' || field[position + 1] == 'X')) {
        base = 16;
        position += 2;
    }

    const size_t firstDigit = position;
    uint32_t value = 0;  // unsigned, so that large values wrap instead of overflowing
    if (base == 10) {
        for (; position < length; ++position) {
            // Characters below "0" wrap to huge unsigned values, so one comparison rejects both
            // sides.
            const auto digit = static_cast<uint32_t>(field[position] - '0');
            if (digit > 9) break;
            value = value * 10 + digit;
        }
    } else {
        for (; position < length; ++position) {
            const int digit = HexDigitValue(field[position]);
            if (digit < 0) break;
            value = value * 16 + static_cast<uint32_t>(digit);
        }
    }
    if (position == firstDigit) return 0;
    // The minus counts only when the digits reach the end of the field: "-12" is -12, but "-12a"
    // is 12.
    if (negative && position == length) value = 0u - value;
    return WrapToInt32(value);
}

}  // namespace quintara
