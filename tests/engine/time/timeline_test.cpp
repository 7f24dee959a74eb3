// The timeline: retimed frames against exact expectations (worked out as fractions), shifts both
// ways, the readings of the options, and that without retiming every time keeps its own rule.
#include "time/timeline.h"

#include <gtest/gtest.h>

#include <vector>

#include "quintara/retiming.h"

namespace quintara {
namespace {

ClockTime Milliseconds(int64_t count) {
    ClockTime time;
    time.Seconds = static_cast<uint32_t>(count / 1000);
    time.Milliseconds = static_cast<int32_t>(count % 1000);
    return time;
}

Retiming Speed(const char* change, int64_t shift = 0) {
    Retiming retiming = *ReadSpeedChange(change);
    retiming.ShiftMilliseconds = shift;
    return retiming;
}

// Times across two hours: 1 s, a minute less 1 ms, 20:34.567, 1 h, 1:30:00.020, 2:00:00 less 40 ms.
const std::vector<int64_t> Times = {1000, 59999, 1234567, 3600000, 5400020, 7199960};

TEST(Timeline, ScalesEveryTimeByTheSpeedChange) {
    struct Case {
        const char* change;
        TelevisionSystem disc;
        int64_t shift;
        std::vector<int32_t> frames;
    };
    const Case cases[] = {
        {"23.976:25", TelevisionSystem::PAL, 0, {24, 1439, 29600, 86314, 129471, 172626}},
        {"24:25", TelevisionSystem::PAL, 0, {24, 1440, 29630, 86400, 129600, 172799}},
        {"25:23.976", TelevisionSystem::NTSC, 0, {31, 1875, 38580, 112500, 168750, 224999}},
        {"25:24", TelevisionSystem::NTSC, 0, {31, 1873, 38542, 112388, 168582, 224774}},
        {"25:23.976", TelevisionSystem::PAL, 0, {26, 1564, 32182, 93844, 140766, 187686}},
        // the shift after the scaling, both ways
        {"23.976:25", TelevisionSystem::PAL, 10000, {274, 1689, 29850, 86564, 129721, 172876}},
        {"23.976:25", TelevisionSystem::PAL, -1500, {-14, 1401, 29563, 86276, 129434, 172589}},
        {"23.976:25",
         TelevisionSystem::PAL,
         3600000,
         {90024, 91439, 119600, 176314, 219471, 262626}},
    };
    for (const Case& c : cases) {
        const Timeline timeline(c.disc, Speed(c.change, c.shift));
        for (size_t index = 0; index < Times.size(); ++index) {
            SCOPED_TRACE(std::string(c.change) + " shift " + std::to_string(c.shift) + " at " +
                         std::to_string(Times[index]) + " ms");
            EXPECT_EQ(timeline.FramesOf(Milliseconds(Times[index])), c.frames[index]);
            EXPECT_EQ(timeline.FramesOfMilliseconds(Times[index]), c.frames[index]);
        }
    }
}

// A source's frames at the disc's rate are scaled as frames; ties go to the even frame.
TEST(Timeline, RetimesFramesAsWritten) {
    const Timeline filmOnPal(TelevisionSystem::PAL, Speed("24:25"));
    EXPECT_EQ(filmOnPal.FramesAsWritten(25), 24);
    EXPECT_EQ(filmOnPal.FramesAsWritten(180000), 172800);
    Retiming half;
    half.ShiftMilliseconds = 20;  // half a PAL frame
    const Timeline shifted(TelevisionSystem::PAL, half);
    EXPECT_EQ(shifted.FramesAsWritten(1), 2);
    EXPECT_EQ(shifted.FramesAsWritten(2), 2);
    EXPECT_EQ(Timeline().FramesAsWritten(-7), -7);
    // a PAL script's frames on an NTSC disc, by their time
    EXPECT_EQ(Timeline(TelevisionSystem::NTSC, {}).FramesAt(180062, {25, 1}), 215858);
}

// Without a speed change, a shift is the source's own time moved, placed by its own rule (so a
// shift of 0 or a change from a rate to itself changes nothing, halfway times included).
TEST(Timeline, WithoutSpeedChangeEveryTimeKeepsItsRule) {
    for (const TelevisionSystem disc : {TelevisionSystem::PAL, TelevisionSystem::NTSC}) {
        const double rate = FrameRateOf(disc);
        const Timeline none(disc, {}), same(disc, Speed("25:25")), later(disc, Speed("25:25", 20));
        for (int64_t ms = 0; ms < 200000; ms += 7) {
            EXPECT_EQ(none.FramesOf(Milliseconds(ms)), ClockTimeToFrames(Milliseconds(ms), rate));
            EXPECT_EQ(same.FramesOf(Milliseconds(ms)), ClockTimeToFrames(Milliseconds(ms), rate));
            EXPECT_EQ(later.FramesOf(Milliseconds(ms)),
                      ClockTimeToFrames(Milliseconds(ms + 20), rate));
        }
    }
}

TEST(Timeline, ShiftBeforeTheStartLeavesOutOrCuts) {
    struct Case {
        int32_t start, end;
        bool kept, cut;
        int32_t keptStart;
    } const cases[] = {
        {-50, -10, false, false, 0}, {-50, 0, false, false, 0}, {-50, 10, true, true, 0},
        {0, 10, true, false, 0},     {5, 10, true, false, 5},
    };
    for (const Case& c : cases) {
        SubtitleEntry entry{c.start, c.end, {}, nullptr};
        bool cut = false;
        EXPECT_EQ(Timeline::KeepOnDisc(entry, cut), c.kept) << c.start;
        if (!c.kept) continue;
        EXPECT_EQ(cut, c.cut) << c.start;
        EXPECT_EQ(entry.Start, c.keptStart);
        EXPECT_EQ(entry.End, c.end);
    }
}

TEST(Retiming, ReadsRatesSpeedChangesAndShifts) {
    EXPECT_EQ(*ReadRate("23.976"), (ExactRate{24000, 1001}));
    EXPECT_EQ(*ReadRate("29.97"), (ExactRate{30000, 1001}));
    EXPECT_EQ(*ReadRate("24.5"), (ExactRate{49, 2}));
    for (const char* bad : {"", "0", "0.5", "1001", "25.", ".5", "25.0001", "2x", "-25"})
        EXPECT_FALSE(ReadRate(bad)) << bad;
    EXPECT_EQ(RateText(*ReadRate("23.976")), "23.976");
    EXPECT_EQ(RateText(*ReadRate("24.5")), "24.5");
    const Retiming speed = *ReadSpeedChange("23.976:25");
    EXPECT_TRUE(speed.ChangesSpeed());
    EXPECT_FALSE(ReadSpeedChange("25:25")->ChangesSpeed());
    for (const char* bad : {"25", "25:", ":25", "25:24:23", "a:b"})
        EXPECT_FALSE(ReadSpeedChange(bad)) << bad;

    struct Shift {
        const char* text;
        int64_t milliseconds;
    } const shifts[] = {
        {"-1.5", -1500},
        {"+10", 10000},
        {"10", 10000},
        {"-00:00:01,500", -1500},
        {"+01:00:00,000", 3600000},
        {"1:30", 90000},
        {"0.0421", 42},
        {"+100:00:00", 360000000},
    };
    for (const Shift& shift : shifts)
        EXPECT_EQ(ReadShift(shift.text), shift.milliseconds) << shift.text;
    for (const char* bad : {"", "+", "-x", "1.5s", "1:75", "100:00:01", "360001", "--1"})
        EXPECT_FALSE(ReadShift(bad)) << bad;
    EXPECT_EQ(ShiftText(-1500), "-1.5 s");
    EXPECT_EQ(ShiftText(3600000), "+1:00:00");
}

}  // namespace
}  // namespace quintara
