// The lenient integer rule (see lenient_integer.h).
#include "lenient_integer.h"

#include "extended_float.h"

namespace quintara {

static int DigitValue(char character, uint32_t base) {
    if (character >= '0' && character <= '9') return character - '0';
    if (base == 16 && character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (base == 16 && character >= 'A' && character <= 'F') return character - 'A' + 10;
    return -1;
}

int32_t LenientInteger(std::string_view field) {
    size_t position = 0;
    const size_t length = field.size();
    while (position < length && field[position] == ' ')
        ++position;

    bool negative = false;
    uint32_t base = 10;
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
    for (; position < length; ++position) {
        const int digit = DigitValue(field[position], base);
        if (digit < 0) break;
        value = value * base + static_cast<uint32_t>(digit);
    }
    if (position == firstDigit) return 0;
    if (negative && position == length) value = 0u - value;
    return WrapToInt32(value);
}

}  // namespace quintara
