// Sources timed for the disc: the same subtitles written in every format give one script under
// the same retiming; a shift moves subtitles off the start; DVDMaestro scripts (ours and other
// editors') are sources, at their own TV system.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "quintara/retiming.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// Three subtitles, the first near the start, at times that are whole PAL frames (and whole
// hundredths of a second), in each format (the frame-based one declares its 25 frames a second).
const struct Written {
    const char* format;
    const char* name;
    std::string bytes;
} Sources[] = {
    {"SubRip", "film.srt",
     "1\r\n00:00:01,000 --> 00:00:03,000\r\nOne\r\n\r\n2\r\n00:59:59,960 --> "
     "01:00:02,000\r\nTwo\r\n"
     "\r\n3\r\n01:59:58,000 --> 01:59:59,960\r\nThree\r\n"},
    {"frame-based", "film.sub",
     "{1}{1}25\r\n{25}{75}One\r\n{89999}{90050}Two\r\n{179950}{179999}Three\r\n"},
    {"WebVTT", "film.vtt",
     "WEBVTT\n\n00:01.000 --> 00:03.000\nOne\n\n59:59.960 --> 01:00:02.000\nTwo\n\n"
     "01:59:58.000 --> 01:59:59.960\nThree\n"},
    {"ASS", "film.ass",
     "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
     "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
     "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,One\n"
     "Dialogue: 0,0:59:59.96,1:00:02.00,Default,,0,0,0,,Two\n"
     "Dialogue: 0,1:59:58.00,1:59:59.96,Default,,0,0,0,,Three\n"},
    {"TTML", "film.ttml",
     "<?xml version=\"1.0\"?>\n<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n"
     "<p begin=\"00:00:01.000\" end=\"00:00:03.000\">One</p>\n"
     "<p begin=\"00:59:59.960\" end=\"01:00:02.000\">Two</p>\n"
     "<p begin=\"7198s\" end=\"7199.96s\">Three</p>\n</div></body></tt>\n"},
};

class TimedForTheDisc : public ::testing::Test {
protected:
    std::string Convert(const std::string& name, const std::string& bytes,
                        ConversionSettings settings = {}) {
        WriteBytes(folder / name, bytes);
        settings.SourcePath = folder / name;
        settings.ScriptPath = folder / (name + ".out.stl");
        report = ConvertFile(settings);
        return ReadBytes(settings.ScriptPath);
    }
    // The entry lines of a script: what stands after its header.
    static std::string Entries(const std::string& script) {
        return script.substr(script.find("$TAPEOFFSET = FALSE\r\n") + 21);
    }
    TempFolder folder;
    ConversionReport report;
};

TEST_F(TimedForTheDisc, TheSameSubtitlesInEveryFormatGiveOneScript) {
    ConversionSettings filmOnPal;
    filmOnPal.Timing = *ReadSpeedChange("23.976:25");
    filmOnPal.Timing.ShiftMilliseconds = -1500;
    ConversionSettings palOnNtsc;
    palOnNtsc.TvSystem = TelevisionSystem::NTSC;
    palOnNtsc.Timing = *ReadSpeedChange("25:23.976");
    palOnNtsc.Timing.ShiftMilliseconds = 3600000;
    const struct {
        ConversionSettings settings;
        std::string entries;
    } expected[] = {
        {{},
         "00:00:01:00,00:00:03:00,One\r\n00:59:59:24,01:00:02:00,Two\r\n"
         "01:59:58:00,01:59:59:24,Three\r\n"},
        // 1 s of film is 0.959 s on the disc, less 1.5 s: the first subtitle starts at the start
        {filmOnPal,
         "00:00:00:01,00:00:01:09,One\r\n00:57:31:00,00:57:32:24,Two\r\n"
         "01:55:01:17,01:55:03:14,Three\r\n"},
        {palOnNtsc,
         "01:00:01:01,01:00:03:04,One\r\n02:02:33:21,02:02:35:24,Two\r\n"
         "03:05:05:12,03:05:07:14,Three\r\n"},
    };
    for (const auto& want : expected)
        for (const Written& source : Sources) {
            SCOPED_TRACE(source.format);
            EXPECT_EQ(Entries(Convert(source.name, source.bytes, want.settings)), want.entries);
        }
}

TEST_F(TimedForTheDisc, AShiftBackLeavesOutOrCutsWhatItMovesBeforeTheStart) {
    ConversionSettings back;
    back.Timing.ShiftMilliseconds = -2000;
    const std::string script = Convert(
        "film.srt",
        "1\n00:00:00,500 --> 00:00:01,500\nGone\n\n2\n00:00:01,000 --> 00:00:04,000\nCut\n\n"
        "3\n00:00:05,000 --> 00:00:06,000\nMoved\n",
        back);
    EXPECT_EQ(Entries(script), "00:00:00:01,00:00:02:00,Cut\r\n00:00:03:00,00:00:04:00,Moved\r\n");
    EXPECT_EQ(report.BeforeTheStart, 1u);
    EXPECT_EQ(report.CutAtTheStart, 1u);
    EXPECT_EQ(report.Subtitles, 2u);
}

TEST_F(TimedForTheDisc, OurScriptIsASourceAtItsOwnSystem) {
    const std::string film =
        "1\r\n00:00:01,000 --> 00:00:03,500\r\n<i>One</i>, and\r\ntwo lines\r\n\r\n"
        "2\r\n00:30:00,040 --> 00:30:02,000\r\n{\\an8}On top\r\n\r\n"
        "3\r\n01:59:58,000 --> 01:59:59,960\r\nThree\r\n";
    const std::string pal = Convert("film.srt", film);
    // for PAL again: the same script
    EXPECT_EQ(Convert("pal.stl", pal), pal);
    EXPECT_EQ(report.Format, "DVDMaestro script");
    // for NTSC: the entries at the same times, to the frame
    ConversionSettings ntsc;
    ntsc.TvSystem = TelevisionSystem::NTSC;
    const std::string fromScript = Convert("pal.stl", pal, ntsc);
    EXPECT_EQ(fromScript, Convert("film.srt", film, ntsc));
    // and back to PAL
    EXPECT_EQ(Convert("ntsc.stl", fromScript), pal);
}

TEST_F(TimedForTheDisc, AnotherEditorsScriptIsASource) {
    const std::string script = Convert(
        "other.stl",
        "// written by another editor\r\n$FontName = Tahoma\r\n$fontsize=40\r\n"
        "$HorzAlign = Left\r\n$VertAlign=Bottom\r\n\r\n"
        "00:00:01:00 , 00:00:05:00 , ^BFirst^B, with a comma|and two lines\r\n"
        "$VertAlign = Top\r\n00:00:06:00 , 00:00:08:10 , On top\r\n"
        "$VERTALIGN = Bottom\r\n00:00:09:00 , 00:00:10:00 ,\r\n00:00:11:00,00:00:12:00,Last\r\n");
    EXPECT_EQ(Entries(script),
              "00:00:01:00,00:00:05:00,^BFirst^B, with a comma|and two lines\r\n"
              "$HORZALIGN = Left\r\n$VERTALIGN = Top\r\n00:00:06:00,00:00:08:10,On top\r\n"
              "$HORZALIGN = Center\r\n$VERTALIGN = Bottom\r\n00:00:11:00,00:00:12:00,Last\r\n");
    // the job's header; a place that differs from the script's own header is kept whole
    EXPECT_NE(script.find("$FONTNAME = Arial"), std::string::npos);
    // no header at all, as some libraries write them: not TMPlayer's times with text
    EXPECT_EQ(Entries(Convert("bare.stl",
                              "00:00:01:00 , 00:00:05:00 , First subtitle\n"
                              "00:00:06:00 , 00:00:08:00 , Second\n")),
              "00:00:01:00,00:00:05:00,First subtitle\r\n00:00:06:00,00:00:08:00,Second\r\n");
}

TEST_F(TimedForTheDisc, AScriptIsNeverItsOwnSource) {
    WriteBytes(folder / "own.stl", "00:00:01:00,00:00:02:00,Text\r\n");
    ConversionSettings settings;
    settings.SourcePath = settings.ScriptPath = folder / "own.stl";
    EXPECT_THROW(ConvertFile(settings), Failure);
    EXPECT_EQ(ReadBytes(folder / "own.stl"), "00:00:01:00,00:00:02:00,Text\r\n");
}

}  // namespace
}  // namespace quintara
