// Fuzz target: the whole conversion job on arbitrary source bytes at both rates. Checks that the
// script is well formed (CR LF line ends, two timecodes on every entry line, no more entries than
// source lines), that the same source gives the same bytes twice, and that the one-pass reading of
// the usual entries gives the entries that line-by-line reading gives; every format's reader is
// fed, with the defaults (styles, letters in the code page that holds them), with the texts as
// they stand (--no-styles --encoding keep) and in Big5 (--encoding windows-950, a source of 8 bits
// split into its double-byte characters).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "read/source_reader.h"
#include "script_invariants.h"
#include "test_files.h"
#include "time/timecode.h"

using namespace quintara;

static const testing::TempFolder& Folder() {
    static const testing::TempFolder folder;
    return folder;
}

enum class Texts { Defaults, AsTheyStand, Big5 };

// The script with the defaults, with the texts as they stand, or in Big5 (a source of 8 bits
// split into its characters); or the message of a refusal (a source that is no subtitle text).
static std::string Convert(TelevisionSystem system, Texts texts = Texts::Defaults) {
    ConversionSettings settings;
    if (texts == Texts::AsTheyStand) {
        settings.Styles = false;
        settings.Encoding.Rule = EncodingRule::Keep;
    } else if (texts == Texts::Big5) {
        settings.Encoding.Rule = EncodingRule::Every;
        settings.Encoding.Page = FindCodePage("windows-950");
    }
    settings.SourcePath = Folder() / "source";
    settings.ScriptPath = Folder() / "script.stl";
    settings.TvSystem = system;
    std::filesystem::remove(settings.ScriptPath);
    try {
        ConvertFile(settings);
    } catch (const RefusedSource& refusal) {
        return refusal.what();
    }
    return testing::ReadBytes(settings.ScriptPath);
}

// A first byte from 0xF0 to 0xF6 puts the start of another format before the rest, so that
// every reader is fed: WebVTT, ASS, SubViewer, MPL2, SubRip with a short arrow, SAMI and TTML.
static std::string Source(const uint8_t* data, size_t size) {
    static const char* const Starts[] = {
        "WEBVTT\n\n",
        "[Script Info]\n[Events]\nFormat: Layer, Start, End, Style, Text\n",
        "[INFORMATION]\n",
        "[0][1]",
        "1\n00:00:01,000 -> 0:02.5\n",
        "<SAMI><BODY><SYNC Start=1000><P Class=A>",
        ("<tt xmlns=\"http://www.w3.org/ns/ttml\"><head><styling><style xml:id=\"s\"/></styling>"
         "</head><body><div begin=\"1s\"><p begin=\"00:00:01.5\" end=\"2s\" style=\"s\">")};
    if (size > 0 && data[0] >= 0xF0 && data[0] < 0xF0 + std::size(Starts))
        return Starts[data[0] - 0xF0] +
               std::string(reinterpret_cast<const char*>(data) + 1, size - 1);
    return std::string(reinterpret_cast<const char*>(data), size);
}

static std::vector<std::tuple<int32_t, int32_t, std::string>> ReadEntries(double rate,
                                                                          bool lineByLine) {
    ReadOptions options;
    options.Time = Timeline(rate);
    options.LineByLine = lineByLine;
    SourceReader reader(Folder() / "source", options);
    std::vector<std::tuple<int32_t, int32_t, std::string>> entries;
    SubtitleEntry batch[5];
    while (const size_t count = reader.ReadEntries(batch, std::size(batch)))
        for (size_t index = 0; index < count; ++index)
            entries.emplace_back(batch[index].Start, batch[index].End,
                                 std::string(batch[index].Text));
    return entries;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string source = Source(data, size);
    testing::WriteBytes(Folder() / "source", source);
    const size_t sourceLines = testing::SourceLineBound(source);
    for (TelevisionSystem system : {TelevisionSystem::PAL, TelevisionSystem::NTSC}) {
        const std::string script = Convert(system);
        if (script.rfind("//TVSYSTEM", 0) != 0) continue;  // refused: no script to check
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
    // with --no-styles --encoding keep, and with --encoding windows-950
    for (const Texts texts : {Texts::AsTheyStand, Texts::Big5}) {
        const std::string script = Convert(TelevisionSystem::PAL, texts);
        if (script.rfind("//TVSYSTEM", 0) != 0) continue;
        const std::string problem = testing::ScriptProblem(script, sourceLines, true);
        if (!problem.empty()) {
            std::fprintf(stderr, "invariant broken with %s: %s\n",
                         texts == Texts::Big5 ? "Big5" : "texts as they stand", problem.c_str());
            std::abort();
        }
    }
    return 0;
}
