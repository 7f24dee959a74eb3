// The engine's exact integer emulation against this machine's x87 extended-precision hardware,
// over every SubRip time of the first three hours, every PAL time halfway between frames up to
// 99:99:99,999 and every frame of the first two million.
// Where long double is not the x87 format these cases are skipped (the tables elsewhere still run).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <random>

#include "time/timecode.h"
#include "timecode_text.h"

namespace quintara {
namespace {

#if LDBL_MANT_DIG == 64

// Rounds whole + milliseconds / 1000 to a double, multiplies that in extended precision and rounds
// to the nearest frame, ties to even by default: 0.5 s at 25 gives 12.5, so 12.
int32_t HardwareSrtTimeToFrames(int32_t whole, int32_t milliseconds, double rate) {
    const long double fraction = static_cast<long double>(milliseconds) / 1000.0L;
    // The volatile double forces the sum down to 53 bits before the product. 0.060 becomes
    // slightly less than 0.06, so times 25 it stays just below 1.5 in extended precision and gives
    // frame 1; a product rounded to double would be 1.5 and give 2.
    const volatile double total = static_cast<double>(static_cast<long double>(whole) + fraction);
    const long double product = static_cast<long double>(total) * static_cast<long double>(rate);
    return static_cast<int32_t>(std::llrint(product));
}

// Truncates the quotient to whole seconds, then takes the frames left over from those seconds:
// frame 88 at 25 is 3.52 s, so 3 s and 88 - 75 = 13 frames, "00:00:03:13".
std::string HardwareTimecode(int32_t frame, double rate) {
    const long double quotient = static_cast<long double>(frame) / static_cast<long double>(rate);
    const auto seconds = static_cast<int64_t>(quotient);
    const long double product = static_cast<long double>(seconds) * static_cast<long double>(rate);
    const auto frames = static_cast<int64_t>(static_cast<long double>(frame) - product);
    char text[64];
    // Two digits are a minimum width: the largest frame at 25 has 23860 hours.
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld:%02lld",
                  static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60),
                  static_cast<long long>(frames));
    return text;
}

// Needs a value from 0 to 99 and writes no terminator, so the separators around the field stay as
// they are.
void PutTwoDigits(char* at, int value) {
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

TEST(X87Agreement, EverySubRipTimeOfThreeHours) {
    for (const double rate : {PalFrameRate, NtscFrameRate}) {
        int mismatches = 0;
        char text[] = "00:00:00,000";
        for (int32_t second = 0; second < 3 * 3600; ++second) {
            PutTwoDigits(text, second / 3600);
            PutTwoDigits(text + 3, second % 3600 / 60);
            PutTwoDigits(text + 6, second % 60);
            for (int32_t ms = 0; ms < 1000; ++ms) {
                text[9] = static_cast<char>('0' + ms / 100);
                PutTwoDigits(text + 10, ms % 100);
                const int32_t expected = HardwareSrtTimeToFrames(second, ms, rate);
                const int32_t actual = SrtTimeToFrames(text, rate);
                // Every mismatch is counted, but only the first five are printed.
                if (actual != expected && ++mismatches <= 5)
                    ADD_FAILURE() << text << " at " << rate << ": " << actual << " != " << expected;
            }
        }
        EXPECT_EQ(mismatches, 0) << "at " << rate;
    }
}

// PAL times halfway between two frames take their rounding from a table; every such time up to
// 99:99:99 (whole seconds past the three hours above) against the hardware.
TEST(X87Agreement, EveryHalfwayPalTimeUpTo99Hours99Minutes99Seconds) {
    int mismatches = 0;
    char text[] = "00:00:00,000";
    for (int32_t second = 0; second <= 99 * 3600 + 99 * 60 + 99; ++second) {
        // The caps keep each field at two digits once hours reach 99: second 362439 leaves 6039 s
        // after 99 hours, then 99 s after 99 minutes, "99:99:99".
        const int32_t hours = std::min(second / 3600, 99);
        const int32_t minutes = std::min((second - hours * 3600) / 60, 99);
        PutTwoDigits(text, hours);
        PutTwoDigits(text + 3, minutes);
        PutTwoDigits(text + 6, second - hours * 3600 - minutes * 60);
        // A PAL frame lasts 40 ms, so the halfway points are 20, 60, up to 980 ms.
        for (int32_t ms = 20; ms < 1000; ms += 40) {
            text[9] = static_cast<char>('0' + ms / 100);
            PutTwoDigits(text + 10, ms % 100);
            const int32_t expected = HardwareSrtTimeToFrames(second, ms, PalFrameRate);
            const int32_t actual = SrtTimeToFrames(text, PalFrameRate);
            if (actual != expected && ++mismatches <= 5)
                ADD_FAILURE() << text << ": " << actual << " != " << expected;
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(X87Agreement, EveryFrameOfTheFirstTwoMillionAndARandomSample) {
    // The fixed seed makes a failing sample repeatable.
    std::mt19937 random(20261215);
    std::uniform_int_distribution<int32_t> anyFrame(0, 2147483647);
    for (const double rate : {PalFrameRate, NtscFrameRate}) {
        int mismatches = 0;
        auto check = [&](int32_t frame) {
            const std::string expected = HardwareTimecode(frame, rate);
            const std::string actual = testing::TimecodeText(frame, rate);
            if (actual != expected && ++mismatches <= 5)
                ADD_FAILURE() << frame << " at " << rate << ": " << actual << " != " << expected;
        };
        for (int32_t frame = 0; frame <= 2000000; ++frame)
            check(frame);
        for (int sample = 0; sample < 1000000; ++sample)
            check(anyFrame(random));
        // Checked by name, since random draws would hardly hit the upper limit.
        check(2147483647);
        EXPECT_EQ(mismatches, 0) << "at " << rate;
    }
}

#else

// Keeps the suite's name in the results as a skip, with the reason.
TEST(X87Agreement, NeedsX87LongDouble) {
    GTEST_SKIP() << "long double has " << LDBL_MANT_DIG << " significand bits here, not 64";
}

#endif

}  // namespace
}  // namespace quintara
