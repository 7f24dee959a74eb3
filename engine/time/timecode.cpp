// Frame arithmetic (see timecode.h). The exact extended-precision steps are the definition; the
// integer and double shortcuts beside them are taken only where they provably give the same result.
#include "time/timecode.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "time/extended_float.h"
#include "time/lenient_integer.h"

namespace quintara {

// Away from whole numbers by this much, a double estimate has the same integer part as the exact
// extended value: the estimates err by less than 2^-21, the extended roundings by less than 2^-32.
constexpr double SafeMargin = 1.0 / (1 << 16);

// floor() without a library call for the usual non-negative values (all far below 2^63 here).
static double WholePart(double value) {
    return value >= 0 ? static_cast<double>(static_cast<int64_t>(value)) : std::floor(value);
}

static bool ClearOfWholeNumbers(double estimate, double whole) {
    return estimate - whole > SafeMargin && whole + 1 - estimate > SafeMargin;
}

// The exact steps: whole + ms / 1000 in extended precision, stored as a double, multiplied by the
// rate in extended precision and rounded to the nearest frame, ties to even.
static int32_t FramesExactly(int32_t whole, int32_t milliseconds, double frameRate) {
    const ExtendedFloat total =
        (ExtendedFloat::FromInteger(whole) +
         ExtendedFloat::FromInteger(milliseconds) / ExtendedFloat::FromInteger(1000))
            .RoundedToDouble();
    const ExtendedFloat product = total * ExtendedFloat::FromDouble(frameRate);
    return WrapToInt32(static_cast<uint64_t>(product.RoundToInteger()));
}

bool HasPlainDigits(std::string_view text) {
    if (text.size() < 12) return false;
    for (const size_t place : {0, 1, 3, 4, 6, 7, 9, 10, 11})
        if (static_cast<unsigned char>(text[place] - '0') > 9) return false;
    return true;
}

// The PAL times halfway between two frames (milliseconds 20, 60, ..., 980) have their frame
// decided by where the double of whole + ms / 1000 lies against the exact value: above rounds up,
// below rounds down, on it ties to even. The whole part is exact and the fraction is rounded on
// the grid of the whole part's binade, so where it lies depends only on the milliseconds and the
// binade. Each pair is found by the exact steps at two wholes of different parity: equal results
// give the direction, and a tie shows as results that differ.
constexpr unsigned HalfwayBinades = 20;  // whole seconds below 2^19, past 99:99:99
enum class HalfwayRounding : uint8_t { Unknown, Down, Up, ToEven };

// Each pair is found on its first use; threads that find one at the same time find the same.
static std::atomic<HalfwayRounding> halfwayRoundings[25][HalfwayBinades];

static unsigned BinadeOf(int32_t whole) {
    unsigned binade = 0;
    for (auto bits = static_cast<uint32_t>(whole); bits != 0; bits >>= 1)
        ++binade;
    return binade;  // 0 for 0, then 1 + the exponent of the whole
}

static HalfwayRounding FindHalfwayRounding(int32_t milliseconds, unsigned binade) {
    const auto roundsUp = [milliseconds](int32_t whole) {
        return FramesExactly(whole, milliseconds, PalFrameRate) != whole * 25 + milliseconds / 40;
    };
    const int32_t first = binade == 0 ? 0 : int32_t{1} << (binade - 1);
    const bool up = roundsUp(first);
    // 0 and 1 are binades of one whole each
    if (binade >= 2 && roundsUp(first + 1) != up) return HalfwayRounding::ToEven;
    return up ? HalfwayRounding::Up : HalfwayRounding::Down;
}

static int32_t HalfwayPalFrames(int32_t whole, int32_t milliseconds) {
    const unsigned binade = BinadeOf(whole);
    std::atomic<HalfwayRounding>& known = halfwayRoundings[milliseconds / 40][binade];
    HalfwayRounding rounding = known.load(std::memory_order_relaxed);
    if (rounding == HalfwayRounding::Unknown) {
        rounding = FindHalfwayRounding(milliseconds, binade);
        known.store(rounding, std::memory_order_relaxed);
    }
    const int32_t below = whole * 25 + milliseconds / 40;
    if (rounding == HalfwayRounding::ToEven) return below + (below & 1);
    return rounding == HalfwayRounding::Up ? below + 1 : below;
}

static bool IsUsualHalfwayPalTime(int32_t whole, int32_t milliseconds) {
    return whole >= 0 && whole < (int32_t{1} << (HalfwayBinades - 1)) && milliseconds >= 0 &&
           milliseconds < 1000 && milliseconds % 40 == 20;
}

// Away from the halfway points between frames the shortcuts round like the exact value; near
// them the exact steps decide.
int32_t TimeToFramesWithoutShortcut(int32_t whole, int32_t milliseconds, double frameRate) {
    if (frameRate == PalFrameRate) {
        if (IsUsualHalfwayPalTime(whole, milliseconds))
            return HalfwayPalFrames(whole, milliseconds);
        return FramesExactly(whole, milliseconds, frameRate);
    }
    // the double estimate errs by far less than 2^-20 frames
    const double product = (whole + milliseconds * 0.001) * frameRate;
    const double below = WholePart(product);
    const double fraction = product - below;
    if (fraction - 0.5 > SafeMargin) return static_cast<int32_t>(below) + 1;
    if (0.5 - fraction > SafeMargin) return static_cast<int32_t>(below);
    return FramesExactly(whole, milliseconds, frameRate);
}

int32_t SrtTimeToFrames(std::string_view text, double frameRate) {
    if (HasPlainDigits(text)) return PlainTimeToFrames(text.data(), frameRate);
    const int32_t hours = LenientInteger(Columns(text, 0, 2));
    const int32_t minutes = LenientInteger(Columns(text, 3, 2));
    const int32_t seconds = LenientInteger(Columns(text, 6, 2));
    const int32_t milliseconds = LenientInteger(Columns(text, 9, 3));
    // whole seconds as a 32-bit integer, wrapping like the rest of the integer rules
    const uint32_t wholeBits = static_cast<uint32_t>(hours) * 3600u +
                               static_cast<uint32_t>(minutes) * 60u +
                               static_cast<uint32_t>(seconds);
    return FramesExactly(WrapToInt32(wholeBits), milliseconds, frameRate);
}

int32_t ClockToFrames(uint32_t hours, uint32_t minutes, uint32_t seconds, int32_t milliseconds,
                      double frameRate) {
    // whole seconds as a 32-bit integer, wrapping like the fixed columns' reading
    const uint32_t wholeBits = hours * 3600u + minutes * 60u + seconds;
    const int32_t whole = WrapToInt32(wholeBits);
    if (whole >= 0 && whole < 100 * 3600) return TimeToFrames(whole, milliseconds, frameRate);
    return FramesExactly(whole, milliseconds, frameRate);
}

struct SecondsAndFrames {
    int64_t seconds;
    int64_t frames;
};

static SecondsAndFrames SplitExactly(int32_t frame, double frameRate) {
    const ExtendedFloat rate = ExtendedFloat::FromDouble(frameRate);
    const ExtendedFloat frames = ExtendedFloat::FromInteger(frame);
    const int64_t seconds = (frames / rate).Truncate();
    const int64_t rest = (frames - ExtendedFloat::FromInteger(seconds) * rate).Truncate();
    return {seconds, rest};
}

// seconds := trunc(frame / rate); frames := trunc(frame - seconds * rate), in extended precision.
static SecondsAndFrames SplitFrame(int32_t frame, double frameRate) {
    if (frameRate >= 1 && frameRate <= 1000 && WholePart(frameRate) == frameRate) {
        // whole rates: the quotient stays at least 1/rate away from the next integer
        const auto rate = static_cast<int64_t>(frameRate);
        return {frame / rate, frame % rate};
    }
    const double quotient = frame / frameRate;
    const double seconds = WholePart(quotient);
    if (!ClearOfWholeNumbers(quotient, seconds)) return SplitExactly(frame, frameRate);
    const double rest = frame - seconds * frameRate;
    const double frames = WholePart(rest);
    if (!ClearOfWholeNumbers(rest, frames)) return SplitExactly(frame, frameRate);
    return {static_cast<int64_t>(seconds), static_cast<int64_t>(frames)};
}

static char* WriteTwoDigitsAtLeast(int64_t signedValue, char* out) {
    auto value = static_cast<uint64_t>(signedValue < 0 ? 0 : signedValue);
    if (value < 100) {
        std::memcpy(out, DigitPairs + 2 * value, 2);
        return out + 2;
    }
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

// HH:MM:SS:FF from whole seconds and the frames past them. The copy of ":MM:SS:" writes one byte
// more, which the frames then cover.
static size_t WriteTimecode(uint64_t seconds, uint64_t frames, char* out) {
    const uint64_t hours = seconds / 3600;
    if (hours < 100 && frames < 100)
        return WriteShortTimecode(static_cast<uint32_t>(hours),
                                  static_cast<uint32_t>(seconds - hours * 3600),
                                  static_cast<uint32_t>(frames), out);
    char* end = WriteTwoDigitsAtLeast(static_cast<int64_t>(hours), out);
    std::memcpy(end, MinutesAndSeconds[seconds - hours * 3600].data(), 8);
    end = WriteTwoDigitsAtLeast(static_cast<int64_t>(frames), end + 7);
    return static_cast<size_t>(end - out);
}

size_t FramesToTimecodeWithoutShortcut(int32_t frame, double frameRate, char* out) {
    if (frameRate == PalFrameRate && frame >= 0) {  // constant divisors
        const auto frames = static_cast<uint32_t>(frame);
        return WriteTimecode(frames / 25, frames % 25, out);
    }
    SecondsAndFrames split{0, 0};
    if (frame > 0 && frameRate > 0) split = SplitFrame(frame, frameRate);
    if (split.seconds < 0) split = {0, 0};  // only absurd rates get here
    return WriteTimecode(static_cast<uint64_t>(split.seconds),
                         static_cast<uint64_t>(std::max<int64_t>(split.frames, 0)), out);
}

}  // namespace quintara
