// One hand-written example of each format read beside the usual two, and of the timing lines tools
// write (tests/data/formats, where its README tells what each shows), converted at PAL with the
// defaults and windows-1252 preferred: byte for byte the script checked by hand beside it.
// QUINTARA_UPDATE_EXPECTED=1 writes the scripts instead, to be checked by hand before they go in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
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
        settings.ScriptCodePage = FindCodePage("1252");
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

}  // namespace
}  // namespace quintara
