// Micro-benchmarks of the conversion's hot path: line reading, reading the entries of each kind of
// source, the lenient integer rule, SubRip time to frames, frames to timecode and writing an entry
// line.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <string>

#include "read/line_reader.h"
#include "read/source_reader.h"
#include "time/lenient_integer.h"
#include "time/timecode.h"
#include "write/script_writer.h"

namespace quintara {
namespace {

// The source, 100000 pairs of lines of 44 bytes or 4.4 MB, is built and written before the loop,
// so the timing covers opening the file and reading it, not making it.
void ReadLines(benchmark::State& state) {
    const std::string path = "/tmp/quintara-bench-lines.srt";
    std::string content;
    for (int i = 0; i < 100000; ++i)
        content += "00:00:01,000 --> 00:00:03,500\r\nHello world\r\n";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    for (auto _ : state) {
        // Opened anew in each iteration, since the inner loop reads the file to its end. The input
        // is declared before the reader that uses it, so it is destroyed after it.
        InputFile input(path);
        LineReader lines(input);
        while (!lines.AtEnd())
            benchmark::DoNotOptimize(lines.ReadLine());
    }
    // Total bytes over all iterations, from which the library reports a rate per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
    std::remove(path.c_str());
}
BENCHMARK(ReadLines);

// The entries of a source of each kind: SubRip with CR LF (0), with LF (1), in UTF-16 (2), and
// frame-based with CR LF (3); the bytes processed are the source's.
std::string SourceOfKind(int64_t kind) {
    std::string content;
    for (int i = 0; i < 50000; ++i) {
        // Only kind 1 has bare LF; UTF-16 and frame-based sources take CR LF as well.
        const std::string lineEnd = kind == 1 ? "\n" : "\r\n";
        // Index 2 gives {50}{100}: a subtitle starts every 25 frames and lasts 50, so each
        // overlaps the next. The SubRip blocks below differ only in their number and all share one
        // pair of times.
        if (kind == 3)
            content += "{" + std::to_string(25 * i) + "}{" + std::to_string(25 * i + 50) +
                       "}the night is dark|and full of subtitles" + lineEnd;
        else
            content += std::to_string(i + 1) + lineEnd + "00:01:02,345 --> 00:01:04,567" + lineEnd +
                       "the night is dark" + lineEnd + lineEnd;
    }
    if (kind != 2) return content;
    std::string wide = "\xFF\xFE";
    // The content is ASCII, so a zero byte after each character makes its UTF-16 LE code unit. The
    // braces build a string of two characters; a literal "\0" would append nothing.
    for (char byte : content)
        wide += std::string{byte, '\0'};
    return wide;
}

// The argument picks the kind for SourceOfKind. The UTF-16 source has twice the bytes of kind 0
// for the same entries, so compare those two by time as well as by bytes per second.
void ReadEntries(benchmark::State& state) {
    const std::string path = "/tmp/quintara-bench-entries";
    const std::string content = SourceOfKind(state.range(0));
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
    for (auto _ : state) {
        SourceReader reader(path, ReadOptions{});
        SubtitleEntry batch[64];
        // A count of 0 ends the loop, so count - 1 is a valid index whenever the body runs. The
        // same 64 entries are filled again by each call.
        while (const size_t count = reader.ReadEntries(batch, std::size(batch)))
            benchmark::DoNotOptimize(batch[count - 1].Text);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * content.size()));
    std::remove(path.c_str());
}
BENCHMARK(ReadEntries)->Arg(0)->Arg(1)->Arg(2)->Arg(3);

void LenientIntegerRule(benchmark::State& state) {
    const std::string_view fields[] = {"12345", " 42", "$1F", "-17", "99x"};
    for (auto _ : state)
        for (std::string_view field : fields)
            benchmark::DoNotOptimize(LenientInteger(field));
    // The 5 is the number of fields above; change both together.
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(LenientIntegerRule);

void SubRipTimeToFrames(benchmark::State& state) {
    // Argument 0 measures the PAL rate and 1 the NTSC rate.
    const double rate = state.range(0) ? NtscFrameRate : PalFrameRate;
    for (auto _ : state)
        benchmark::DoNotOptimize(SrtTimeToFrames("01:23:45,678", rate));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SubRipTimeToFrames)->Arg(0)->Arg(1);

void FrameToTimecode(benchmark::State& state) {
    const double rate = state.range(0) ? NtscFrameRate : PalFrameRate;
    char text[MaxTimecodeLength];
    int32_t frame = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FramesToTimecode(frame, rate, text));
        // Gives each call another frame: 0, 7919, 15838 and so on. The mask keeps it within 0 to
        // 67108863, so the addition cannot overflow however many iterations run.
        frame = (frame + 7919) & 0x3FFFFFF;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FrameToTimecode)->Arg(0)->Arg(1);

void WriteEntryLine(benchmark::State& state) {
    ConversionSettings settings;
    // The null device takes the output, so disk speed stays out of the measurement.
    settings.ScriptPath = "/dev/null";
    ScriptWriter script(settings, FileIdentity{}, ScriptText{});
    const std::string text = "Hello world|Second line";
    int32_t frame = 1000;
    for (auto _ : state) {
        script.WriteEntry(frame, frame + 50, text, nullptr);
        frame += 60;
    }
    // Closed after the loop, outside the timed part.
    script.Close();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(WriteEntryLine);

}  // namespace
}  // namespace quintara

// Defines the program's main, so it must stand outside the namespaces.
BENCHMARK_MAIN();
