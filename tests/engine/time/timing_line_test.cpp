// Timing lines as people write them: which lines are timing lines, and the frames of each
// variant, against the fixed columns' reading where the layout is the usual one.
#include "time/timing_line.h"

#include <gtest/gtest.h>

#include "time/lenient_integer.h"
#include "time/timecode.h"

namespace quintara {
namespace {

TEST(TimingLine, TellsTimingLinesFromText) {
    const std::pair<const char*, bool> cases[] = {
        {"00:00:01,000 --> 00:00:02,000", true},
        {"a --> b", true},  // any line holding "-->", as always
        {"00:00:01,000 -> 00:00:02,000", true},
        {"  00:01 -- > 00:02 line:90%", true},
        {"00:01\t- >\t00:02", true},
        {"00: 00: 49,412 -> 00: 00: 52,404", true},
        {"00: 00: 00,807 - & gt; 00: 00: 02,369", true},  // arrows web tools damaged
        {"00:00:01,000 --&gt; 00:00:02,000", true},
        {"00:00:01,000 -&GT ; 00:00:02,000", true},
        {"00:00:01,000 - -> 00:00:02,000", false},
        {"00:00:01,000 &gt; 00:00:02,000", false},
        {"a -> b", false},
        {"1 -> 2", false},  // a TIME has two runs of digits at least
        {"00:01 ->", false},
        {"00:01 -> 00:02x", false},
        {"00:01 => 00:02", false},
        {"-00:01 -> 00:02", false},
        {"Hello", false},
    };
    for (const auto& [line, timing] : cases)
        EXPECT_EQ(IsTimingLine(line), timing) << line;
}

struct Frames {
    int32_t Start, End;
    friend bool operator==(Frames a, Frames b) { return a.Start == b.Start && a.End == b.End; }
    friend std::ostream& operator<<(std::ostream& out, Frames f) {
        return out << f.Start << "-" << f.End;
    }
};

Frames Read(const std::string& line, double rate = PalFrameRate) {
    Frames frames{-1, -1};
    ReadTimingLine(line, Timeline(rate), frames.Start, frames.End);
    return frames;
}

// What the fixed columns give, as every timing line was read before field by field reading.
Frames FixedColumns(const std::string& line, double rate = PalFrameRate) {
    return {SrtTimeToFrames(Columns(line, 0, 12), rate),
            SrtTimeToFrames(Columns(line, 17, 12), rate)};
}

TEST(TimingLine, ReadsEachVariantFieldByField) {
    const std::pair<const char*, Frames> cases[] = {
        {"0:00:01,000 --> 0:00:03,500", {25, 88}},  // 87.5 frames: ties to even
        {"00:01.000 --> 00:04.000", {25, 100}},
        {"00:00:19 --> 00:00:21", {475, 525}},
        {"00: 00: 49,412 -> 00: 00: 52,404", {1235, 1310}},
        {"00:00:01,5 --> 00:00:02,04", {38, 51}},
        {"00:00:01,4567 --> 00:00:02,", {36, 50}},
        {"00:00:013,567 --> 00:00:015,000", {339, 375}},
        {"00:00:01,000 - > 00:00:02,000", {25, 50}},
        {"00:00:01,000 -- > 00:00:02,000", {25, 50}},
        {"00:00:19: --> 00:00:25", {475, 625}},
        {"0:00:01,000 --> 0:00:02,000 X1:40 X2:600", {25, 50}},
        {"  0:00:01,000-->0:00:02,000", {25, 50}},
        {"00:75:00,000 --> 493:00:00,000", {112500, 44370000}},  // values count as written
        {"00: 00: 00,807 - & gt; 00: 00: 02,369", {20, 59}},
        {"00:00:01,000 --&gt; 00:00:02,000", {25, 50}},
        {"00:00:00,000 --> 00:00:06,7000000", {0, 168}},  // fractions cut to milliseconds
    };
    for (const auto& [line, frames] : cases)
        EXPECT_EQ(Read(line), frames) << line;
    EXPECT_EQ(Read("0:00:01,000 --> 0:00:03,500", NtscFrameRate), (Frames{30, 105}));
}

// A file's fractions are counts of milliseconds where some are shorter than three digits and none
// of many three-digit ones starts with "0"; one such file's lines read so.
TEST(TimingLine, MillisecondsWithoutLeadingZerosAreToldPerFile) {
    const auto file = [](const std::string& shortFraction, char lead) {
        std::string text;
        for (int entry = 0; entry < int(MinimumThreeDigitFractions); ++entry)
            text += std::to_string(entry + 1) + "\n0:0:" + std::to_string(10 + entry % 40) + "," +
                    lead + "40 --> 0:0:5" + std::to_string(entry % 10) + "," + shortFraction +
                    "\nText\n\n";
        return text;
    };
    EXPECT_EQ(FractionsOf(file("39", '8')), Fractions::Milliseconds);
    EXPECT_EQ(FractionsOf(file("5", '8')), Fractions::Milliseconds);
    EXPECT_EQ(FractionsOf(file("39", '0')), Fractions::Decimal);   // "040": a padding writer
    EXPECT_EQ(FractionsOf(file("390", '8')), Fractions::Decimal);  // every one three digits
    EXPECT_EQ(FractionsOf(file("39", '8').substr(0, 300)), Fractions::Decimal);  // too few
    Frames frames{-1, -1};
    ReadTimingLine("0:0:50,840 --> 0:0:56,39", Timeline(), frames.Start, frames.End,
                   Fractions::Milliseconds);
    EXPECT_EQ(frames, (Frames{1271, 1401}));  // 56.039 s, not 56.39 s
}

// An end that leaves out its hours (or its hours and minutes) takes them from the start, and says
// so; an end with all its fields, or a start without hours, is read as it stands.
TEST(TimingLine, AnEndWithoutHoursTakesTheStarts) {
    struct Case {
        const char* line;
        Frames frames;
        bool filled;
    };
    const Case cases[] = {
        {"00:38:22,210 -->  :38:23,870", {57555, 57597}, true},
        {"01:38:24,000 --> 38:25,000", {147600, 147625}, true},
        {"01:38:26,000 --> :27,500", {147650, 147688}, true},
        {"01:38:24,000 --> 01:38:25,000", {147600, 147625}, false},
        {"38:24,000 --> 38:25,000", {57600, 57625}, false},
        {"00:00:01,000 --> 00:02,000", {25, 50}, true},
        {"00:00:01,000 --> :", FixedColumns("00:00:01,000 --> :"), false},
        {"00:00:01,000 --> :x", FixedColumns("00:00:01,000 --> :x"), false},
    };
    for (const Case& c : cases) {
        Frames frames{-1, -1};
        EXPECT_EQ(ReadTimingLine(c.line, Timeline(), frames.Start, frames.End), c.filled) << c.line;
        EXPECT_EQ(frames, c.frames) << c.line;
    }
}

TEST(TimingLine, FixedLayoutAndLinesWithoutTwoTimesKeepTheFixedColumns) {
    for (const char* line : {
             "00:00:01,000 --> 00:00:02,500",
             "00:00:01.000 --> 00:00:02.500",  // the usual layout with "." for ","
             "01:02:03,020 --> 99:59:59,999",
             "-00:00:06,843 --> -00:00:02,850",  // signed: no TIME
             "             --> 02:00:10,901",    // no start
             "02:00:12,901 -->",                 // no end
             "00:00:01,000 --> 00:00:02,000x",   // the end is no TIME followed by a blank
         }) {
        for (double rate : {PalFrameRate, NtscFrameRate})
            EXPECT_EQ(Read(line, rate), FixedColumns(line, rate)) << line;
    }
}

}  // namespace
}  // namespace quintara
