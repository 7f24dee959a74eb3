// quintara-convert's command line: options into settings, exit codes, and what it prints.
#include "command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "quintara/formats.h"
#include "quintara_version.h"
#include "run_converter.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

using testing::Convert;
using testing::Outcome;

// The locale the authoring code page is taken from (Windows takes its ANSI code page instead,
// windows-1252 under the tests' wine).
void SetLocale(const char* name) {
#ifdef _WIN32
    (void)name;
#else
    // The 1 overwrites an earlier value, and LC_ALL outranks LANG and the other LC_ variables. The
    // setting lasts for the whole process, which is why the fixture sets it anew before each of
    // its tests.
    setenv("LC_ALL", name, 1);
#endif
}

// The warnings without the one about the face's letters, which depend on this machine's fonts.
std::string WithoutFontLetters(const std::string& err) {
    std::string kept;
    for (size_t at = 0; at < err.size();) {
        // A last line without a line end gives npos, which the minimum turns into the last index,
        // so end becomes the size and the loop stops. The size is at least 1 inside the loop, so
        // size - 1 cannot wrap.
        const size_t end = std::min(err.find('\n', at), err.size() - 1) + 1;
        const std::string line = err.substr(at, end - at);
        if (line.find(" has no letter for ") == std::string::npos) kept += line;
        at = end;
    }
    return kept;
}

// Gives each test its own folder with a source of one subtitle. The script is named but not made,
// so a test can take its absence as proof that nothing was written.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        // In PAL timecodes frame 25 is 00:00:01:00 and frame 88 is 3 * 25 + 13, or 00:00:03:13. In
        // NTSC ones 88 is 2 * 30 + 28, or 00:00:02:28. The expected scripts below rest on these.
        WriteBytes(source, "{25}{88}Hello|World\r\n");
        SetLocale("C");  // the authoring code page: windows-1252
    }
    TempFolder folder;
    // Both paths are initialised from folder, so they must stay declared after it; the
    // constructor's body runs later and finds them ready.
    const std::string source = folder / "movie.sub";
    const std::string script = folder / "movie.stl";
};

TEST_F(CommandLineTest, DefaultsAreTheWindowsStartingValues) {
    const Outcome run = Convert({source, script});
    EXPECT_EQ(run.exitCode, ExitSuccess);
    EXPECT_EQ(run.out + run.err, "");
    // The whole script is compared, so a change to a default, to the order of the header or to a
    // line end shows here. The header is 14 lines, which the line numbers in the warnings count
    // on.
    EXPECT_EQ(ReadBytes(script),
              "//TVSYSTEM = PAL\r\n$FONTNAME = Arial\r\n$FONTSIZE = 36\r\n$BOLD = FALSE\r\n"
              "$ITALIC = FALSE\r\n$HORZALIGN = Center\r\n$VERTALIGN = Bottom\r\n$XOFFSET = 0\r\n"
              "$YOFFSET = 2\r\n$CONTRAST1 = 15\r\n$CONTRAST2 = 0\r\n$CONTRAST3 = 15\r\n"
              "$CONTRAST4 = 0\r\n$TAPEOFFSET = FALSE\r\n00:00:01:00,00:00:03:13,Hello|World\r\n");
    // A palette is written only when --palette asks for one.
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.spf"));
}

TEST_F(CommandLineTest, EveryOptionReachesTheScript) {
    // The options mix both forms of giving a value, "--size=20" and "--font" with the next
    // argument. An empty --xoffset and a --yoffset with a unit are accepted too, as these two are
    // texts, not numbers.
    const Outcome run =
        Convert({"--ntsc", "--font", "Times New Roman", "--size=20", "--bold", "--italic",
                 "--halign", "left", "--valign", "top", "--xoffset", "", "--yoffset", "-3 px",
                 "--contrast", "1,2,3,4", "--absolute", source, script});
    EXPECT_EQ(run.exitCode, ExitSuccess) << run.err;
    // The offsets appear as typed, while "left" and "top" become "Left" and "Top". --absolute
    // takes away the $TAPEOFFSET line, so this header has one line less than the default one.
    EXPECT_EQ(ReadBytes(script),
              "//TVSYSTEM = NTSC\r\n$FONTNAME = Times New Roman\r\n$FONTSIZE = 20\r\n"
              "$BOLD = TRUE\r\n$ITALIC = TRUE\r\n$HORZALIGN = Left\r\n$VERTALIGN = Top\r\n"
              "$XOFFSET = \r\n$YOFFSET = -3 px\r\n$CONTRAST1 = 1\r\n$CONTRAST2 = 2\r\n"
              "$CONTRAST3 = 3\r\n$CONTRAST4 = 4\r\n00:00:00:25,00:00:02:28,Hello|World\r\n");
}

TEST_F(CommandLineTest, PaletteColoursAreGivenAsRrggbb) {
    const Outcome run =
        Convert({"--palette", "--colors", "102030,aabbcc,FFFF00,000000", source, script});
    EXPECT_EQ(run.exitCode, ExitSuccess) << run.err;
    const std::string palette = ReadBytes(folder / "movie.spf");
    ASSERT_EQ(palette.size(), 64u);
    // Each colour takes four bytes, red, green, blue and a zero, so the four given fill the first
    // 16 of 64. The explicit length is needed because the string would otherwise end at its first
    // zero byte.
    EXPECT_EQ(palette.substr(0, 16), std::string("\x10\x20\x30\x00\xAA\xBB\xCC\x00"
                                                 "\xFF\xFF\x00\x00\x00\x00\x00\x00",
                                                 16));
}

// A failure names the file, says what is wrong with it or its folder, and what to do.
TEST_F(CommandLineTest, FailuresNameTheFileAndTheNextStep) {
    const std::string here = folder.Path().string();
    // said is the whole message between the program's name and the line end; what only labels a
    // failed check.
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::string said;
    };
    // Where the source is at issue the message begins with its path, otherwise with that of the
    // script. The last case gives --force as well, which does not allow a source to be overwritten
    // by its own script.
    const Case cases[] = {
        {"a missing source",
         {folder / "gone.srt", script},
         folder / "gone.srt" + ": File not found: there is no gone.srt in " + here +
             " (moved, renamed or deleted?): choose it again where it is now."},
        {"a missing folder",
         {source, folder / "no-such-folder/x.stl"},
         folder / "no-such-folder/x.stl" + ": Invalid filename: the folder " +
             folder / "no-such-folder" + " does not exist: choose a folder that exists."},
        {"a folder as the script",
         {source, here},
         here + ": File access denied: " + here + " is a folder: give the file a name in it."},
        {"a file in no format read",
         {folder / "notes.txt", script},
         folder / "notes.txt" +
             ": No subtitles in this file: it is not one of the formats read: notes.txt holds "
             "text in none of them (quintara-convert --list-formats names them): save its "
             "subtitles as SubRip (.srt) in a subtitle editor, and convert that."},
        {"the source as the script",
         {"--force", source, source},
         source +
             ": I/O error 32: movie.sub is the subtitle source being converted: choose another "
             "name for the script."},
    };
    // The table above holds only paths, so the file may be made after it, but it must exist before
    // the loop: otherwise that case would report a missing file instead of an unknown format.
    WriteBytes(folder / "notes.txt", "Dear reader,\r\nno subtitles here.\r\n");
    for (const Case& c : cases) {
        const Outcome run = Convert(c.arguments);
        EXPECT_EQ(run.exitCode, ExitFileFailure) << c.what;
        EXPECT_EQ(run.err, "quintara-convert: " + c.said + "\n") << c.what;
        // script is checked even where a case names another target, so a run that fell back to it
        // would be noticed.
        EXPECT_FALSE(std::filesystem::exists(script)) << c.what;
    }
}

// The palette is the script's name with .spf; a file there that is no palette is replaced only
// with --force.
TEST_F(CommandLineTest, ThePaletteBesideTheScriptAndNoFileLostWithoutForce) {
    // A script name without an extension gets ".spf" added: "abc" gives "abc.spf".
    EXPECT_EQ(Convert({"--palette", source, folder / "abc"}).exitCode, ExitSuccess);
    EXPECT_EQ(ReadBytes(folder / "abc.spf").size(), 64u);
    WriteBytes(folder / "notes.spf", "my notes");
    // The palette is what stands in the way here, yet the script must not appear either: both
    // targets are checked before one of them is written.
    const Outcome refused = Convert({"--palette", source, folder / "notes.stl"});
    EXPECT_EQ(refused.exitCode, ExitFileFailure);
    EXPECT_EQ(refused.err,
              "quintara-convert: notes.spf already exists and is not a palette: --force replaces "
              "it.\n");
    EXPECT_EQ(ReadBytes(folder / "notes.spf"), "my notes");
    EXPECT_FALSE(std::filesystem::exists(folder / "notes.stl"));
    // a palette is replaced without a word, and anything with --force
    EXPECT_EQ(Convert({"--palette", source, folder / "twice.stl"}).err, "");
    // This run finds the palette and the script that the run before it left, and replaces both
    // without --force.
    EXPECT_EQ(Convert({"--palette", source, folder / "twice.stl"}).err, "");
    EXPECT_EQ(Convert({"--force", "--palette", source, folder / "notes.stl"}).exitCode,
              ExitSuccess);
    EXPECT_EQ(ReadBytes(folder / "notes.spf").size(), 64u);
}

TEST_F(CommandLineTest, BadUsageTouchesNothing) {
    // Apart from the row without arguments, a row holds one mistake among arguments that are
    // otherwise in order, so that the refusal can come from nothing else. Values are
    // case-sensitive: "Bottom" is refused although "top" is accepted elsewhere.
    const std::vector<std::vector<std::string>> cases = {
        {"--frobnicate", source, script},
        {},
        {source, script, "third"},
        {"--font"},
        {"--contrast", "1,2,3,16", source, script},
        {"--contrast", "1,2,3", source, script},
        {"--contrast", "1,2,3,-1", source, script},
        {"--colors", "12345,000000,000000,000000", source, script},
        {"--colors", "GGGGGG,000000,000000,000000", source, script},
        {"--halign", "middle", source, script},
        {"--valign", "Bottom", source, script},
        {"--size", "0", source, script},
        {"--size", "big", source, script},
        {"--size", "99999999999", source, script},
        {"--size", "513", source, script},  // beyond the sizes a font dialog takes
        {"--size", "36200", source, script},
        {"--encoding", "latin1", source, script},
        {"--encoding=utf-8", source, script},
        {"--encoding", "auto:latin1", source, script},
        {"--ntsc=yes", source, script},  // an option without a value given one
        {"--source-fps", "0", source, script},
        {"--source-fps", "121", source, script},
        {"--source-fps", "23.9x", source, script},
        {"--source-fps=", source, script},
        {"--sami-class", "", source, script},
        {"", script},
        {source, ""},
        {"--out-dir", folder / "out", ""},
        {"--out-dir", folder / "out", source, ""},
        {"--out-dir", ""},
    };
    for (const auto& arguments : cases) {
        const Outcome run = Convert(arguments);
        // The row without arguments has no first element to name, and reading arguments[0] of an
        // empty vector is undefined.
        const std::string first = arguments.empty() ? "(none)" : arguments[0];
        EXPECT_EQ(run.exitCode, ExitUsage) << first;
        // one line naming the fault, and where to read more
        EXPECT_EQ(run.err.rfind("quintara-convert: ", 0), 0u) << run.err;
        // Everything from the first line end on must be exactly the hint, so the message before it
        // is a single line. Were there no line end at all, substr would throw and fail the test.
        EXPECT_EQ(run.err.substr(run.err.find('\n')), "\nTry 'quintara-convert --help'.\n")
            << run.err;
        EXPECT_FALSE(std::filesystem::exists(script)) << first;
    }
    // The largest size accepted; 513 in the table is the first one refused above it.
    EXPECT_EQ(Convert({"--size", "512", source, script}).exitCode, ExitSuccess);
}

// Without SCRIPT the script goes beside the source, by the window's rule (never the source
// itself); a file that is no script is replaced only with --force, its own source never.
TEST_F(CommandLineTest, TheScriptBesideTheSourceAndNoFileLostWithoutForce) {
    EXPECT_EQ(Convert({source}).exitCode, ExitSuccess);
    EXPECT_NE(ReadBytes(script).find("$FONTNAME"), std::string::npos);
    // A source already called .stl would be its own script under the plain rule, so ".script" is
    // put in: renamed.stl gives renamed.script.stl and stays as it was.
    const std::string stlSource = folder / "renamed.stl";
    WriteBytes(stlSource, "{1}{2}A\r\n");
    EXPECT_EQ(Convert({stlSource}).exitCode, ExitSuccess);
    EXPECT_EQ(ReadBytes(stlSource), "{1}{2}A\r\n");
    EXPECT_TRUE(std::filesystem::exists(folder / "renamed.script.stl"));

    // The target is a good subtitle file but no script, so it counts as something that could be
    // lost and needs --force.
    const std::string other = folder / "other.srt";
    WriteBytes(other, "1\r\n00:00:01,000 --> 00:00:02,000\r\nKeep\r\n");
    const Outcome refused = Convert({source, other});
    EXPECT_EQ(refused.exitCode, ExitFileFailure);
    EXPECT_EQ(refused.err,
              "quintara-convert: other.srt already exists and is not a subtitle script: --force "
              "replaces it.\n");
    EXPECT_NE(ReadBytes(other).find("Keep"), std::string::npos);
    // Checked without --force here and with it below: the option lifts the protection of other
    // files, but not that of the source being converted.
    EXPECT_EQ(Convert({source, source}).exitCode, ExitFileFailure);
    EXPECT_EQ(ReadBytes(source), "{25}{88}Hello|World\r\n");
    EXPECT_EQ(Convert({"--force", source, other}).exitCode, ExitSuccess);
    EXPECT_NE(ReadBytes(other).find("$FONTNAME"), std::string::npos);
    EXPECT_EQ(Convert({"--force", source, source}).exitCode, ExitFileFailure);
    EXPECT_EQ(ReadBytes(source), "{25}{88}Hello|World\r\n");
}

// A file called .stl is a script only when it starts as one: an EBU subtitle file or a 3D model of
// that name is refused without --force, in a batch too, and an earlier script is replaced.
TEST_F(CommandLineTest, AnStlThatIsNoScriptIsRefusedWithoutForce) {
    // 11 characters and 4 escaped ones make the 15 bytes counted, and 100 blanks follow.
    const std::string ebu = std::string("850STL25.01\x31\x30\x30\x30", 15) + std::string(100, ' ');
    const std::string model = "solid cube\nfacet normal 0 0 1\n outer loop\n";
    // Both parts are built with a length, since they hold zero bytes that would end a plain
    // string; together they are 84 bytes.
    const std::string binaryModel = std::string(80, '\0') + std::string("\x0C\0\0\0", 4);
    for (const std::string& bytes : {ebu, model, binaryModel}) {
        WriteBytes(script, bytes);
        const Outcome refused = Convert({source, script});
        EXPECT_EQ(refused.exitCode, ExitFileFailure);
        EXPECT_EQ(refused.err,
                  "quintara-convert: movie.stl already exists and is not a subtitle script: "
                  "--force replaces it.\n");
        EXPECT_EQ(ReadBytes(script), bytes);
        // The output folder is the one the source is in, so movie.sub maps to the same movie.stl
        // and the batch meets the same refusal.
        const Outcome batch = Convert({"--out-dir", folder.Path().string(), source});
        EXPECT_EQ(batch.exitCode, ExitFileFailure);
        EXPECT_EQ(ReadBytes(script), bytes);
        // Leaves a script in place of the foreign file. The next round writes its own bytes over
        // it, and the one left by the last round is what the run after the loop replaces.
        EXPECT_EQ(Convert({"--force", source, script}).exitCode, ExitSuccess);
        EXPECT_EQ(ReadBytes(script).rfind("//TVSYSTEM = PAL\r\n", 0), 0u);
    }
    // a script is replaced without a word
    const Outcome again = Convert({source, script});
    EXPECT_EQ(again.exitCode, ExitSuccess);
    EXPECT_EQ(again.err, "");
}

TEST_F(CommandLineTest, HelpAndVersion) {
    for (const char* option : {"-h", "--help"}) {
        const Outcome run = Convert({option});
        EXPECT_EQ(run.exitCode, ExitSuccess);
        EXPECT_EQ(run.out.rfind("Usage: quintara-convert", 0), 0u);
    }
    // QUINTARA_VERSION is a string literal, so the compiler joins the three pieces into one text.
    EXPECT_EQ(Convert({"--version"}).out, "quintara-convert " QUINTARA_VERSION "\n");
}

TEST_F(CommandLineTest, VerboseSaysWhatEachJobDid) {
    struct Case {
        const char* what;
        std::string source;
        std::string said;
    };
    // Notes on a job stand in brackets after the count, separated by semicolons. In "moved starts"
    // the starts 20 and 30 lie before the previous ends 100 and 150, hence 2 moved. In the time
    // order case A at 10 comes after B at 50 in the file, and the last line repeats A's text at
    // A's end with no length of its own. A frame rate line such as {1}{1}23.976 is not counted as
    // a subtitle.
    const Case cases[] = {
        {"plain", "{1}{2}A\r\n", "1 subtitle"},
        {"moved starts", "{10}{100}A\n{20}{150}B\n{30}{160}C\n",
         "3 subtitles (2 starts moved after the previous end; 2 shown together in 1 line)"},
        {"time order, texts together, an echo", "{50}{60}B\r\n{10}{100}A\r\n{100}{100}A\r\n",
         "3 subtitles (1 taken into time order; 3 shown together in 1 line; 1 echo folded into "
         "the line before)"},
        {"repaired blocks and UTF-8 mark",
         "\xEF\xBB\xBF"
         "00:00:01,000 --> 00:00:02,000\nA\n\n",
         "1 subtitle (1 SubRip block repaired; written in windows-1252; UTF-8 byte-order mark "
         "skipped)"},
        {"UTF-16",
         std::string("\xFE\xFF\0{\0"
                     "1\0}\0{\0"
                     "2\0}\0"
                     "A",
                     16),
         "1 subtitle (written in windows-1252; read as UTF-16)"},
        {"declared frame rate", "{1}{1}23.976\r\n{10}{20}A\r\n",
         "1 subtitle (frame rate 23.976 declared; film frames taken as PAL frames (sped up))"},
        {"declared frame rate of another speed", "{1}{1}10\r\n{10}{20}A\r\n",
         "1 subtitle (frame rate 10 declared; frames placed by their time at 10 a second)"},
        {"another format", "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n",
         "1 subtitle (read as WebVTT; written in windows-1252)"},
        {"without text or frame", "{1}{2}A\r\n{3}{4}\r\n{0}{0}B\r\n",
         "1 subtitle (1 left out without text; 1 left out without a frame)"},
        {"a rate line with frames below the first subtitle's", "{1}{20}25\r\n{30}{40}A\r\n",
         "1 subtitle (frame rate 25 declared)"},
        {"lines whose frames are no numbers", "{fe}{de}A\r\n{1}{2}B\r\n{}{}C\r\n",
         "1 subtitle (2 frame-based lines without a frame number skipped)"},
        {"an end without its hours", "1\r\n01:00:01,000 --> :00:02,000\r\nA\r\n",
         "1 subtitle (1 end time without hours given the start's)"},
        {"a timing line without its start",
         "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n --> 00:00:03,000\r\nB\r\n",
         "2 subtitles (1 start moved after the previous end; 1 timing line without a start time "
         "started at the end before)"},
    };
    for (const Case& c : cases) {
        // The source is called movie.sub in all cases, even when it holds SubRip or WebVTT, so the
        // format has to be recognised by the content.
        WriteBytes(source, c.source);
        // The second option runs over the script written with the first, which is replaced without
        // a message.
        for (const char* option : {"-v", "--verbose"}) {
            const Outcome run = Convert({option, source, script});
            EXPECT_EQ(run.exitCode, ExitSuccess) << c.what;
            EXPECT_EQ(run.err, "quintara-convert: " + source + ": " + c.said + "\n") << c.what;
        }
        // None of these notes is a warning, so without -v the same job prints nothing.
        EXPECT_EQ(Convert({source, script}).err, "") << c.what;
    }
}

// Warnings come without -v too: subtitles that end before they start once their start is moved,
// with their script lines (the header takes 14), and a source without any subtitle.
TEST_F(CommandLineTest, StylesWriteTheCodesAndSayHowMany) {
    // The code {\an8} puts a subtitle at the top. The second entry has none, so the script must go
    // back to the bottom before it: that makes 2 alignment changes for 1 styled subtitle.
    WriteBytes(source, "{1}{2}{\\an8}<i>A</i>\r\n{3}{4}B\r\n");
    const Outcome run = Convert({"-v", "--styles", source, script});
    EXPECT_EQ(run.err, "quintara-convert: " + source +
                           ": 2 subtitles (1 subtitle styled; 2 alignment changes)\n");
    EXPECT_NE(ReadBytes(script).find("$VERTALIGN = Top\r\n00:00:00:01,00:00:00:02,^IA^I\r\n"
                                     "$VERTALIGN = Bottom\r\n"),
              std::string::npos);
}

TEST_F(CommandLineTest, WarnsOfWhatTheScriptWillShowWrongOrNotAtAll) {
    std::string twelve;
    for (int entry = 0; entry < 12; ++entry)
        twelve += "{20}{10}A\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {"{10}{20}A\r\n{40}{30}B\r\n{60}{50}C\r\n{70}{80}D\r\n",
         "subtitles that end before they start: 2 (script lines 16, 17)\n"},
        {twelve,
         "subtitles that end before they start: 12 (script lines 15, 16, 17, 18, 19, 20, 21, 22, "
         "23, 24 and 2 more)\n"},
        // shown together, or taken into time order: nothing ends before it starts
        {"{10}{20}A\r\n{10}{20}B\r\n{15}{15}C\r\n{30}{40}D\r\n", ""},
        {"{10}{20}A\r\n{5}{9}B\r\n", ""},
        {"", "no subtitles found\n"},
        {"{1}{1}25\r\n", "no subtitles found\n"},
        {"\r\n\r\n", "no subtitles found\n"},
        {"{10}{20}A\r\n{15}{25}B\r\n", ""},  // a start moved, still before its end
        {"{1}{2}<i>A</i>\r\n{3}{4}{y:i}B\r\n{5}{6}2<3\r\n", ""},  // formatting is no fault
        {"{1}{2}\r\n{3}{4}<i></i>\r\n", "no subtitles found\n"},  // entries without text
    };
    for (const auto& [bytes, warning] : cases) {
        WriteBytes(source, bytes);
        const Outcome run = Convert({source, script});
        // A warning does not change the exit code, not even when the script has no entries: an
        // empty source is converted, not refused.
        EXPECT_EQ(run.exitCode, ExitSuccess) << bytes;
        EXPECT_EQ(run.err, warning.empty() ? "" : "quintara-convert: " + source + ": " + warning)
            << bytes;
    }
}

TEST_F(CommandLineTest, EncodingWritesTheCodePageAndCountsWhatItLacks) {
    // The text is "été", the euro sign, a Japanese character and an emoji. Windows-1252 lacks the
    // last two; windows-932 holds the Japanese one and no code page holds the emoji, which is why
    // the message counts it apart.
    WriteBytes(source, "{1}{2}\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xE6\x97\xA5\xF0\x9F\x98\x80\r\n");
    Outcome run = Convert({"--encoding", "cp1252", "--font", "Fran\xC3\xA7ois", source, script});
    EXPECT_EQ(run.exitCode, ExitSuccess);
    EXPECT_EQ(run.err, "quintara-convert: " + source +
                           ": 2 characters have no place in windows-1252 and were written as "
                           "\"?\" (1 of them is in no Windows code page): --encoding "
                           "windows-932 holds them (see --list-encodings).\n");
    const std::string written = ReadBytes(script);
    // The header is written in the chosen code page as well: the two bytes of the ç in the font's
    // name become the single byte E7.
    EXPECT_NE(written.find("$FONTNAME = Fran\xE7ois\r\n"), std::string::npos);
    EXPECT_NE(written.find(",\xE9t\xE9 \x80 ??\r\n"), std::string::npos);

    // The page can be named as cp1252, windows-1252 in any case of letters, or 1252 alone, while a
    // name such as latin1 is refused as bad usage.
    run = Convert({"-v", "--encoding=WINDOWS-1252", source, script});
    EXPECT_NE(
        run.err.find(": 1 subtitle (2 characters written as \"?\"; written in windows-1252)\n"),
        std::string::npos);

    // One character alone, so that the wording in the singular is checked: "has", "was" and "holds
    // it".
    WriteBytes(source, "{1}{2}\xE6\x97\xA5\r\n");
    run = Convert({"--encoding", "1252", source, script});
    EXPECT_EQ(run.err, "quintara-convert: " + source +
                           ": 1 character has no place in windows-1252 and was written as "
                           "\"?\": --encoding windows-932 holds it (see --list-encodings).\n");
    // The page suggested above does hold the character, so taking the advice ends the warning.
    // Only the remark about the font may remain, and that depends on the machine.
    EXPECT_EQ(WithoutFontLetters(Convert({"--encoding", "932", source, script}).err), "");
    // the code page named is one that holds the most of them
    WriteBytes(source, "{1}{2}\xD0\x96\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C\r\n");  // Жизнь
    // Five Cyrillic letters, which windows-1251 holds.
    EXPECT_NE(Convert({"--encoding", "1252", source, script})
                  .err.find("--encoding windows-1251 holds them"),
              std::string::npos);

    // where no code page holds them, no other code page is offered
    WriteBytes(source, "{1}{2}\xF0\x9F\x98\x80 \xE1\x88\x80\r\n");  // an emoji, Ethiopic
    // The message ends after the "?" here: suggesting an --encoding would be of no use.
    EXPECT_EQ(Convert({source, script}).err,
              "quintara-convert: " + source +
                  ": 2 characters are in no Windows code page and were written as \"?\"\n");
}

// Without --encoding, a Unicode source, marked or not, is written in the authoring code page of
// the locale; keep keeps its bytes; auto:NAME prefers NAME where it holds the letters.
TEST_F(CommandLineTest, UnicodeSourcesAreWrittenInTheLocalesCodePage) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the ANSI code page, not a locale's";
#endif
    // The literal is split before the d because that letter is a hex digit and would be read as
    // part of the escape \xB3.
    const std::string lodz =
        "{1}{2}\xC5\x81\xC3\xB3"
        "d\xC5\xBA\r\n";
    SetLocale("pl_PL.UTF-8");
    // The text is "Łódź". Windows-1250, which the Polish locale gives, and windows-1257 both hold
    // it but give Ł and ź different bytes, so the result shows which page was taken. In the last
    // case the page named is preferred to the locale's.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "\xA3\xF3\x64\x9F"},
        {{"--encoding", "keep"},
         "\xC5\x81\xC3\xB3"
         "d\xC5\xBA"},
        {{"--encoding", "auto"}, "\xA3\xF3\x64\x9F"},
        {{"--encoding", "auto:windows-1257"}, "\xD9\xF3\x64\xEA"},
    };
    // The second round has no byte-order mark, so there the source must be recognised as UTF-8 by
    // its bytes alone.
    for (const std::string& mark : {std::string("\xEF\xBB\xBF"), std::string()}) {
        for (const auto& [options, text] : cases) {
            WriteBytes(source, mark + lodz);
            std::vector<std::string> arguments = options;
            arguments.insert(arguments.end(), {source, script});
            const Outcome run = Convert(arguments);
            EXPECT_EQ(run.exitCode, ExitSuccess);
            EXPECT_EQ(run.err, "");
            const std::string written = ReadBytes(script);
            // The text has no comma, so what follows the last one in the script is the text of its
            // only entry.
            EXPECT_EQ(written.substr(written.rfind(',') + 1), text + "\r\n");
        }
    }
    // The locale set above is still in force, and the list names both the page and the setting it
    // came from.
    EXPECT_NE(
        Convert({"--list-encodings"})
            .out.find("This machine's authoring code page: windows-1250 (LC_ALL=pl_PL.UTF-8)\n"),
        std::string::npos);
}

// Where the script's face has no letters for what its texts are written in, it is said, naming a
// face that has them (Liberation Sans and DejaVu Sans are installed with the project's packages).
TEST_F(CommandLineTest, AFaceWithoutTheScriptsLettersIsSaid) {
#ifdef _WIN32
    GTEST_SKIP() << "the faces installed differ";
#endif
    // Five letters, all of them in windows-1256, so the code page loses nothing and the warning
    // can only be about the font.
    WriteBytes(source, "{1}{2}\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\r\n");  // Arabic
    Outcome run = Convert({"--font", "Liberation Sans", "--encoding", "1256", source, script});
    EXPECT_NE(
        run.err.find("Liberation Sans has no letter for 5 characters of the script (such as "),
        std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("choose a face that has them, such as "), std::string::npos) << run.err;
    // The same text in a face that has the letters prints nothing, so the warning follows the face
    // and not the code page.
    EXPECT_EQ(Convert({"--font", "DejaVu Sans", "--encoding", "1256", source, script}).err, "");
    // Accented letters, a dash and an inverted exclamation mark: signs beyond ASCII that the face
    // does have must not be reported.
    WriteBytes(source, "{1}{2}Caf\xC3\xA9 \xE2\x80\x94 \xC2\xA1s\xC3\xAD!\r\n");
    EXPECT_EQ(Convert({"--font", "Liberation Sans", source, script}).err, "");
    // a face not installed is judged by the one that stands in for it, and said so
    WriteBytes(source, "{1}{2}\xE6\x97\xA5\r\n");  // a Japanese letter, which DejaVu Sans lacks
    run = Convert({"--font", "No Such Face Anywhere", "--encoding", "932", source, script});
    EXPECT_NE(run.err.find("No Such Face Anywhere is not installed here, and "), std::string::npos)
        << run.err;
}

// Where the locale's code page lacks the source's letters, the one that holds them is taken and
// named; --encoding NAME takes no other.
TEST_F(CommandLineTest, TheCodePageThatHoldsTheLettersIsTakenAndSaid) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows takes the ANSI code page, not a locale's";
#endif
    // The page for this locale holds neither the Korean text nor the note, so another has to be
    // found.
    SetLocale("en_US.UTF-8");
    WriteBytes(source, "{1}{2}\xEC\x95\x88\xEB\x85\x95 \xE2\x99\xAA\r\n");  // Korean, a note
    Outcome run = Convert({source, script});
    // The remark about the face is taken out before comparing, since it depends on the fonts of
    // the machine.
    EXPECT_EQ(WithoutFontLetters(run.err),
              "quintara-convert: " + source +
                  ": written in windows-949 (Korean), which holds its letters: open it "
                  "where the code page for non-Unicode programs is Korean\n");
    std::string written = ReadBytes(script);
    // Both syllables and the note take two bytes each in windows-949, and nothing was replaced by
    // "?".
    EXPECT_EQ(written.substr(written.rfind(',') + 1), "\xBE\xC8\xB3\xE7 \xA2\xDC\r\n");
    run = Convert({"--encoding", "windows-1252", source, script});
    EXPECT_EQ(run.err.find("written in windows-949"), std::string::npos);
    // With a page named there is no move to another: the two syllables and the note are the 3
    // characters lost.
    EXPECT_NE(run.err.find("3 characters have no place in windows-1252"), std::string::npos);
    // a music note is no letter: a Western text with one stays in the locale's code page
    WriteBytes(source, "{1}{2}caf\xC3\xA9 \xE2\x99\xAA\r\n");
    // Only the note is missing from the locale's page, which is no reason to leave it, so it is
    // written as "?" and the é keeps its single byte E9.
    run = Convert({source, script});
    EXPECT_NE(run.err.find("1 character has no place in windows-1252"), std::string::npos);
    written = ReadBytes(script);
    EXPECT_EQ(written.substr(written.rfind(',') + 1), "caf\xE9 ?\r\n");
    // Vietnamese: windows-1258 writes a tone it has no letter for as a combining mark
    WriteBytes(source, "{1}{2}Xin ch\xC3\xA0o ng\xC6\xB0\xE1\xBB\x9Di Vi\xE1\xBB\x87t\r\n");
    run = Convert({source, script});
    EXPECT_NE(run.err.find("written in windows-1258 (Vietnamese)"), std::string::npos) << run.err;
    written = ReadBytes(script);
    // The letter ờ becomes F5 CC, ơ with a combining grave, and ệ becomes EA F2, ê with a
    // combining dot below. The à has a byte of its own, E0, and is not taken apart.
    EXPECT_EQ(written.substr(written.rfind(',') + 1),
              "Xin ch\xE0o ng\xFD\xF5\xCCi Vi\xEA\xF2t\r\n");
}

TEST_F(CommandLineTest, ListEncodingsNamesEachCodePageWithItsLanguages) {
    const Outcome run = Convert({"--list-encodings"});
    EXPECT_EQ(run.exitCode, ExitSuccess);
    // The line end is part of the text looked for, so nothing may follow the language; the Central
    // European line below is matched only up to its first language.
    for (const char* line : {"windows-874   Thai\n", "windows-932   Japanese\n",
                             "windows-950   Traditional Chinese\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    EXPECT_NE(run.out.find("windows-1250  Central European: Polish"), std::string::npos);
}

// The formats come from the engine's list: each with its patterns, and each named in the help
// with the options it declares; a refused kind of file is not listed.
TEST_F(CommandLineTest, ListFormatsAndHelpNameEveryFormatRead) {
    const Outcome run = Convert({"--list-formats"});
    EXPECT_EQ(run.exitCode, ExitSuccess);
    // The patterns start two blanks after the longest name. The width is worked out from the
    // engine's list, so a new format with a longer name does not break the test.
    size_t column = 0;
    for (const FormatListing* format : ListedFormats())
        column = std::max(column, format->Name.size() + 2);
    // "SubRip" has 6 letters, hence column - 6 blanks. The position 0 asks that the list begin
    // with it and that MicroDVD come next.
    EXPECT_EQ(run.out.rfind("SubRip" + std::string(column - 6, ' ') + "*.srt\nMicroDVD", 0), 0u)
        << run.out;
    EXPECT_EQ(run.out.find("LRC"), std::string::npos) << run.out;
    std::string help = Convert({"--help"}).out;
    // The help is broken into lines, so a name of several words may have a line end inside it;
    // with blanks instead, it is found wherever the break falls.
    std::replace(help.begin(), help.end(), '\n', ' ');
    // Looks for the option together with its value, so an option that the help names without its
    // value fails too.
    for (const FormatOption* option : FormatOptions())
        EXPECT_NE(help.find("--" + std::string(option->Name) + " " + std::string(option->Value)),
                  std::string::npos)
            << option->Name;
    for (const FormatListing* format : ListedFormats()) {
        const std::string line = std::string(format->Name);
        // The line end after the patterns makes sure that the list adds nothing to those the
        // engine gives.
        EXPECT_NE(run.out.find(line + std::string(column - line.size(), ' ') +
                               std::string(format->Patterns) + "\n"),
                  std::string::npos)
            << line;
        EXPECT_NE(help.find(line), std::string::npos) << line;
    }
}

TEST_F(CommandLineTest, DoubleDashEndsTheOptions) {
    WriteBytes(folder / "-odd.sub", "{1}{2}A\r\n");
    const Outcome run = Convert({"--", folder / "-odd.sub", script});
    EXPECT_EQ(run.exitCode, ExitSuccess) << run.err;
}

// Names are UTF-8 (on Windows too, where they are handed to the system as UTF-16), so a name
// outside the machine's code page opens and is written.
TEST_F(CommandLineTest, AnyFileNameConverts) {
    // Polish, Japanese and a snowman in one name, which no single Windows code page holds. The
    // split before the d keeps that letter out of the hex escape.
    const std::string name =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE6\x98\xA0\xE7\x94\xBB \xE2\x98\x83";
    const std::filesystem::path unusual =
        std::filesystem::u8path(folder.Path().u8string() + "/" + name + ".srt");
    {
        // The block closes the file before the conversion reads it; without it the bytes could
        // still be in the stream's buffer.
        std::ofstream file(unusual, std::ios::binary);
        file << "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n";
    }
    const std::string unusualScript = folder.Path().u8string() + "/" + name + ".stl";
    const Outcome run = Convert({"--palette", unusual.u8string(), unusualScript});
    EXPECT_EQ(run.exitCode, ExitSuccess) << run.err;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(unusualScript)));
    // The palette's name is made from the script's, so it has to keep the same characters.
    EXPECT_TRUE(std::filesystem::exists(
        std::filesystem::u8path(folder.Path().u8string() + "/" + name + ".spf")));
}

TEST(BundledExamples, ConvertToTheCommittedScripts) {
    TempFolder folder;
    for (const char* name : {"movie.srt", "movie.sub"}) {
        const std::string examples = QUINTARA_EXAMPLES_DIR;
        // Both examples write to this path: the second run finds the script of the first and may
        // replace it without --force.
        const std::string script = folder / "out.stl";
        // ASSERT ends the test when a conversion fails; otherwise the comparison below could read
        // the script left by the example before.
        ASSERT_EQ(Convert({examples + "/" + name, script}).exitCode, ExitSuccess);
        // ".stl" is added to the full name, as in movie.srt.stl and movie.sub.stl, because the two
        // examples differ only in their extension.
        EXPECT_EQ(ReadBytes(script), ReadBytes(examples + "/" + name + ".stl")) << name;
    }
    const std::string examples = QUINTARA_EXAMPLES_DIR;
    const std::string script = folder / "as-written.stl";
    // The same source without its styles has a committed script of its own, so both ways of
    // writing it are held to exact bytes.
    ASSERT_EQ(Convert({"--no-styles", examples + "/movie.srt", script}).exitCode, ExitSuccess);
    EXPECT_EQ(ReadBytes(script), ReadBytes(examples + "/movie.srt.no-styles.stl"));
}

}  // namespace
}  // namespace quintara
