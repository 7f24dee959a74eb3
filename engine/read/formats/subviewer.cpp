// SubViewer 2: header lines in brackets ([INFORMATION], [TITLE]..., [END INFORMATION]) are
// skipped; each subtitle is a timing line "hh:mm:ss.cc,hh:mm:ss.cc" and its text lines up to an
// empty line, joined with "|"; "[br]" in a text is a line break too.
#include "characters.h"
#include "read/format_reader.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

class SubViewerReader : public FormatReader {
public:
    SubViewerReader(LineReader& lines, double frameRate) : lines_(lines), frameRate_(frameRate) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        while (!lines_.AtEnd()) {
            const std::string_view line = lines_.ReadLine();
            const size_t first = SkipBlanks(line, 0);
            if (first == line.size() || line[first] == '[') continue;
            if (!ReadTiming(line.substr(first), entry)) continue;
            ReadText();
            entry.Text = text_;
            return true;
        }
        return false;
    }

private:
    bool ReadTiming(std::string_view line, SubtitleEntry& entry) const {
        size_t at = 0;
        const std::optional<ClockTime> start = ReadClockTime(line, at);
        if (!start || at >= line.size() || line[at] != ',') return false;
        ++at;
        const std::optional<ClockTime> end = ReadClockTime(line, at);
        if (!end) return false;
        entry.Start = ClockTimeToFrames(*start, frameRate_);
        entry.End = ClockTimeToFrames(*end, frameRate_);
        return true;
    }

    // "[br]" in a line is a line break too.
    void ReadText() {
        ReadTextLines(lines_, text_, [](std::string_view line, std::string& text) {
            for (size_t at = 0; at < line.size();) {
                const bool lineBreak =
                    line.compare(at, 4, "[br]") == 0 || line.compare(at, 4, "[BR]") == 0;
                text += lineBreak ? '|' : line[at];
                at += lineBreak ? 4 : 1;
            }
        });
    }

    LineReader& lines_;
    double frameRate_;
    std::string text_;
};

}  // namespace

// SubViewer texts hold no formatting: there is nothing to keep.
std::unique_ptr<FormatReader> MakeSubViewerReader(LineReader& lines, double frameRate, bool) {
    return std::make_unique<SubViewerReader>(lines, frameRate);
}

}  // namespace quintara
