// WebVTT: "WEBVTT" and a header up to the first empty line; NOTE, STYLE and REGION blocks are
// skipped; a cue is an optional identifier line, a timing line with "-->" (read like SubRip's,
// settings after the end time allowed) and text lines up to an empty line, joined with "|".
#include "characters.h"
#include "read/format_reader.h"
#include "read/markup.h"
#include "time/timing_line.h"

namespace quintara {

namespace {

// "NOTE", "STYLE" or "REGION" alone or followed by a blank.
bool StartsSkippedBlock(std::string_view line) {
    for (std::string_view keyword : {"NOTE", "STYLE", "REGION"}) {
        if (line.substr(0, keyword.size()) != keyword) continue;
        if (line.size() == keyword.size() || line[keyword.size()] == ' ' ||
            line[keyword.size()] == '\t')
            return true;
    }
    return false;
}

class WebVttReader : public FormatReader {
public:
    WebVttReader(LineReader& lines, double frameRate, bool keepStyles)
        : lines_(lines), frameRate_(frameRate), keepStyles_(keepStyles) {}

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
            ReadText();
            entry.Text = text_;
            return true;
        }
        return false;
    }

private:
    void ReadText() {
        ReadTextLines(lines_, text_, [this](std::string_view line, std::string& text) {
            AppendWebVttText(line, text, keepStyles_);
        });
    }

    LineReader& lines_;
    double frameRate_;
    bool keepStyles_;  // formatting kept for the script's codes
    bool headerRead_ = false;
    std::string text_;
};

}  // namespace

std::unique_ptr<FormatReader> MakeWebVttReader(LineReader& lines, double frameRate,
                                               bool keepStyles) {
    return std::make_unique<WebVttReader>(lines, frameRate, keepStyles);
}

}  // namespace quintara
