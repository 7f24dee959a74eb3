// One hand-written example of each format read beside the usual two, and of the timing lines tools
// write (tests/data/formats, where its README tells what each shows): told as its format by the
// probes in their order, and converted at PAL with the defaults and windows-1252 preferred, byte
// for byte the script checked by hand beside it.
// QUINTARA_UPDATE_EXPECTED=1 writes the scripts instead, to be checked by hand before they go in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
#include "read/format_registry.h"
#include "read/source_reader.h"
#include "test_files.h"

namespace quintara {
namespace {

const std::filesystem::path ExamplesFolder = QUINTARA_FORMAT_EXAMPLES_DIR;

TEST(FormatExamples, EachConvertsToTheScriptCheckedByHand) {
    const bool update = std::getenv("QUINTARA_UPDATE_EXPECTED") != nullptr;
    testing::TempFolder folder;
    size_t examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        ++examples;
        ConversionSettings settings;
        settings.SourcePath = entry.path().string();
        settings.ScriptPath = folder / "script.stl";
        settings.Encoding.Page = FindCodePage("1252");
        ConvertFile(settings);
        const std::filesystem::path expected =
            ExamplesFolder / "expected" / (entry.path().filename().string() + ".pal.stl");
        if (update) {
            std::ofstream(expected, std::ios::binary) << testing::ReadBytes(settings.ScriptPath);
            continue;
        }
        EXPECT_EQ(testing::ReadBytes(settings.ScriptPath), testing::ReadBytes(expected.string()))
            << entry.path().filename();
    }
    EXPECT_GT(examples, 0u) << "no examples at " << ExamplesFolder;
}

// The start of an example's name a format's examples have: its name in lower case up to the first
// character that is no letter or digit, and "_".
std::string ExamplePrefix(std::string_view name) {
    std::string prefix;
    for (char character : name) {
        if (!std::isalnum(static_cast<unsigned char>(character))) break;
        prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return prefix + "_";
}

// The probes run in the registry's order, and the first that takes a source decides: each
// example is taken by its own format's probe, and by none listed before it.
TEST(FormatExamples, EachIsTakenByItsOwnProbeAndNoneBefore) {
    size_t examples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ExamplesFolder)) {
        if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
        ++examples;
        const std::string name = entry.path().filename().string();
        SourceReader reader(entry.path().string(), ReadOptions{});
        const SubtitleFormat* told = reader.Format();
        reader.Close();
        ASSERT_NE(told, nullptr) << name;
        EXPECT_EQ(name.rfind(ExamplePrefix(told->Name), 0), 0u)
            << name << " is told as " << told->Name;
        EXPECT_EQ(told->Refusal, nullptr) << name;
    }
    EXPECT_GT(examples, 0u) << "no examples at " << ExamplesFolder;
}

}  // namespace
}  // namespace quintara
