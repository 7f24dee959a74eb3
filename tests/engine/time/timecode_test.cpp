// Frame numbers to timecodes and SubRip times to frames at both rates, including the boundaries
// where only extended-precision arithmetic gives the right frame.
#include "time/timecode.h"
#include "timecode_text.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

TEST(FramesToTimecode, GivesHoursMinutesSecondsFrames) {
    struct Case {
        int32_t frame;
        double rate;
        const char* timecode;
    };
    const Case cases[] = {
        {0, PalFrameRate, "00:00:00:00"},
        {24, PalFrameRate, "00:00:00:24"},
        {25, PalFrameRate, "00:00:01:00"},
        {88, PalFrameRate, "00:00:03:13"},
        {90000, PalFrameRate, "01:00:00:00"},
        {8999999, PalFrameRate, "99:59:59:24"},
        {9000000, PalFrameRate, "100:00:00:00"},
        {29, NtscFrameRate, "00:00:00:29"},
        {30, NtscFrameRate, "00:00:01:00"},
        {59, NtscFrameRate, "00:00:01:29"},
        {60, NtscFrameRate, "00:00:02:00"},
        {1798, NtscFrameRate, "00:00:59:29"},
        {1799, NtscFrameRate, "00:01:00:00"},
        {2997, NtscFrameRate, "00:01:40:00"},
        {107892, NtscFrameRate, "01:00:00:00"},
        // the largest frame, and negative frames, which have no time of their own
        {2147483647, PalFrameRate, "23860:55:45:22"},
        {-1, PalFrameRate, "00:00:00:00"},
        {-2147483647 - 1, NtscFrameRate, "00:00:00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(testing::TimecodeText(c.frame, c.rate), c.timecode) << "frame " << c.frame;
}

TEST(SrtTimeToFrames, RoundsTheExactProductToTheNearestFrame) {
    struct Case {
        const char* text;
        int32_t pal;
        int32_t ntsc;
    };
    const Case cases[] = {
        {"00:00:00,020", 1, 1},
        {"00:00:00,060", 1, 2},
        {"00:00:00,100", 3, 3},
        {"00:00:00,500", 12, 15},
        {"00:00:01,000", 25, 30},
        {"00:00:01,500", 38, 45},
        {"00:00:03,500", 88, 105},
        {"00:02:30,000", 3750, 4495},
        {"01:00:00,000", 90000, 107892},
        {"00:00:00,260", 7, 8},
        {"00:05:50,000", 8750, 10489},  // 350 s: just below a tie again, as every 200 s
        // halfway between two PAL frames: up, a tie to even, down
        {"04:33:04,060", 409602, 491030},
        {"99:99:99,500", 9060988, 10862312},
        {"99:99:99,980", 9060999, 10862326},
        {"00:00:01", 25, 30},      // missing fields read as 0
        {"00:00:01.000", 25, 30},  // separators are never looked at
        {"", 0, 0},
        {"-1:00:00,000", -90000, -107892},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SrtTimeToFrames(c.text, PalFrameRate), c.pal) << c.text;
        EXPECT_EQ(SrtTimeToFrames(c.text, NtscFrameRate), c.ntsc) << c.text;
    }
}

}  // namespace
}  // namespace quintara
