// One subtitle at a time, through whole jobs at PAL: texts shown together become one line per
// stretch of frames, partial overlaps start after what shows, entries out of time order are taken
// into it, echoes add nothing, and what shows nothing is not written, in every format that can
// overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "test_files.h"

namespace quintara {
namespace {

constexpr size_t HeaderLines = 14;

// The entry lines of a source's script, and what its job reported.
std::vector<std::string> EntryLines(const std::string& source, const std::string& name = "movie",
                                    ConversionReport* report = nullptr, bool styles = true) {
    testing::TempFolder folder;
    ConversionSettings settings;
    settings.Styles = styles;
    settings.SourcePath = folder / name;
    settings.ScriptPath = folder / "script.stl";
    settings.Encoding.Page = FindCodePage("windows-1252");
    testing::WriteBytes(settings.SourcePath, source);
    const ConversionReport done = ConvertFile(settings);
    if (report) *report = done;
    const std::string script = testing::ReadBytes(settings.ScriptPath);
    std::vector<std::string> lines;
    for (size_t start = 0, line = 0; start < script.size(); ++line) {
        const size_t end = script.find("\r\n", start);
        if (line >= HeaderLines) lines.push_back(script.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A SubRip source of cues: start and end in milliseconds, text (lines joined with "|").
struct Cue {
    int start, end;
    std::string text;
};

std::string Time(int milliseconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d,%03d", milliseconds / 3600000,
                  milliseconds / 60000 % 60, milliseconds / 1000 % 60, milliseconds % 1000);
    return text;
}

std::string SubRip(const std::vector<Cue>& cues) {
    std::string source;
    for (size_t index = 0; index < cues.size(); ++index) {
        std::string text = cues[index].text;
        for (char& character : text)
            if (character == '|') character = '\n';
        source += std::to_string(index + 1) + "\n" + Time(cues[index].start) + " --> " +
                  Time(cues[index].end) + "\n" + text + "\n\n";
    }
    return source;
}

using Lines = std::vector<std::string>;

// The worked cases, in one source, and their neighbours.
TEST(ScreenRule, TextsShownTogetherTimeOrderAndEchoes) {
    struct Case {
        const char* what;
        std::vector<Cue> cues;
        Lines lines;
    };
    const Case cases[] = {
        {"a sign with dialogue inside it, a sloppy overlap, touching cues",
         {{1000, 10000, "SIGN"},
          {3000, 5000, "Dialogue one"},
          {6000, 8000, "Dialogue two"},
          {9500, 12000, "Sloppy overlap"},
          {12000, 14000, "Touching"}},
         {"00:00:01:00,00:00:02:24,SIGN", "00:00:03:00,00:00:05:00,SIGN|Dialogue one",
          "00:00:05:01,00:00:05:24,SIGN", "00:00:06:00,00:00:08:00,SIGN|Dialogue two",
          "00:00:08:01,00:00:10:00,SIGN", "00:00:10:01,00:00:12:00,Sloppy overlap",
          "00:00:12:01,00:00:14:00,Touching"}},
        {"two languages at the same times, a line already on screen written once",
         {{15000, 17000, "JP line"}, {15000, 17000, "CH line"}, {15000, 17000, "JP line"}},
         {"00:00:15:00,00:00:17:00,JP line|CH line"}},
        {"out of time order, a cue of no length inside another",
         {{20000, 20001, "Zero length"}, {19000, 21000, "Out of order"}},
         {"00:00:19:00,00:00:19:24,Out of order",
          "00:00:20:00,00:00:20:00,Out of order|Zero length",
          "00:00:20:01,00:00:21:00,Out of order"}},
        {"a cue that ends before it starts is written as read, and a blank one not at all",
         {{30000, 25000, "Reversed"}, {40000, 41000, " \t"}},
         {"00:00:30:00,00:00:25:00,Reversed"}},
        {"an echo of a roll-up caption adds no line",
         {{61519, 63630, "A"}, {63630, 63640, "A"}, {63640, 66670, "A|B's new line"}},
         {"00:01:01:13,00:01:03:16,A", "00:01:03:17,00:01:06:17,A|B's new line"}},
        {"a text's own repeated lines stay, those of a text on screen are not repeated",
         {{1000, 3000, "A|B|A"}, {2000, 3000, "A|C"}},
         {"00:00:01:00,00:00:01:24,A|B|A", "00:00:02:00,00:00:03:00,A|B|A|C"}},
        {"touching one-frame cues of one text, as roll-up captions give, each keep a frame",
         {{668640, 668680, "X"},
          {668680, 668730, "X"},
          {668730, 668770, "X"},
          {668770, 668810, "X"}},
         {"00:11:08:16,00:11:08:17,X", "00:11:08:18,00:11:08:18,X", "00:11:08:19,00:11:08:19,X",
          "00:11:08:20,00:11:08:20,X"}},
        {"three texts nested",
         {{1000, 10000, "A"}, {2000, 8000, "B"}, {3000, 5000, "C"}},
         {"00:00:01:00,00:00:01:24,A", "00:00:02:00,00:00:02:24,A|B",
          "00:00:03:00,00:00:05:00,A|B|C", "00:00:05:01,00:00:08:00,A|B",
          "00:00:08:01,00:00:10:00,A"}},
        {"equal starts with different ends",
         {{1000, 3000, "Short"}, {1000, 5000, "Long"}},
         {"00:00:01:00,00:00:03:00,Short|Long", "00:00:03:01,00:00:05:00,Long"}},
        {"an entry inside two others",
         {{1000, 10000, "A"}, {1000, 10000, "B"}, {3000, 5000, "C"}},
         {"00:00:01:00,00:00:02:24,A|B", "00:00:03:00,00:00:05:00,A|B|C",
          "00:00:05:01,00:00:10:00,A|B"}},
        {"a credit listed first",
         {{711000, 713000, "Sign at 11:51"}, {1000, 2000, "First"}, {3000, 4000, "Second"}},
         {"00:00:01:00,00:00:02:00,First", "00:00:03:00,00:00:04:00,Second",
          "00:11:51:00,00:11:53:00,Sign at 11:51"}},
        {"cues that touch inside a longer text follow the rule outside it: no frame together",
         {{76000, 92000, "LONG"}, {79680, 83520, "A"}, {83520, 87080, "B"}},
         {"00:01:16:00,00:01:19:16,LONG", "00:01:19:17,00:01:23:13,LONG|A",
          "00:01:23:14,00:01:27:02,LONG|B", "00:01:27:03,00:01:32:00,LONG"}},
        {"a cue that ends before it starts inside another splits nothing: it comes after it",
         {{510000, 513000, "We could travel"}, {511507, 0, "Slip"}, {514000, 515000, "Next"}},
         {"00:08:30:00,00:08:33:00,We could travel", "00:08:33:01,00:00:00:00,Slip",
          "00:08:34:00,00:08:35:00,Next"}},
        {"credits running backwards at the end",
         {{1000, 2000, "Film"}, {9000, 9500, "C"}, {8000, 8500, "B"}, {7000, 7500, "A"}},
         {"00:00:01:00,00:00:02:00,Film", "00:00:07:00,00:00:07:13,A", "00:00:08:00,00:00:08:12,B",
          "00:00:09:00,00:00:09:13,C"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EntryLines(SubRip(c.cues)), c.lines) << c.what;
}

// Frame-based lines show the frames as written: {0}{0} and lines wholly before frame 1 have none,
// a start at 0 or below shows from frame 1, and the last frame has no frame after it.
TEST(ScreenRule, FramesThatCannotShow) {
    const std::pair<const char*, Lines> cases[] = {
        {"{0}{0}Nothing\r\n{0}{50}From one\r\n", {"00:00:00:01,00:00:02:00,From one"}},
        {"{-164}{-68}Before the film\r\n{-35}{23}Then\r\n{23}{81}Touching\r\n",
         {"00:00:00:01,00:00:00:23,Then", "00:00:00:24,00:00:03:06,Touching"}},
        {"{1}{2147483647}A\r\n{5}{6}B\r\n",
         {"00:00:00:01,00:00:00:04,A", "00:00:00:05,00:00:00:06,A|B",
          "00:00:00:07,23860:55:45:22,A"}},
        {"{10}{20}Text\r\n{30}{40} \r\n{50}{60}\r\n", {"00:00:00:10,00:00:00:20,Text"}},
    };
    for (const auto& [source, lines] : cases)
        EXPECT_EQ(EntryLines(source), lines) << source;
}

// What -v tells of it.
TEST(ScreenRule, ReportsWhatItDid) {
    ConversionReport report;
    EntryLines(SubRip({{1000, 10000, "SIGN"},
                       {3000, 5000, "Inside"},
                       {20000, 20001, "Zero"},
                       {19000, 21000, "Around"},
                       {25000, 26000, ""},
                       {27000, 28000, "Ended"},
                       {28000, 28010, "Ended"},
                       {30000, 25000, "Reversed"}}),
               "movie", &report);
    EXPECT_EQ(report.TakenIntoOrder, 1u);
    EXPECT_EQ(report.ShownTogether, 6u);
    EXPECT_EQ(report.TogetherStretches, 2u);
    EXPECT_EQ(report.EchoesFolded, 1u);
    EXPECT_EQ(report.WithoutText, 1u);
    EXPECT_EQ(report.EndsBeforeStart, 1u);
}

// A sign over fifty thousand lines of dialogue: each shown with it, the sign alone between them.
TEST(ScreenRule, ASignAcrossFiftyThousandLines) {
    std::vector<Cue> cues = {{1000, 100002000, "SIGN"}};
    for (int line = 0; line < 50000; ++line)
        cues.push_back({2000 + line * 2000, 2000 + line * 2000 + 1000, "Line"});
    const Lines lines = EntryLines(SubRip(cues));
    ASSERT_EQ(lines.size(), 2u * 50000 + 1);
    EXPECT_EQ(lines[0], "00:00:01:00,00:00:01:24,SIGN");
    EXPECT_EQ(lines[1], "00:00:02:00,00:00:03:00,SIGN|Line");
    EXPECT_EQ(lines[2], "00:00:03:01,00:00:03:24,SIGN");
    EXPECT_EQ(lines.back(), "27:46:41:01,27:46:42:00,SIGN");
}

// Touching cues, as most films' sources have them, over many reads of the source: each starts on
// the frame after the one before, and keeps its own text.
TEST(ScreenRule, TouchingCuesOverManyReads) {
    std::vector<Cue> cues;
    for (int cue = 0; cue < 3000; ++cue)
        cues.push_back({1000 + cue * 1000, 2000 + cue * 1000, "Line " + std::to_string(cue)});
    ConversionReport report;
    const Lines lines = EntryLines(SubRip(cues), "movie", &report);
    ASSERT_EQ(lines.size(), cues.size());
    EXPECT_EQ(lines[0], "00:00:01:00,00:00:02:00,Line 0");
    EXPECT_EQ(lines[1], "00:00:02:01,00:00:03:00,Line 1");
    EXPECT_EQ(lines[2999], "00:50:00:01,00:50:01:00,Line 2999");
    for (size_t line = 0; line < lines.size(); ++line)
        EXPECT_EQ(lines[line].substr(24), "Line " + std::to_string(line));
    EXPECT_EQ(report.MovedStarts, 2999u);
}

// Each text keeps its own codes, line by line; a stretch takes the place of the text that started
// last (the dialogue inside a top sign shows at the bottom), and -v counts such stretches.
TEST(ScreenRule, EachTextKeepsItsCodesAndTheLastStartedGivesThePlace) {
    ConversionReport report;
    const Lines lines = EntryLines(
        "[Events]\nFormat: Start, End, Text\n"
        "Dialogue: 0:00:01.00,0:00:10.00,{\\an8}{\\b1}SIGN\n"
        "Dialogue: 0:00:03.00,0:00:05.00,{\\i1}Dialogue{\\i0} plain\n",
        "movie.ass", &report);
    const Lines expected = {
        "$VERTALIGN = Top",    "00:00:01:00,00:00:02:24,^BSIGN^B",
        "$VERTALIGN = Bottom", "00:00:03:00,00:00:05:00,^BSIGN^B|^IDialogue^I plain",
        "$VERTALIGN = Top",    "00:00:05:01,00:00:10:00,^BSIGN^B"};
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(report.PlaceOfLastStarted, 1u);
    // without styles, texts shown together are joined without their codes
    const Lines plain = {"00:00:01:00,00:00:01:24,First", "00:00:02:00,00:00:03:00,First|Second",
                         "00:00:03:01,00:00:04:00,First"};
    EXPECT_EQ(EntryLines("[Events]\nFormat: Start, End, Text\n"
                         "Dialogue: 0:00:01.00,0:00:04.00,{\\i1}First{\\i0}\n"
                         "Dialogue: 0:00:02.00,0:00:03.00,{\\b1}Second{\\b0}\n",
                         "movie.ass", nullptr, false),
              plain);
}

// Up to 64 texts show together; more is no subtitle source (each line would hold them all, a
// script growing with the square of the source): the job stops with a message that says where.
TEST(ScreenRule, MoreTextsAtOnceThanALineCanHoldAreRefused) {
    const auto nested = [](int count) {
        std::string source;
        for (int i = 1; i <= count; ++i)
            source += "{" + std::to_string(i) + "}{" + std::to_string(1000 - i) + "}Line " +
                      std::to_string(i) + "\r\n";
        return source;
    };
    const Lines lines = EntryLines(nested(64), "movie.sub");
    ASSERT_EQ(lines.size(), 2u * 64 - 1);
    EXPECT_EQ(lines[63].substr(0, 34), "00:00:02:14,00:00:37:11,Line 1|Lin");
    try {
        EntryLines(nested(65) + "{2000}{2001}After\r\n", "movie.sub");
        FAIL() << "65 texts at once converted";
    } catch (const RefusedSource& refused) {
        EXPECT_STREQ(refused.what(),
                     "More than 64 subtitles show at once at 00:00:02:15: no line of the disc can "
                     "hold them");
    }
}

// Every format that can show texts together gives the same lines for a sign with dialogue inside.
TEST(ScreenRule, EveryFormatThatCanOverlap) {
    const Lines sign = {"00:00:01:00,00:00:02:24,SIGN", "00:00:03:00,00:00:05:00,SIGN|Dialogue",
                        "00:00:05:01,00:00:10:00,SIGN"};
    const std::pair<const char*, std::string> sources[] = {
        {"movie.srt", SubRip({{1000, 10000, "SIGN"}, {3000, 5000, "Dialogue"}})},
        {"movie.sub", "{25}{250}SIGN\r\n{75}{125}Dialogue\r\n"},
        {"movie.vtt",
         "WEBVTT\n\n00:01.000 --> 00:10.000\nSIGN\n\n00:03.000 --> 00:05.000\nDialogue\n"},
        {"movie.ass",
         "[Events]\nFormat: Start, End, Text\nDialogue: 0:00:03.00,0:00:05.00,Dialogue\n"
         "Dialogue: 0:00:01.00,0:00:10.00,SIGN\n"},
        {"movie.ttml",
         "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div><p begin=\"1s\" end=\"10s\">SIGN</p>"
         "<p begin=\"3s\" end=\"5s\">Dialogue</p></div></body></tt>"},
        {"movie.sbv", "0:00:01.000,0:00:10.000\nSIGN\n\n0:00:03.000,0:00:05.000\nDialogue\n"},
    };
    for (const auto& [name, source] : sources)
        EXPECT_EQ(EntryLines(source, name), sign) << name;
    // two identical captions at the same time, as files of these formats end
    const Lines last = {"00:00:01:00,00:00:03:00,Last"};
    const std::pair<const char*, std::string> twice[] = {
        {"movie.smi",
         "<SAMI><BODY>\r\n<SYNC Start=1000><P>Last\r\n<SYNC Start=1000><P>Last\r\n"
         "<SYNC Start=3000><P>&nbsp;\r\n</BODY></SAMI>\r\n"},
        {"movie.txt", "00:00:01:Last\r\n00:00:01:Last\r\n00:00:03:\r\n"},
        {"movie.sbv", "0:00:01.000,0:00:03.000\nLast\n\n0:00:01.000,0:00:03.000\nLast\n"},
        {"movie.sub", "{25}{75}Last\r\n{25}{75}Last\r\n"},
    };
    for (const auto& [name, source] : twice)
        EXPECT_EQ(EntryLines(source, name), last) << name;
}

// The rule worked out frame by frame, the plainest way: the lines a frame-based source of entries
// in any order must give (texts without formatting; ends not before starts).
struct FrameEntry {
    int start, end;
    std::string text;
};

std::string PalTimecode(int frame) {
    char text[48];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d:%02d", frame / 90000, frame / 1500 % 60,
                  frame / 25 % 60, frame % 25);
    return text;
}

Lines LinesFrameByFrame(const std::vector<FrameEntry>& source) {
    struct Taken {
        int readStart, start, end;
        size_t order;
        std::string text;
    };
    std::vector<Taken> taken;
    for (size_t order = 0; order < source.size(); ++order) {
        const FrameEntry& entry = source[order];
        const int start = std::max(entry.start, 1);
        if (entry.end >= start) taken.push_back({start, start, entry.end, order, entry.text});
    }
    std::stable_sort(taken.begin(), taken.end(),
                     [](const Taken& a, const Taken& b) { return a.readStart < b.readStart; });
    // partial overlaps start after the latest end of what shows at their start and ends before
    // them, whatever else shows
    for (size_t i = 0; i < taken.size(); ++i) {
        int latest = -1;
        for (size_t j = 0; j < i; ++j) {
            const bool earlier =
                taken[j].start < taken[i].readStart ||
                (taken[j].start == taken[i].readStart && taken[j].readStart != taken[i].readStart);
            if (earlier && taken[j].end >= taken[i].readStart && taken[j].end < taken[i].end)
                latest = std::max(latest, taken[j].end);
        }
        if (latest >= 0) taken[i].start = latest + 1;
    }
    // texts in order of their (moved) start, then of taking
    std::vector<size_t> byStart(taken.size());
    for (size_t i = 0; i < byStart.size(); ++i)
        byStart[i] = i;
    std::stable_sort(byStart.begin(), byStart.end(),
                     [&](size_t a, size_t b) { return taken[a].start < taken[b].start; });
    struct Stretch {
        int start, end;
        std::set<size_t> shown;
        std::string text;
    };
    std::vector<Stretch> stretches;
    int last = 0;
    for (const Taken& entry : taken)
        last = std::max(last, entry.end);
    for (int frame = 1; frame <= last; ++frame) {
        std::set<size_t> shown;
        std::string text;
        std::set<std::string> earlierLines;
        for (size_t index : byStart) {
            const Taken& entry = taken[index];
            if (entry.start > frame || entry.end < frame) continue;
            shown.insert(index);
            std::set<std::string> lines;
            for (size_t at = 0;;) {
                const size_t bar = std::min(entry.text.find('|', at), entry.text.size());
                const std::string line = entry.text.substr(at, bar - at);
                if (!earlierLines.count(line)) {
                    text += (text.empty() ? "" : "|") + line;
                    lines.insert(line);
                }
                if (bar == entry.text.size()) break;
                at = bar + 1;
            }
            earlierLines.insert(lines.begin(), lines.end());
        }
        if (shown.empty()) continue;
        if (!stretches.empty() && stretches.back().end == frame - 1) {
            Stretch& before = stretches.back();
            const bool same = before.shown == shown;
            std::vector<size_t> common;
            std::set_intersection(before.shown.begin(), before.shown.end(), shown.begin(),
                                  shown.end(), std::back_inserter(common));
            if (same || (before.text == text && !common.empty())) {  // one stretch, or an echo
                before.end = frame;
                before.shown.insert(shown.begin(), shown.end());
                continue;
            }
        }
        stretches.push_back({frame, frame, shown, text});
    }
    Lines lines;
    for (const Stretch& stretch : stretches)
        lines.push_back(PalTimecode(stretch.start) + "," + PalTimecode(stretch.end) + "," +
                        stretch.text);
    return lines;
}

// Sources of a few entries in any order, overlapping every way, against the rule worked out frame
// by frame: the one-pass writing, the entries held alone, the echoes and the reading again in time
// order must all give what it gives.
TEST(ScreenRule, GivesWhatTheRuleFrameByFrameGives) {
    const char* const texts[] = {"A", "B", "C", "A|B", "B|C"};
    uint64_t state = 20261217;
    const auto next = [&state](uint32_t bound) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % bound);
    };
    for (int round = 0; round < 1500; ++round) {
        std::vector<FrameEntry> entries;
        std::string source;
        const int count = 1 + next(7);
        int start = next(4);
        for (int i = 0; i < count; ++i) {
            // mostly in time order, as sources are, sometimes not
            start = next(5) == 0 ? next(40) : start + next(6);
            const FrameEntry entry{start, start + next(12), texts[next(5)]};
            entries.push_back(entry);
            source += "{" + std::to_string(entry.start) + "}{" + std::to_string(entry.end) + "}" +
                      entry.text + "\r\n";
        }
        ASSERT_EQ(EntryLines(source, "movie.sub"), LinesFrameByFrame(entries)) << source;
    }
}

}  // namespace
}  // namespace quintara
