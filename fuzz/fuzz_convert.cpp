// Fuzz target: the whole conversion job on arbitrary source bytes at both rates. Checks that the
// script is well formed (CR LF line ends, two timecodes on every entry line, no more entries than
// source lines) and that the same source gives the same bytes twice.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "convertfile.h"
#include "script_invariants.h"
#include "test_files.h"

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
    convertfile(settings);
    return testing::ReadBytes(settings.ScriptPath);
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
    }
    return 0;
}
