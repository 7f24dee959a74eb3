// Which code page a Unicode source's script is written in: the authoring page where it holds every
// letter; else the page leaving the fewest letters unwritten, counted as often as they stand; the
// authoring page wins a tie, then the table's order. Checked through whole jobs: the page chosen,
// and how many characters the script writes as "?".
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
#include "test_files.h"

namespace quintara {
namespace {

std::string Repeated(const std::string& text, int times) {
    std::string repeated;
    for (int count = 0; count < times; ++count)
        repeated += text;
    return repeated;
}

TEST(CodePageChoice, FewestLettersUnwrittenAuthoringPageFirst) {
    const std::string dz = "\xC7\x85";  // U+01C5, a Latin letter no Windows code page holds
    const std::string hebrew = "\xD7\x90\xD7\x91\xD7\x92";
    const std::string cyrillic = "\xD0\xB6\xD0\xB8\xD0\xB7\xD0\xBD\xD1\x8C";  // five letters
    const std::string thai = "\xE0\xB8\x81\xE0\xB8\x82\xE0\xB8\x84";          // three letters
    struct Case {
        const char* what;
        const char* locale;
        std::string text;
        const char* page;
        size_t questioned;  // characters written as "?"
    };
    const Case cases[] = {
        {"the authoring page holds every letter", "de_DE.UTF-8", "\xC3\xA4\xC3\xB6\xC3\xBC",
         "windows-1252", 0},
        {"a letter no page holds: the authoring page wins the tie", "fr_FR.UTF-8",
         "caf\xC3\xA9 " + dz, "windows-1252", 1},
        {"Cyrillic with three Hebrew letters: the authoring page wins the tie", "ru_RU.UTF-8",
         cyrillic + " " + hebrew, "windows-1251", 3},
        {"Polish: of two pages that hold it, the first in the table's order", "C",
         "\xC5\x82\xC4\x85\xC5\x9B\xC4\x87", "windows-1250", 0},
        {"a letter repeated counts as often as it stands", "C",
         Repeated("\xD7\x90", 20) + " " + thai, "windows-1255", 3},
        {"the same, the other way round", "C", "\xD7\x90\xD7\x91\xD7\x92 " + Repeated(thai, 7),
         "windows-874", 3},
        {"a symbol decides nothing", "C", "caf\xC3\xA9 \xE2\x99\xAA", "windows-1252", 1},
        {"Greek in a Western locale", "C", "\xCE\xB1\xCE\xB2\xCE\xB3 \xCE\xB1", "windows-1253", 0},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        testing::WriteBytes(folder / "movie.srt",
                            "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + c.text + "\r\n");
        ConversionSettings settings;
        settings.SourcePath = folder / "movie.srt";
        settings.ScriptPath = folder / "movie.stl";
        settings.Encoding.Page = &CodePageOfLocale(c.locale);  // as the locale makes it
        const ConversionReport report = ConvertFile(settings);
        ASSERT_NE(report.ScriptCodePage, nullptr) << c.what;
        EXPECT_EQ(report.ScriptCodePage->Name, c.page) << c.what;
        EXPECT_EQ(report.Unmappable, c.questioned) << c.what;
        const std::string script = testing::ReadBytes(settings.ScriptPath);
        const std::string line = script.substr(script.rfind(',') + 1);
        EXPECT_EQ(static_cast<size_t>(std::count(line.begin(), line.end(), '?')), c.questioned)
            << c.what;
    }
}

}  // namespace
}  // namespace quintara
