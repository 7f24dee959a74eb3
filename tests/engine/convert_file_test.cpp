// Whole conversion jobs on real files: the header from the settings, entry lines with the overlap
// rule, byte-identical re-runs and streaming of large sources.
#include "quintara/convert_file.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "expect_in_out_error.h"
#include "quintara/code_pages.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

const std::string DefaultHeader =
    "//TVSYSTEM = PAL\r\n"
    "$FONTNAME = Arial\r\n"
    "$FONTSIZE = 36\r\n"
    "$BOLD = FALSE\r\n"
    "$ITALIC = FALSE\r\n"
    "$HORZALIGN = Center\r\n"
    "$VERTALIGN = Bottom\r\n"
    "$XOFFSET = 0\r\n"
    "$YOFFSET = 2\r\n"
    "$CONTRAST1 = 15\r\n"
    "$CONTRAST2 = 0\r\n"
    "$CONTRAST3 = 15\r\n"
    "$CONTRAST4 = 0\r\n"
    "$TAPEOFFSET = FALSE\r\n";

class ConversionJob : public ::testing::Test {
protected:
    // Converts the given source bytes with the settings and returns the script's bytes.
    std::string Convert(const std::string& source, ConversionSettings settings = {}) {
        WriteBytes(folder / "movie.sub", source);
        settings.SourcePath = folder / "movie.sub";
        settings.ScriptPath = folder / "movie.stl";
        quintara::ConvertFile(settings);
        return ReadBytes(settings.ScriptPath);
    }
    TempFolder folder;
};

TEST_F(ConversionJob, EmptySourceGivesTheHeaderOnly) {
    EXPECT_EQ(Convert(""), DefaultHeader);
    ConversionSettings absolute;
    absolute.AbsoluteTimecode = true;
    EXPECT_EQ(Convert("", absolute), DefaultHeader.substr(0, DefaultHeader.find("$TAPEOFFSET")));
}

// Files that are no subtitle text, and text in which no format is found, fail the job before the
// script is made or touched; each message says what to do.
TEST_F(ConversionJob, RefusesFilesThatAreNoSubtitleText) {
    const std::string unpack = " is not subtitle text: unpack it first";
    const std::string webPage =
        "A web page is not subtitle text: save the subtitles themselves, not the page that links "
        "to them";
    const std::string lyrics =
        "LRC song lyrics are no subtitles for a disc: they give no end times; make subtitles of "
        "them in a subtitle editor first";
    const std::string utf32 =
        "UTF-32 text is not read: save it as UTF-8 or UTF-16 in a text editor first";
    const std::string noFormat = "No subtitles in this file: it is not one of the formats read";
    const std::string lookAlike = "No subtitles in this file, though most of its lines look like ";
    const std::string saveAgain =
        " subtitles: it does not start as such a file does; open it in a subtitle editor and save "
        "it again";
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\x00\x00\x01\xBA\x44\x00", 6),
         "A VobSub picture stream is not subtitle text: its subtitles are pictures, which a "
         "subtitle editor's OCR makes into text first"},
        {"PK\x03\x04\x14\x00movie.srt", "A ZIP archive" + unpack},
        {"Rar!\x1A\x07\x01\x00", "A RAR archive" + unpack},
        {"7z\xBC\xAF\x27\x1C\x00\x04", "A 7z archive" + unpack},
        {"\x1F\x8B\x08\x00", "A gzip file" + unpack},
        {"%PDF-1.7\n",
         "A PDF document is not subtitle text: save the subtitles as a subtitle file "
         "first"},
        {"\x89PNG\r\n\x1A\n\x00",
         "A PNG image is not subtitle text: open the subtitle file itself"},
        {"\xFF\xD8\xFF\xE0\x00\x10JFIF",
         "A JPEG image is not subtitle text: open the subtitle file itself"},
        {"\r\n  <!DOCTYPE html>\n<html>", webPage},
        {"\xEF\xBB\xBF<HTML><body>1</body>", webPage},
        {std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), webPage},
        {"HTTP/1.1 403 Forbidden\r\nContent-Type: text/html\r\n\r\n<html>1\r\n", webPage},
        {"[ar:Someone]\n[ti:A song]\n[00:12.00]First line\n", lyrics},
        {"\n[00:12.00]First line\n[00:17.20]Second\n", lyrics},
        {std::string("\xFF\xFE\0\0"
                     "1\0\0\0\r\0\0\0",
                     12),
         utf32},
        {std::string("\0\0\xFE\xFF\0\0\0"
                     "1",
                     8),
         utf32},
        {"Dear reader,\r\nthis is a letter, not subtitles.\r\n", noFormat},
        {"1\r\nno time\r\nA\r\n", noFormat},
        {"{fe}{de}Subtitle\r\n{}{}Other\r\n", noFormat},
        // lines of another format that the format read gives nothing of
        {"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\an8}Hello\r\n"
         "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,{\\i1}Again\r\n",
         lookAlike + "ASS/SSA" + saveAgain},
        {"Notes\r\n[10][20]One\r\n[30][40]Two\r\n[50][60]/Three\r\n\r\n1\r\n"
         "00:00:09,000 --> 00:00:10,000\r\n\r\n",
         lookAlike + "MPL2" + saveAgain},
    };
    for (const auto& [bytes, message] : cases) {
        WriteBytes(folder / "movie.sub", bytes);
        WriteBytes(folder / "movie.stl", "keep me");
        ConversionSettings settings;
        settings.SourcePath = folder / "movie.sub";
        settings.ScriptPath = folder / "movie.stl";
        settings.SavePalette = true;
        EXPECT_FAILURE_OF(RefusedSource, quintara::ConvertFile(settings), message, 0);
        EXPECT_EQ(ReadBytes(folder / "movie.stl"), "keep me") << message;
        EXPECT_FALSE(std::filesystem::exists(folder / "movie.spf")) << message;
    }
    // text that only starts like them is converted, and an empty or blank source gives the header,
    // as does a WebVTT file whose cues show nothing (its timing lines are its own)
    for (const char* text :
         {"PK is short for\r\n00:00:01,000 --> 00:00:02,000\r\n", "<i>{1}{2}A</i>\r\n",
          "html {1}{2}\r\n", "HTTP/1 {1}{2}\r\n", "", " \r\n\t\r\n",
          "WEBVTT\n\n00:00.001 --> 00:00.002\nx\n\n00:00.003 --> 00:00.004\ny\n"})
        EXPECT_NE(Convert(text).rfind("//TVSYSTEM", 0), std::string::npos) << text;
}

// By default, formatting becomes the script's codes in every format, and alignment tags become
// alignment commands before their entry, undone before the next entry without one: every tag of
// an override block, {\r} back to the style, ASS styles under their events' own tags, drawings
// and comments removed, "\n" a line break only under WrapStyle 2, WebVTT tags with classes.
TEST_F(ConversionJob, StylesWriteCodesAndAlignmentChanges) {
    const ConversionSettings styles;
    const std::string ass =
        "[Script Info]\nWrapStyle: 0\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Bold, Italic, Underline, Alignment\n"
        "Style: Default,Arial,0,0,0,2\nStyle: Sign,Arial,-1,0,0,8\n"
        "Style: Thought,Arial,0,-1,0,2\n\n[Events]\n"
        "Format: Layer, Start, End, Style, Text\n";
    const std::string end = "$TAPEOFFSET = FALSE\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"1\r\n00:00:01,000 --> 00:00:02,000\r\n{\\an7}<i>one\r\ntwo</i>\r\n\r\n"
         "2\r\n00:00:03,000 --> 00:00:04,000\r\n{\\an8}mid\r\n\r\n"
         "3\r\n00:00:05,000 --> 00:00:06,000\r\nback\r\n",
         "$HORZALIGN = Left\r\n$VERTALIGN = Top\r\n"
         "00:00:01:00,00:00:02:00,^Ione^I|^Itwo^I\r\n"
         "$HORZALIGN = Center\r\n00:00:03:00,00:00:04:00,mid\r\n"
         "$VERTALIGN = Bottom\r\n00:00:05:00,00:00:06:00,back\r\n"},
        {"{25}{50}{y:i}/a|b\r\n", "00:00:01:00,00:00:02:00,^I/a^I|b\r\n"},
        {"WEBVTT\n\n00:01.000 --> 00:02.000\n<i>vtt</i> <c>x</c>\n",
         "00:00:01:00,00:00:02:00,^Ivtt^I x\r\n"},
        {"[Script Info]\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
         "Dialogue: 0,0:00:01.00,0:00:02.00,Default,{\\b1}ass{\\b0}\\Nnext\n",
         "00:00:01:00,00:00:02:00,^Bass^B|next\r\n"},
        {"[10][20]/slanted|{y:u}under\n", "00:00:01:00,00:00:02:00,^Islanted^I|^Uunder^U\r\n"},
        {"{25}{50}{\\an8\\b1\\u1}every tag counts\r\n",
         "$VERTALIGN = Top\r\n00:00:01:00,00:00:02:00,^B^Uevery tag counts^U^B\r\n"},
        {"{25}{50}<i>a{\\r}b {\\b700}c{\\b400}d\r\n", "00:00:01:00,00:00:02:00,^Ia^Ib ^Bc^Bd\r\n"},
        {ass + "Dialogue: 0,0:00:01.00,0:00:02.00,Sign,A sign\n"
               "Dialogue: 0,0:00:03.00,0:00:04.00,Thought,half {\\i0}out{\\r} in\n"
               "Dialogue: 0,0:00:05.00,0:00:06.00,*Default,{\\p1}m 0 0 l 9 9{\\p0}{By hand}Drawn\n"
               "Dialogue: 0,0:00:07.00,0:00:08.00,Default,soft\\nbreak\\Nhard\n",
         "$VERTALIGN = Top\r\n00:00:01:00,00:00:02:00,^BA sign^B\r\n"
         "$VERTALIGN = Bottom\r\n00:00:03:00,00:00:04:00,^Ihalf ^Iout^I in^I\r\n"
         "00:00:05:00,00:00:06:00,Drawn\r\n00:00:07:00,00:00:08:00,soft break|hard\r\n"},
        {"[Script Info]\nWrapStyle: 2\n[Events]\nFormat: Start, End, Text\n"
         "Dialogue: 0:00:01.00,0:00:02.00,a\\nb\n",
         "00:00:01:00,00:00:02:00,a|b\r\n"},
        {"WEBVTT\n\n00:01.000 --> 00:02.000\n<i.loud>loud</i> <u.x>x</u>\n",
         "00:00:01:00,00:00:02:00,^Iloud^I ^Ux^U\r\n"},
        {"<SAMI><BODY><SYNC Start=1000><P>one <i>two</i><BR><b>three</b> <font "
         "color=red>four</font>"
         "<SYNC Start=2000>&nbsp;</BODY></SAMI>",
         "00:00:01:00,00:00:02:00,one ^Itwo^I|^Bthree^B four\r\n"},
        // TTML: styles named and named by styles, on spans and through regions; a region in the
        // top half, or displayAlign, gives the place, textAlign the column
        {"<tt xmlns='http://www.w3.org/ns/ttml' xmlns:tts='http://www.w3.org/ns/ttml#styling'>"
         "<head><styling><style xml:id='i' tts:fontStyle='italic'/>"
         "<style xml:id='ib' style='i' tts:fontWeight='bold'/></styling>"
         "<layout><region xml:id='top' tts:origin='0% 0%' tts:extent='100% 20%'/>"
         "<region xml:id='left' tts:textAlign='left' tts:displayAlign='after'/></layout></head>"
         "<body><div>"
         "<p begin='1s' end='2s' style='ib'>both <span tts:fontWeight='normal'>slanted</span></p>"
         "<p begin='3s' end='4s' region='top'>up <span tts:textDecoration='underline'>"
         "under</span>\n  <br/>  next</p>"
         "<p begin='5s' end='6s' region='left'><span style='i'>a </span>b</p>"
         "</div></body></tt>",
         "00:00:01:00,00:00:02:00,^I^Bboth ^Bslanted^I\r\n"
         "$VERTALIGN = Top\r\n00:00:03:00,00:00:04:00,up ^Uunder^U|next\r\n"
         "$HORZALIGN = Left\r\n$VERTALIGN = Bottom\r\n00:00:05:00,00:00:06:00,^Ia ^Ib\r\n"},
        // WebVTT cue settings: a line in the top half (a number from the top, a percentage), the
        // bottom (negative numbers, 85%), align and position in the picture's outer thirds
        {"WEBVTT\n\n00:01.000 --> 00:02.000 line:0\nA\n\n00:03.000 --> 00:04.000 line:10%\nB\n\n"
         "00:05.000 --> 00:06.000 line:-1 align:start\nC\n\n"
         "00:07.000 --> 00:08.000 position:90% align:center\nD\n\n"
         "00:09.000 --> 00:10.000 line:85%,end size:50%\nE\n",
         "$VERTALIGN = Top\r\n00:00:01:00,00:00:02:00,A\r\n00:00:03:00,00:00:04:00,B\r\n"
         "$HORZALIGN = Left\r\n$VERTALIGN = Bottom\r\n00:00:05:00,00:00:06:00,C\r\n"
         "$HORZALIGN = Right\r\n00:00:07:00,00:00:08:00,D\r\n"
         "$HORZALIGN = Center\r\n00:00:09:00,00:00:10:00,E\r\n"},
        // TTML regions: where the text stands, by origin, extent (to the bottom where none is
        // given) and displayAlign (the region's top where none is given)
        {"<tt xmlns='http://www.w3.org/ns/ttml' xmlns:tts='http://www.w3.org/ns/ttml#styling'>"
         "<head><layout><region xml:id='full' tts:origin='10% 10%' tts:extent='80% 80%'/>"
         "<region xml:id='fullAfter' tts:origin='10% 10%' tts:extent='80% 80%' "
         "tts:displayAlign='after'/>"
         "<region xml:id='high' tts:origin='10% 5%'/>"
         "<region xml:id='band' tts:origin='0% 40%' tts:extent='100% 20%' "
         "tts:displayAlign='center'/></layout></head>"
         "<body><div><p begin='1s' end='2s' region='full'>A</p>"
         "<p begin='3s' end='4s' region='fullAfter'>B</p>"
         "<p begin='5s' end='6s' region='high'>C</p>"
         "<p begin='7s' end='8s' region='band'>D</p></div></body></tt>",
         "$VERTALIGN = Top\r\n00:00:01:00,00:00:02:00,A\r\n"
         "$VERTALIGN = Bottom\r\n00:00:03:00,00:00:04:00,B\r\n"
         "$VERTALIGN = Top\r\n00:00:05:00,00:00:06:00,C\r\n"
         "$VERTALIGN = Center\r\n00:00:07:00,00:00:08:00,D\r\n"},
    };
    for (const auto& [source, entries] : cases) {
        const std::string script = Convert(source, styles);
        EXPECT_EQ(script.substr(script.find(end) + end.size()), entries) << source;
    }
}

// A frame-based source's rate, declared in its first line or given: frames as written at the
// disc's rate and for film on PAL; else each frame placed on the disc's frames by its time. A
// SubRip block in the same file keeps its times.
TEST_F(ConversionJob, DeclaredFrameRatesPlaceTheFrames) {
    struct Case {
        const char* source;
        TelevisionSystem system;
        const char* given;  // the rate --source-fps gives; empty: none
        const char* entries;
    };
    const std::string block = "1\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n";
    const Case cases[] = {
        {"{1}{1}25\r\n{25}{50}A\r\n", TelevisionSystem::PAL, "", "00:00:01:00,00:00:02:00,A"},
        {"{1}{1}23.976\r\n{24}{48}A\r\n", TelevisionSystem::PAL, "", "00:00:00:24,00:00:01:23,A"},
        {"{1}{1}24\r\n{24}{48}A\r\n", TelevisionSystem::PAL, "", "00:00:00:24,00:00:01:23,A"},
        {"{1}{1}29.97\r\n{30}{60}A\r\n", TelevisionSystem::NTSC, "", "00:00:01:00,00:00:02:00,A"},
        {"{1}{1}23.976\r\n{24}{48}A\r\n", TelevisionSystem::NTSC, "", "00:00:01:00,00:00:02:00,A"},
        {"{1}{1}29.97\r\n{30}{60}A\r\n", TelevisionSystem::PAL, "", "00:00:01:00,00:00:02:00,A"},
        {"{1}{1}10.000\r\n{10}{15}A\r\n", TelevisionSystem::PAL, "", "00:00:01:00,00:00:01:13,A"},
        {"{1}{1}10.000\r\n{10}{15}A\r\n", TelevisionSystem::PAL, "25", "00:00:00:10,00:00:00:15,A"},
        {"{50}{100}A\r\n", TelevisionSystem::PAL, "50", "00:00:01:00,00:00:02:00,A"},
    };
    for (const Case& c : cases) {
        ConversionSettings settings;
        settings.TvSystem = c.system;
        if (*c.given) settings.FormatOptions["source-fps"] = c.given;
        const std::string script = Convert(c.source + block, settings);
        const size_t header = script.find("$TAPEOFFSET = FALSE\r\n") + 21;
        EXPECT_EQ(script.substr(header, script.find("\r\n", header) - header), c.entries)
            << c.source << " " << c.given;
        EXPECT_NE(script.find("\r\n00:00:03:00,00:00:04:00,B\r\n"), std::string::npos) << c.source;
    }
}

TEST_F(ConversionJob, HeaderCarriesEverySettingVerbatim) {
    ConversionSettings settings;
    settings.TvSystem = TelevisionSystem::NTSC;
    settings.FontName = "Times New Roman \xE9";
    settings.FontSize = 20;
    settings.Bold = true;
    settings.Italic = true;
    settings.HorzAlign = HorizontalAlignment::Left;
    settings.VertAlign = VerticalAlignment::Top;
    settings.XOffsetText = "abc";
    settings.YOffsetText = "";
    settings.Contrast = {1, 2, 3, 4};
    EXPECT_EQ(Convert("", settings),
              "//TVSYSTEM = NTSC\r\n$FONTNAME = Times New Roman \xE9\r\n$FONTSIZE = 20\r\n"
              "$BOLD = TRUE\r\n$ITALIC = TRUE\r\n$HORZALIGN = Left\r\n$VERTALIGN = Top\r\n"
              "$XOFFSET = abc\r\n$YOFFSET = \r\n$CONTRAST1 = 1\r\n$CONTRAST2 = 2\r\n"
              "$CONTRAST3 = 3\r\n$CONTRAST4 = 4\r\n$TAPEOFFSET = FALSE\r\n");
    settings.HorzAlign = HorizontalAlignment::Right;
    settings.VertAlign = VerticalAlignment::Center;
    const std::string script = Convert("", settings);
    EXPECT_NE(script.find("$HORZALIGN = Right\r\n$VERTALIGN = Center\r\n"), std::string::npos);
}

// The font name and the offsets come as UTF-8 from every front end and are written in the
// script's code page: the one asked for, the one chosen for a Unicode source's letters, or, where
// the texts keep their bytes, the authoring code page; bytes that are no UTF-8 stay as they are.
TEST_F(ConversionJob, HeaderTextsAreWrittenInTheScriptsCodePage) {
    struct Case {
        const char* what;
        const char* page;  // --encoding; none: auto
        std::string source;
        std::string font;
        std::string header;
    };
    const Case cases[] = {
        {"an 8-bit source", nullptr, "{1}{2}A\r\n", "Caf\xC3\xA9 \xC2\xBD", "Caf\xE9 \xBD"},
        {"--encoding keep", "keep", "{1}{2}A\r\n", "Caf\xC3\xA9", "Caf\xE9"},
        {"a page asked for", "windows-1250", "{1}{2}A\r\n",
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA",
         "\xA3\xF3"
         "d\x9F"},
        {"the page of a source's letters", nullptr, "{1}{2}\xD0\x96\r\n", "\xD0\x96", "\xC6"},
        {"bytes that are no UTF-8", nullptr, "{1}{2}A\r\n", "Caf\xE9", "Caf\xE9"},
    };
#ifndef _WIN32
    setenv("LC_ALL", "C", 1);  // the authoring code page: windows-1252
#endif
    for (const Case& c : cases) {
        ConversionSettings settings;
        if (c.page && std::string(c.page) == "keep") {
            settings.Encoding.Rule = EncodingRule::Keep;
        } else if (c.page) {
            settings.Encoding.Rule = EncodingRule::Every;
            settings.Encoding.Page = FindCodePage(c.page);
        }
        settings.FontName = c.font;
        settings.XOffsetText = c.font;
        const std::string script = Convert(c.source, settings);
        EXPECT_NE(script.find("$FONTNAME = " + c.header + "\r\n"), std::string::npos) << c.what;
        EXPECT_NE(script.find("$XOFFSET = " + c.header + "\r\n"), std::string::npos) << c.what;
    }
}

// Blanks at the edges of lines are dropped in every format, but with --no-styles the usual
// syntaxes' texts stay byte for byte.
TEST_F(ConversionJob, EdgeBlanksAreDroppedButNotFromTextsAsTheyStand) {
    const std::string source = "{25}{50}  two |\tlines \r\n";
    EXPECT_NE(Convert(source).find(",two|lines\r\n"), std::string::npos);
    ConversionSettings asTheyStand;
    asTheyStand.Styles = false;
    EXPECT_NE(Convert(source, asTheyStand).find(",  two |\tlines \r\n"), std::string::npos);
    WriteBytes(folder / "movie.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Kyle> Not ready \n");
    asTheyStand.SourcePath = folder / "movie.vtt";
    asTheyStand.ScriptPath = folder / "movie.stl";
    quintara::ConvertFile(asTheyStand);
    EXPECT_NE(ReadBytes(folder / "movie.stl").find(",Not ready\r\n"), std::string::npos);
}

// The usual entries, each on its own: their lines as the Part's layout has them (the screen rule's
// cases are in tests/engine/screen).
TEST_F(ConversionJob, EntryLinesOfTheUsualSyntaxes) {
    struct Case {
        const char* what;
        std::string source;
        std::string lines;
    };
    const Case cases[] = {
        {"two text lines", "{25}{88}Hello|World", "00:00:01:00,00:00:03:13,Hello|World\r\n"},
        {"a start at frame 0 moves to 1", "{0}{50}Hi", "00:00:00:01,00:00:02:00,Hi\r\n"},
        {"an overlapping start moves past the previous end", "{10}{100}A\r{80}{120}B",
         "00:00:00:10,00:00:04:00,A\r\n00:00:04:01,00:00:04:20,B\r\n"},
        {"a start equal to the previous end moves", "{10}{20}A\r{20}{30}B",
         "00:00:00:10,00:00:00:20,A\r\n00:00:00:21,00:00:01:05,B\r\n"},
        {"commas and dollars in the text", "{30}{40}a,b $c", "00:00:01:05,00:00:01:15,a,b $c\r\n"},
        {"SubRip", "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\nWorld\r\n\r\n",
         "00:00:01:00,00:00:03:13,Hello|World\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Convert(c.source), DefaultHeader + c.lines) << c.what;
}

TEST_F(ConversionJob, NtscRateAppliesToTimesAndTimecodes) {
    ConversionSettings ntsc;
    ntsc.TvSystem = TelevisionSystem::NTSC;
    const std::string script =
        Convert("{2997}{3000}B\r\n1\r\n00:02:30,000 --> 01:00:00,000\r\nA\r\n\r\n", ntsc);
    EXPECT_EQ(script.substr(0, 19), "//TVSYSTEM = NTSC\r\n");
    EXPECT_NE(script.find("\r\n00:01:40:00,00:01:40:03,B\r\n00:02:29:29,01:00:00:00,A\r\n"),
              std::string::npos)
        << script;
}

TEST_F(ConversionJob, ReplacesAnExistingScriptAndGivesIdenticalBytesTwice) {
    WriteBytes(folder / "movie.stl", std::string(100000, 'x'));
    const std::string source = "{1}{2}A\r\n1\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n";
    const std::string first = Convert(source);
    EXPECT_EQ(first.substr(0, DefaultHeader.size()), DefaultHeader);
    EXPECT_EQ(first.size(), DefaultHeader.size() + 2 * 27);
    EXPECT_EQ(Convert(source), first);
}

TEST_F(ConversionJob, StreamsALargeSourceWithLongLines) {
    std::string source;
    std::string expected = DefaultHeader;
    // long texts, and one longer than a read and than the script's buffer, which is written at once
    const std::string longText(300000, 'L');
    const std::string longerText(700000, 'H');
    for (int i = 1; i <= 2000; ++i) {
        const std::string text = i == 1000      ? longerText
                                 : i % 500 == 0 ? longText
                                                : "line " + std::to_string(i);
        source +=
            "{" + std::to_string(i * 25) + "}{" + std::to_string(i * 25 + 10) + "}" + text + "\r\n";
    }
    const std::string script = Convert(source);
    EXPECT_EQ(std::count(script.begin(), script.end(), '\n'), 14 + 2000);
    EXPECT_NE(script.find("\r\n00:08:20:00,00:08:20:10," + longText + "\r\n"), std::string::npos);
    EXPECT_NE(script.find("\r\n00:16:39:00,00:16:39:10,line 999\r\n00:16:40:00,00:16:40:10," +
                          longerText + "\r\n00:16:41:00,00:16:41:10,line 1001\r\n"),
              std::string::npos);
    EXPECT_NE(script.find("\r\n00:33:19:00,00:33:19:10,line 1999\r\n"), std::string::npos);
}

// Texts in a code page are encoded where they stand as each buffer is written: every line of a
// script of many buffers, styled or not, one text longer than a buffer, and the counts.
TEST_F(ConversionJob, TextsInACodePageAcrossManyBuffers) {
    ConversionSettings settings;
    settings.Encoding.Rule = EncodingRule::Every;
    settings.Encoding.Page = FindCodePage("windows-1250");
    std::string source, expected;
    const std::string lodz =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA";  // Łódź
    const std::string longer(700000, 'H');
    for (int i = 1; i <= 30000; ++i) {
        const bool styled = i % 7 == 0;
        const std::string text =
            i == 15000 ? longer + lodz : lodz + " " + std::to_string(i) + " \xE2\x99\xAA";
        source += "{" + std::to_string(i * 25) + "}{" + std::to_string(i * 25 + 10) + "}" +
                  (styled ? "<i>" + text + "</i>" : text) + "\r\n";
        const std::string written = i == 15000 ? longer + "\xA3\xF3\x64\x9F"
                                               : "\xA3\xF3\x64\x9F " + std::to_string(i) + " ?";
        expected += "," + (styled ? "^I" + written + "^I" : written) + "\r\n";
    }
    WriteBytes(folder / "movie.sub", source);
    settings.SourcePath = folder / "movie.sub";
    settings.ScriptPath = folder / "movie.stl";
    const ConversionReport report = ConvertFile(settings);
    EXPECT_EQ(report.Unmappable, 29999u);
    EXPECT_EQ(report.Styled, 4285u);
    // the texts, each after its end timecode
    std::string texts;
    const std::string script = ReadBytes(settings.ScriptPath);
    for (size_t line = script.find("\r\n", script.find("$TAPEOFFSET")) + 2; line < script.size();) {
        const size_t end = script.find("\r\n", line) + 2;
        const size_t comma = script.find(',', script.find(',', line) + 1);
        texts += script.substr(comma, end - comma);
        line = end;
    }
    EXPECT_TRUE(texts == expected);
}

}  // namespace
}  // namespace quintara
