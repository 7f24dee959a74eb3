// WebVTT: "WEBVTT" and a header up to the first empty line; NOTE, STYLE and REGION blocks are
// skipped; a cue is an optional identifier line, a timing line with "-->" (read like SubRip's,
// settings after the end time allowed) and text lines up to an empty line, joined with "|".
#include "characters.h"
#include "read/markup.h"
#include "read/subtitle_format.h"
#include "text_lines.h"
#include "time/timing_line.h"

namespace quintara {

namespace {

// "NOTE", "STYLE" or "REGION" alone or followed by a blank.
bool StartsSkippedBlock(std::string_view line) {
    for (std::string_view keyword : {"NOTE", "STYLE", "REGION"}) {
        if (line.substr(0, keyword.size()) != keyword) continue;
        if (line.size() == keyword.size() || IsBlank(line[keyword.size()])) return true;
    }
    return false;
}

class WebVttReader : public SingleEntryReader {
public:
    WebVttReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), frameRate_(options.FrameRate) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        if (!headerRead_) {
            SkipBlock(lines_);
            headerRead_ = true;
        }
        while (!lines_.AtEnd()) {
            std::string_view line = lines_.ReadLine();
            if (TrimBlanks(line).empty()) continue;
            if (StartsSkippedBlock(line)) {
                SkipBlock(lines_);
                continue;
            }
            if (line.find("-->") == std::string_view::npos) {  // the cue's identifier
                if (lines_.AtEnd()) return false;
                line = lines_.ReadLine();
                if (line.find("-->") == std::string_view::npos) {
                    if (!line.empty()) SkipBlock(lines_);
                    continue;
                }
            }
            ReadTimingLine(line, frameRate_, entry.Start, entry.End);
            ReadTextLines(lines_, text_, AppendWebVttText);
            TakeText(text_, entry);
            return true;
        }
        return false;
    }

private:
    LineReader& lines_;
    double frameRate_;
    bool headerRead_ = false;
    FormattedText text_;
};

// The first line that is not blank starts with "WEBVTT".
bool IsWebVtt(std::string_view start) {
    return FirstFilledLine(start).substr(0, 6) == "WEBVTT";
}

std::unique_ptr<EntryReader> MakeWebVttReader(LineReader& lines, const ReadOptions& options) {
    return std::make_unique<WebVttReader>(lines, options);
}

}  // namespace

extern const SubtitleFormat WebVttFormat{
    "WebVTT", "*.vtt", /*NamedInReport=*/true, /*Unicode=*/true, IsWebVtt, MakeWebVttReader,
};

}  // namespace quintara
