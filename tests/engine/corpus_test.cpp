// Every real-world source of the shared corpus (films in cp1250, cp1252 and UTF-8 with and without
// BOM, CR-only and LF-only files, UTF-16, tags, broken timings, MicroDVD style codes) converted at
// both rates with the defaults and with the sources' texts as they stand: no failure, a
// well-formed script with one subtitle at a time (in time order, none overlapping, none empty,
// none ending before it starts unless the source's own entry does), the same bytes twice; and
// hand-checked goldens for a few of them.
#include <gtest/gtest.h>

#include <filesystem>

#include "quintara/convert_file.h"
#include "read/source_reader.h"
#include "script_invariants.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

const std::filesystem::path CorpusFolder = QUINTARA_CORPUS_DIR;
const std::filesystem::path GoldenFolder = QUINTARA_GOLDEN_DIR;

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* kind : {"srt", "sub"}) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(CorpusFolder / kind, missing))
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The texts as they stand (--no-styles --encoding keep), as the goldens hold them, or as the
// defaults write them.
enum class Texts { AsTheyStand, Default };

std::string Convert(const std::filesystem::path& source, TelevisionSystem system,
                    const TempFolder& folder, Texts texts = Texts::AsTheyStand) {
    ConversionSettings settings;
    settings.SourcePath = source.string();
    settings.ScriptPath = folder / "script.stl";
    settings.TvSystem = system;
    if (texts == Texts::AsTheyStand) {
        settings.Encoding.Rule = EncodingRule::Keep;
        settings.Styles = false;
    }
    ConvertFile(settings);
    return ReadBytes(settings.ScriptPath);
}

// How many of a source's entries, as its reader gives them, end before they start.
size_t EntriesEndingBeforeTheyStart(const std::filesystem::path& source, double rate) {
    ReadOptions options;
    options.Time = Timeline(rate);
    SourceReader reader(source.string(), options);
    size_t reversed = 0;
    SubtitleEntry entries[64];
    while (const size_t count = reader.ReadEntries(entries, 64))
        for (size_t index = 0; index < count; ++index)
            reversed += entries[index].End < entries[index].Start;
    reader.Close();
    return reversed;
}

TEST(Corpus, EverySourceConvertsToAWellFormedScriptAtBothRates) {
    const auto files = CorpusFiles();
    ASSERT_FALSE(files.empty()) << "no corpus at " << CorpusFolder;
    TempFolder folder;
    for (const auto& source : files) {
        const std::string bytes = ReadBytes(source.string());
        for (TelevisionSystem system : {TelevisionSystem::PAL, TelevisionSystem::NTSC}) {
            const size_t reversed = EntriesEndingBeforeTheyStart(source, FrameRateOf(system));
            for (Texts texts : {Texts::AsTheyStand, Texts::Default}) {
                const bool pal = system == TelevisionSystem::PAL;
                const std::string script = Convert(source, system, folder, texts);
                EXPECT_EQ(testing::ScriptProblem(script, testing::SourceLineBound(bytes), pal), "")
                    << source.filename() << (pal ? " PAL" : " NTSC");
                EXPECT_EQ(testing::EntryOrderProblem(script, reversed), "")
                    << source.filename() << (pal ? " PAL" : " NTSC");
                EXPECT_EQ(Convert(source, system, folder, texts), script) << source.filename();
            }
        }
    }
}

TEST(Corpus, HandCheckedScripts) {
    ASSERT_FALSE(CorpusFiles().empty()) << "no corpus at " << CorpusFolder;
    TempFolder folder;
    for (const auto& golden : std::filesystem::directory_iterator(GoldenFolder)) {
        // NAME.pal.stl or NAME.ntsc.stl
        const std::filesystem::path name = golden.path().stem();
        const bool pal = name.extension() == ".pal";
        const std::string source = name.stem().string();
        const auto kind = source.substr(source.rfind('.') + 1);
        const std::string script =
            Convert(CorpusFolder / kind / source,
                    pal ? TelevisionSystem::PAL : TelevisionSystem::NTSC, folder);
        EXPECT_EQ(script, ReadBytes(golden.path().string())) << golden.path().filename();
    }
}

}  // namespace
}  // namespace quintara
