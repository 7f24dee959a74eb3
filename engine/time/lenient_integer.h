// The lenient integer rule used for every number read out of a subtitle source: it never fails,
// reads what digits it can and gives 0 where there are none.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quintara {

// The low 32 bits of a value as a two's-complement int32, without implementation-defined casts.
inline int32_t WrapToInt32(uint64_t value) {
    const auto low = static_cast<uint32_t>(value);
    if (low <= 0x7FFFFFFFu) return static_cast<int32_t>(low);
    return -static_cast<int32_t>(~low) - 1;
}

// Leading blanks (0x20 only), then a sign with decimal digits, or a "$", "x", "X", "0x" or "0X"
// hexadecimal prefix, or plain decimal digits. A "-" counts only when the digits run to the end of
// the field. Values wrap around modulo 2^32, as two's complement.
int32_t LenientInteger(std::string_view field);

// The fixed columns of a line that numbers are read from: count characters from first, fewer at
// the end of the line, none past it.
inline std::string_view Columns(std::string_view line, size_t first, size_t count) {
    return first >= line.size() ? std::string_view() : line.substr(first, count);
}

}  // namespace quintara
