// Exact x87 extended-precision arithmetic on integers (see extended_float.h).
// Magnitudes are held in a 128-bit pair of words; every result is rounded once, to 64 bits.
#include "time/extended_float.h"

#include <cstring>
#include <limits>

namespace quintara {

static_assert(std::numeric_limits<double>::is_iec559, "doubles must be IEEE 754 binary64");

struct ExtendedFloat::Wide {
    uint64_t high = 0;
    uint64_t low = 0;

    bool IsZero() const { return high == 0 && low == 0; }
    int TopBit() const;  // index of the highest set bit; the value must not be zero
    Wide ShiftedLeft(int count) const;
    Wide ShiftedRight(int count, bool& lostBits) const;
    friend bool operator<(const Wide& a, const Wide& b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
    friend Wide operator+(const Wide& a, const Wide& b) {
        Wide sum{a.high + b.high, a.low + b.low};
        if (sum.low < a.low) ++sum.high;
        return sum;
    }
    friend Wide operator-(const Wide& a, const Wide& b) {
        Wide difference{a.high - b.high, a.low - b.low};
        if (a.low < b.low) --difference.high;
        return difference;
    }
    static Wide Product(uint64_t a, uint64_t b);
};

static int TopBit64(uint64_t value) {
    int bit = 0;
    for (int step = 32; step > 0; step /= 2) {
        if (value >> step) {
            value >>= step;
            bit += step;
        }
    }
    return bit;
}

int ExtendedFloat::Wide::TopBit() const {
    return high ? 64 + TopBit64(high) : TopBit64(low);
}

ExtendedFloat::Wide ExtendedFloat::Wide::ShiftedLeft(int count) const {
    if (count == 0) return *this;
    if (count >= 64) return Wide{low << (count - 64), 0};
    return Wide{(high << count) | (low >> (64 - count)), low << count};
}

ExtendedFloat::Wide ExtendedFloat::Wide::ShiftedRight(int count, bool& lostBits) const {
    if (count == 0) return *this;
    if (count >= 128) {
        lostBits = lostBits || !IsZero();
        return Wide{};
    }
    if (count >= 64) {
        const int rest = count - 64;
        lostBits = lostBits || low != 0 || (rest && (high << (64 - rest)) != 0);
        return Wide{0, rest ? high >> rest : high};
    }
    lostBits = lostBits || (low << (64 - count)) != 0;
    return Wide{high >> count, (low >> count) | (high << (64 - count))};
}

ExtendedFloat::Wide ExtendedFloat::Wide::Product(uint64_t a, uint64_t b) {
    const uint64_t mask = 0xFFFFFFFFu;
    const uint64_t lowLow = (a & mask) * (b & mask);
    const uint64_t lowHigh = (a & mask) * (b >> 32);
    const uint64_t highLow = (a >> 32) * (b & mask);
    const uint64_t highHigh = (a >> 32) * (b >> 32);
    const uint64_t middle = (lowLow >> 32) + (lowHigh & mask) + (highLow & mask);
    return Wide{highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
                (middle << 32) | (lowLow & mask)};
}

// Rounds magnitude * 2^exponent (plus a positive amount below its lowest bit when sticky is set)
// to a 64-bit significand, to nearest, ties to even.
ExtendedFloat ExtendedFloat::Rounded(bool negative, Wide magnitude, int exponent, bool sticky) {
    if (magnitude.IsZero()) return ExtendedFloat{};
    const int top = magnitude.TopBit();
    if (top <= 63) {
        // callers pass sticky bits only with wider magnitudes, so this is exact
        return ExtendedFloat(negative, magnitude.low << (63 - top), exponent - (63 - top));
    }
    const int shift = top - 63;  // 1 to 64
    uint64_t kept = 0;
    uint64_t rest = 0;
    if (shift == 64) {
        kept = magnitude.high;
        rest = magnitude.low;
    } else {
        kept = (magnitude.high << (64 - shift)) | (magnitude.low >> shift);
        rest = magnitude.low & ((uint64_t{1} << shift) - 1);
    }
    const uint64_t half = uint64_t{1} << (shift - 1);
    const bool roundUp = rest > half || (rest == half && (sticky || (kept & 1)));
    exponent += shift;
    if (roundUp && ++kept == 0) {
        kept = uint64_t{1} << 63;
        ++exponent;
    }
    return ExtendedFloat(negative, kept, exponent);
}

ExtendedFloat ExtendedFloat::FromInteger(int64_t value) {
    const bool negative = value < 0;
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : value;
    return Rounded(negative, Wide{0, magnitude}, 0, false);
}

// Reads the binary64 fields directly: sign, 11 exponent bits, 52 fraction bits.
ExtendedFloat ExtendedFloat::FromDouble(double value) {
    static_assert(sizeof(double) == sizeof(uint64_t), "doubles must have 64 bits");
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const bool negative = (bits >> 63) != 0;
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t{1} << 52) - 1);
    if (biased == 0x7FF) return ExtendedFloat{};  // infinities and NaNs never reach the engine
    if (biased == 0) return Rounded(negative, Wide{0, fraction}, -1074, false);  // subnormal
    return ExtendedFloat(negative, (fraction | (uint64_t{1} << 52)) << 11, biased - 1023 - 63);
}

ExtendedFloat ExtendedFloat::operator-() const {
    ExtendedFloat negated = *this;
    if (!IsZero()) negated.negative_ = !negative_;
    return negated;
}

ExtendedFloat operator+(const ExtendedFloat& a, const ExtendedFloat& b) {
    using Wide = ExtendedFloat::Wide;
    if (b.IsZero()) return a;
    if (a.IsZero()) return b;
    const ExtendedFloat& larger = a.exponent_ >= b.exponent_ ? a : b;
    const ExtendedFloat& smaller = a.exponent_ >= b.exponent_ ? b : a;
    const int distance = larger.exponent_ - smaller.exponent_;
    if (distance > 66) return larger;  // the smaller lies below a quarter of the last place

    // Both significands sit 62 bits up so that nothing the rounding looks at is shifted out;
    // bits that do fall off are folded into the lowest bit.
    const Wide big = Wide{0, larger.significand_}.ShiftedLeft(62);
    bool lost = false;
    Wide little = Wide{0, smaller.significand_}.ShiftedLeft(62).ShiftedRight(distance, lost);
    if (lost) little.low |= 1;
    const int exponent = larger.exponent_ - 62;
    if (larger.negative_ == smaller.negative_)
        return ExtendedFloat::Rounded(larger.negative_, big + little, exponent, false);
    if (big < little)
        return ExtendedFloat::Rounded(smaller.negative_, little - big, exponent, false);
    return ExtendedFloat::Rounded(larger.negative_, big - little, exponent, false);
}

ExtendedFloat operator-(const ExtendedFloat& a, const ExtendedFloat& b) {
    return a + -b;
}

ExtendedFloat operator*(const ExtendedFloat& a, const ExtendedFloat& b) {
    if (a.IsZero() || b.IsZero()) return ExtendedFloat{};
    return ExtendedFloat::Rounded(a.negative_ != b.negative_,
                                  ExtendedFloat::Wide::Product(a.significand_, b.significand_),
                                  a.exponent_ + b.exponent_, false);
}

ExtendedFloat operator/(const ExtendedFloat& a, const ExtendedFloat& b) {
    if (a.IsZero() || b.IsZero()) return ExtendedFloat{};  // division by zero never happens here
    // Long division: 67 quotient bits (one whole, 66 fractional) and a sticky remainder.
    ExtendedFloat::Wide quotient;
    uint64_t remainder = a.significand_;
    bool carry = false;
    for (int bit = 0; bit < 67; ++bit) {
        quotient = quotient.ShiftedLeft(1);
        if (carry || remainder >= b.significand_) {
            remainder -= b.significand_;
            quotient.low |= 1;
        }
        carry = (remainder >> 63) != 0;
        remainder <<= 1;
    }
    return ExtendedFloat::Rounded(a.negative_ != b.negative_, quotient,
                                  a.exponent_ - b.exponent_ - 66, carry || remainder != 0);
}

ExtendedFloat ExtendedFloat::RoundedToDouble() const {
    if (IsZero()) return *this;
    const uint64_t rest = significand_ & 0x7FF;
    uint64_t kept = significand_ >> 11;
    int exponent = exponent_ + 11;
    if (rest > 0x400 || (rest == 0x400 && (kept & 1))) {
        if (++kept == (uint64_t{1} << 53)) {
            kept >>= 1;
            ++exponent;
        }
    }
    return ExtendedFloat(negative_, kept << 11, exponent - 11);
}

// 2^63 and more do not fit, except -2^63 itself, which is the same bit pattern as the
// "integer indefinite" given for them.
static int64_t Signed(bool negative, uint64_t magnitude) {
    if (magnitude >= uint64_t{1} << 63) return std::numeric_limits<int64_t>::min();
    const auto value = static_cast<int64_t>(magnitude);
    return negative ? -value : value;
}

int64_t ExtendedFloat::RoundToInteger() const {
    if (IsZero()) return 0;
    if (exponent_ >= 0) return std::numeric_limits<int64_t>::min();
    const int shift = -exponent_;
    if (shift > 64) return 0;  // below one half
    const uint64_t kept = shift == 64 ? 0 : significand_ >> shift;
    const uint64_t rest = shift == 64 ? significand_ : significand_ & ((uint64_t{1} << shift) - 1);
    const uint64_t half = uint64_t{1} << (shift - 1);
    const bool roundUp = rest > half || (rest == half && (kept & 1));
    return Signed(negative_, kept + (roundUp ? 1 : 0));
}

int64_t ExtendedFloat::Truncate() const {
    if (IsZero()) return 0;
    if (exponent_ >= 0) return std::numeric_limits<int64_t>::min();
    const int shift = -exponent_;
    if (shift >= 64) return 0;
    return Signed(negative_, significand_ >> shift);
}

}  // namespace quintara
