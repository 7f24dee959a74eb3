// Fuzz target: the lenient integer rule against a second, independently written reading of the
// rule (arbitrary-length digit strings folded modulo 2^32), and its blank-skipping invariant.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "time/lenient_integer.h"

namespace {

bool IsDecimal(char c) {
    return c >= '0' && c <= '9';
}
bool IsHex(char c) {
    return IsDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
uint64_t HexValue(char c) {
    // In ASCII the small letters come after the capitals, so c >= 'a' tells the two ranges apart;
    // the caller passes only characters that IsHex accepts.
    return IsDecimal(c) ? c - '0' : (c >= 'a' ? c - 'a' + 10 : c - 'A' + 10);
}

int64_t Reference(const std::string& field) {
    // A field of blanks alone gives npos, which the minimum turns into the size, so that substr
    // returns an empty string instead of throwing.
    std::string rest = field.substr(std::min(field.find_first_not_of(' '), field.size()));
    char sign = 0;
    bool hex = false;
    // After a sign no hex prefix is looked for: "-0x10" reads the digit 0, stops at the x and
    // gives 0.
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
        sign = rest[0];
        rest.erase(0, 1);
    } else if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        hex = true;
        rest.erase(0, 1);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        hex = true;
        rest.erase(0, 2);
    }
    size_t digits = 0;
    while (digits < rest.size() && (hex ? IsHex(rest[digits]) : IsDecimal(rest[digits])))
        ++digits;
    if (digits == 0) return 0;
    uint64_t value = 0;  // modulo 2^32, kept below it at every step
    for (size_t i = 0; i < digits; ++i)
        value = (value * (hex ? 16 : 10) + HexValue(rest[i])) % 4294967296u;
    // The minus counts only when the digits reach the end: "-12" gives -12 but "-12a" gives 12.
    // The outer modulo keeps "-0" at 0.
    if (sign == '-' && digits == rest.size()) value = (4294967296u - value) % 4294967296u;
    // The upper half of the range stands for negative numbers: 4294967295 becomes -1.
    return value >= 2147483648u ? static_cast<int64_t>(value) - 4294967296 : value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string field(reinterpret_cast<const char*>(data), size);
    const int32_t value = quintara::LenientInteger(field);
    if (value != Reference(field)) {
        std::fprintf(stderr, "LenientInteger gave %d, the rule %lld\n", value,
                     static_cast<long long>(Reference(field)));
        std::abort();
    }
    if (quintara::LenientInteger("  " + field) != value) std::abort();
    return 0;
}
