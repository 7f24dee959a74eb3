// Fuzz target: the whole conversion job on arbitrary source bytes at both rates. Checks that the
// script is well formed (CR LF line ends, two timecodes on every entry line, no more entries than
// source lines), that the same source gives the same bytes twice, and that the one-pass reading of
// the usual entries gives the entries that line-by-line reading gives.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "convert_file.h"
#include "script_invariants.h"
#include "source_reader.h"
#include "test_files.h"
#include "timecode.h"

using namespace quintara;

static const testing::TempFolder& Folder() {
    static const testing::TempFolder folder;
    return folder;
}

static std::string Convert(TelevisionSystem system) {
    ConversionSettings settings;
    settings.SourcePath = Folder() / "source";
    settings.ScriptPath = Folder() / "script.stl";
    settings.TvSystem = system;
    ConvertFile(settings);
    return testing::ReadBytes(settings.ScriptPath);
}

static std::vector<std::tuple<int32_t, int32_t, std::string>> ReadEntries(double rate,
                                                                          bool lineByLine) {
    SourceReader reader(Folder() / "source", rate, lineByLine);
    std::vector<std::tuple<int32_t, int32_t, std::string>> entries;
    SubtitleEntry batch[5];
    while (const size_t count = reader.ReadEntries(batch, std::size(batch)))
        for (size_t index = 0; index < count; ++index)
            entries.emplace_back(batch[index].Start, batch[index].End,
                                 std::string(batch[index].Text));
    return entries;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source(reinterpret_cast<const char*>(data), size);
    testing::WriteBytes(Folder() / "source", source);
    const size_t sourceLines = testing::SourceLineBound(source);
    for (TelevisionSystem system : {TelevisionSystem::PAL, TelevisionSystem::NTSC}) {
        const std::string script = Convert(system);
        const std::string problem =
            testing::ScriptProblem(script, sourceLines, system == TelevisionSystem::PAL);
        if (!problem.empty()) {
            std::fprintf(stderr, "invariant broken: %s\n", problem.c_str());
            std::abort();
        }
        if (Convert(system) != script) {
            std::fputs("the same source gave different scripts\n", stderr);
            std::abort();
        }
        const double rate = system == TelevisionSystem::PAL ? PalFrameRate : NtscFrameRate;
        if (ReadEntries(rate, false) != ReadEntries(rate, true)) {
            std::fputs("one-pass and line-by-line reading gave different entries\n", stderr);
            std::abort();
        }
    }
    return 0;
}
