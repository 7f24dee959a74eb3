// The lenient integer rule: signs, hexadecimal prefixes, where digits stop, and wrap-around.
#include "time/lenient_integer.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

// Each row hands one field to LenientInteger and expects a number back, so even text with no
// usable digits has a defined result, 0.
TEST(LenientInteger, ReadsWhatDigitsItCan) {
    struct Case {
        // A view with a length, so that one row can hold a zero byte: three bytes, reading stops
        // at the zero and gives 1.
        std::string_view field;
        int32_t value;
    };
    // A minus counts only where the digits end the field: "-5" is -5, but "-5x" and "-5 " are 5.
    // Leading spaces are skipped, a tab is not.
    const Case cases[] = {
        {"100", 100},
        {"  12", 12},
        {" 12 ", 12},
        {"\t12", 0},
        {"-5", -5},
        {"+7", 7},
        {"-5x", 5},
        {"-5 ", 5},
        {"- 5", 0},
        {"-", 0},
        {"", 0},
        {"   ", 0},
        {"x", 0},
        {"abc", 0},
        {"34x", 34},
        {"$10", 16},
        {"x20", 32},
        {"X1f", 31},
        {"0x1F", 31},
        {"0XaB", 171},
        {"0x", 0},
        {"$", 0},
        {"-$10", 0},
        {"+x1", 0},
        {"007", 7},
        {"Hello 1", 0},
        {"12abc", 12},
        {std::string_view("1\0"
                          "2",
                          3),
         1},
        // beyond 32 bits the value wraps around, as two's complement
        {"2147483647", 2147483647},
        {"2147483648", -2147483647 - 1},
        {"-2147483648", -2147483647 - 1},
        {"4294967297", 1},
        {"xFFFFFFFF", -1},
        {"99999999999999999999", 1661992959},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LenientInteger(c.field), c.value) << c.field;
}

}  // namespace
}  // namespace quintara
