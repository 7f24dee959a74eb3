// TTML's time expressions in seconds: clock times, frames and sub-frames by the document's rates,
// offsets in every metric, and what is no time.
#include "read/formats/ttml_time.h"

#include <gtest/gtest.h>

namespace quintara {
namespace {

TEST(TtmlTime, ExpressionsInSeconds) {
    const TimeRates usual;  // 30 frames a second, 1 tick a second
    const TimeRates pal = ReadTimeRates("25", "", "", "");
    const TimeRates ntsc = ReadTimeRates("30", "2", "1000 1001", "");
    const TimeRates ticks = ReadTimeRates("", "", "", "10000000");
    struct Case {
        const char* text;
        const TimeRates& rates;
        double seconds;  // negative: no time
    };
    const Case cases[] = {
        {"00:00:01", usual, 1},
        {"01:02:03.5", usual, 3723.5},
        {" 00:00:01.250 ", usual, 1.25},
        {"00:00:01:15", usual, 1.5},
        {"00:00:01:15", pal, 1.6},
        {"00:00:00:15.1", ntsc, 15.5 / (30 * 1000.0 / 1001)},
        {"100:00:00", usual, 360000},
        {"1.5h", usual, 5400},
        {"2m", usual, 120},
        {"10.5s", usual, 10.5},
        {"500ms", usual, 0.5},
        {"25f", pal, 1},
        {"1000t", usual, 1000},
        {"15000000t", ticks, 1.5},
        {"", usual, -1},
        {"1.5", usual, -1},
        {"-1s", usual, -1},
        {"1 s", usual, -1},
        {"10:0:9:0", pal, 36009},  // fields of one digit, as tools write them
        {"0:1:2.5", usual, 62.5},
        {"00:00:01:1", pal, 1.04},
        {"::01", usual, -1},
        {"00:00:01x", usual, -1},
        {"wallclock(2026-01-01)", usual, -1},
    };
    for (const Case& c : cases) {
        const double seconds = SecondsOf(c.text, c.rates);
        if (c.seconds < 0)
            EXPECT_LT(seconds, 0) << c.text;
        else
            EXPECT_NEAR(seconds, c.seconds, 1e-9) << c.text;
    }
}

// A rate that is no positive number is not taken; ticks are one a sub-frame where a frame rate is
// given, else one a second.
TEST(TtmlTime, RatesAsTheRootGivesThem) {
    const TimeRates none = ReadTimeRates("", "", "", "");
    EXPECT_EQ(none.Frames, 30);
    EXPECT_EQ(none.Ticks, 1);
    const TimeRates bad = ReadTimeRates("0", "-2", "1000", "abc");
    EXPECT_EQ(bad.Frames, 30);
    EXPECT_EQ(bad.SubFrames, 1);
    const TimeRates film = ReadTimeRates("24", "4", "1000 1001", "");
    EXPECT_DOUBLE_EQ(film.Frames, 24 * 1000.0 / 1001);
    EXPECT_DOUBLE_EQ(film.Ticks, film.Frames * 4);
}

}  // namespace
}  // namespace quintara
