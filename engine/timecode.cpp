// Frame arithmetic (see timecode.h). The exact extended-precision steps are the definition; the
// integer and double shortcuts beside them are taken only where they provably give the same result.
#include "timecode.h"

#include <array>
#include <cmath>

#include "extended_float.h"
#include "lenient_integer.h"

namespace quintara {

static std::string_view Field(std::string_view text, size_t offset, size_t length) {
    if (offset >= text.size()) return {};
    return text.substr(offset, length);
}

// Milliseconds / 1000 in extended precision, computed once for the usual 0 to 999.
static ExtendedFloat MillisecondFraction(int32_t milliseconds) {
    static const std::array<ExtendedFloat, 1000> table = [] {
        std::array<ExtendedFloat, 1000> fractions;
        for (int32_t ms = 0; ms < 1000; ++ms)
            fractions[ms] = ExtendedFloat::FromInteger(ms) / ExtendedFloat::FromInteger(1000);
        return fractions;
    }();
    if (milliseconds >= 0 && milliseconds < 1000) return table[milliseconds];
    return ExtendedFloat::FromInteger(milliseconds) / ExtendedFloat::FromInteger(1000);
}

int32_t SrtTimeToFrames(std::string_view text, double frameRate) {
    const int32_t hours = LenientInteger(Field(text, 0, 2));
    const int32_t minutes = LenientInteger(Field(text, 3, 2));
    const int32_t seconds = LenientInteger(Field(text, 6, 2));
    const int32_t milliseconds = LenientInteger(Field(text, 9, 3));

    // whole seconds as a 32-bit integer, wrapping like the rest of the integer rules
    const uint32_t wholeBits = static_cast<uint32_t>(hours) * 3600u +
                               static_cast<uint32_t>(minutes) * 60u +
                               static_cast<uint32_t>(seconds);
    const ExtendedFloat whole = ExtendedFloat::FromInteger(WrapToInt32(wholeBits));
    const ExtendedFloat total = (whole + MillisecondFraction(milliseconds)).RoundedToDouble();
    const ExtendedFloat product = total * ExtendedFloat::FromDouble(frameRate);
    return WrapToInt32(static_cast<uint64_t>(product.RoundToInteger()));
}

struct SecondsAndFrames {
    int64_t seconds;
    int64_t frames;
};

// Away from whole numbers by this much, a double estimate has the same integer part as the exact
// extended value: the estimates err by less than 2^-21, the extended roundings by less than 2^-32.
constexpr double SafeMargin = 1.0 / (1 << 16);

static bool ClearOfWholeNumbers(double estimate, double whole) {
    return estimate - whole > SafeMargin && whole + 1 - estimate > SafeMargin;
}

static SecondsAndFrames SplitExactly(int32_t frame, double frameRate) {
    const ExtendedFloat rate = ExtendedFloat::FromDouble(frameRate);
    const ExtendedFloat frames = ExtendedFloat::FromInteger(frame);
    const int64_t seconds = (frames / rate).Truncate();
    const int64_t rest = (frames - ExtendedFloat::FromInteger(seconds) * rate).Truncate();
    return {seconds, rest};
}

// seconds := trunc(frame / rate); frames := trunc(frame - seconds * rate), in extended precision.
static SecondsAndFrames SplitFrame(int32_t frame, double frameRate) {
    if (frameRate >= 1 && frameRate <= 1000 && std::floor(frameRate) == frameRate) {
        // whole rates: the quotient stays at least 1/rate away from the next integer
        const auto rate = static_cast<int64_t>(frameRate);
        return {frame / rate, frame % rate};
    }
    const double quotient = frame / frameRate;
    const double seconds = std::floor(quotient);
    if (!ClearOfWholeNumbers(quotient, seconds)) return SplitExactly(frame, frameRate);
    const double rest = frame - seconds * frameRate;
    const double frames = std::floor(rest);
    if (!ClearOfWholeNumbers(rest, frames)) return SplitExactly(frame, frameRate);
    return {static_cast<int64_t>(seconds), static_cast<int64_t>(frames)};
}

static char* WriteTwoDigitsAtLeast(int64_t signedValue, char* out) {
    auto value = static_cast<uint64_t>(signedValue < 0 ? 0 : signedValue);
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (count == 1) digits[count++] = '0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

size_t FormatTimecode(int32_t frame, double frameRate, char* out) {
    SecondsAndFrames split{0, 0};
    if (frame > 0 && frameRate > 0) split = SplitFrame(frame, frameRate);
    const int64_t hours = split.seconds / 3600;
    const int64_t minutes = split.seconds % 3600 / 60;
    const int64_t seconds = split.seconds % 60;
    char* end = WriteTwoDigitsAtLeast(hours, out);
    *end++ = ':';
    end = WriteTwoDigitsAtLeast(minutes, end);
    *end++ = ':';
    end = WriteTwoDigitsAtLeast(seconds, end);
    *end++ = ':';
    end = WriteTwoDigitsAtLeast(split.frames, end);
    return static_cast<size_t>(end - out);
}

std::string FramesToTimecode(int32_t frame, double frameRate) {
    char buffer[MaxTimecodeLength];
    return std::string(buffer, FormatTimecode(frame, frameRate, buffer));
}

}  // namespace quintara
