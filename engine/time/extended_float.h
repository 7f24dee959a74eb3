// Exact emulation of the x87 80-bit extended format: a 64-bit significand, rounded to nearest with
// ties to even after every operation. Built from portable integer arithmetic so that frame numbers
// come out the same on every compiler and CPU, whatever its long double is.
#pragma once

#include <cstdint>

namespace quintara {

class ExtendedFloat {
public:
    ExtendedFloat() = default;  // zero

    // Integers enter exactly.
    static ExtendedFloat FromInteger(int64_t value);
    // Every finite double is exactly representable.
    static ExtendedFloat FromDouble(double value);

    friend ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b);
    friend ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b);
    friend ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b);
    friend ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b);
    ExtendedFloat operator-() const;

    // Stores the value into a double: rounds the significand to 53 bits, ties to even.
    ExtendedFloat RoundedToDouble() const;

    // The x87 integer conversions; a value outside int64 gives INT64_MIN (the "integer
    // indefinite").
    int64_t RoundToInteger() const;  // nearest, ties to even
    int64_t Truncate() const;        // toward zero

    bool IsZero() const { return significand_ == 0; }

private:
    ExtendedFloat(bool negative, uint64_t significand, int exponent)
        : negative_(negative), significand_(significand), exponent_(exponent) {}

    struct Wide;  // 128-bit unsigned magnitude
    static ExtendedFloat Rounded(bool negative, Wide magnitude, int exponent, bool sticky);

    // value = (-1)^negative * significand * 2^exponent; significand has bit 63 set unless zero
    bool negative_ = false;
    uint64_t significand_ = 0;
    int exponent_ = 0;
};

}  // namespace quintara
