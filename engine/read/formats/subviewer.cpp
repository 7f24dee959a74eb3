// SubViewer 2: header lines in brackets ([INFORMATION], [TITLE]..., [END INFORMATION]) are
// skipped; each subtitle is a timing line "hh:mm:ss.cc,hh:mm:ss.cc" and its text lines up to an
// empty line, joined with "|"; "[br]" in a text is a line break too. YouTube's SBV is read by the
// same reader (formats/sbv.cpp).
#include "read/formats/subviewer.h"

#include <algorithm>

#include "read/line_by_line_reader.h"
#include "read/markup.h"
#include "read/subtitle_format.h"
#include "text/characters.h"
#include "text/text_lines.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

struct Timing {
    ClockTime Start, End;
    size_t Length;  // of the timing, from the line's start
};

// "00:00:01.00,00:00:04.00" at the line's start: two times with a comma between them, each with
// its fraction or none ("00:00:00,00:00:06.7000000"), a comma of a fraction told from the one
// between the times by the time that must follow it. A time holds one comma at most, so the one
// between them is the first or the second.
std::optional<Timing> ReadTiming(std::string_view line) {
    size_t comma = line.find(',');
    for (int tried = 0; tried < 2 && comma != std::string_view::npos;
         ++tried, comma = line.find(',', comma + 1)) {
        size_t at = 0;
        const std::optional<ClockTime> start = ReadClockTime(line.substr(0, comma), at);
        if (!start || at != comma) continue;
        at = comma + 1;
        if (const std::optional<ClockTime> end = ReadClockTime(line, at))
            return Timing{*start, *end, at};
    }
    return std::nullopt;
}

// A line of text: "[br]" is a line break; the borrowed markup is read.
void AppendSubViewerText(std::string_view line, FormattedText& text) {
    BorrowedMarkup markup(line);
    for (size_t at = 0; at < line.size();) {
        if (line.compare(at, 4, "[br]") == 0 || line.compare(at, 4, "[BR]") == 0) {
            text.LineBreak();
            at += 4;
        } else if (const size_t length = markup.Read(at, text)) {
            at += length;
        } else {
            text.Append(line[at++]);
        }
    }
}

class SubViewerReader : public LineByLineReader {
public:
    SubViewerReader(LineReader& lines, const ReadOptions& options)
        : LineByLineReader(lines, options) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        while (!lines_.AtEnd()) {
            const std::string_view line = lines_.ReadLine();
            const size_t first = SkipBlanks(line, 0);
            if (first == line.size() || line[first] == '[') continue;
            const auto timing = ReadTiming(line.substr(first));
            if (!timing) continue;
            ReadTextLines(lines_, text_, AppendSubViewerText);
            return Give(timing->Start, timing->End, entry);
        }
        return false;
    }
};

// "[INFORMATION]" as the first line that is not blank, or, without that header, a timing line
// "hh:mm:ss.cc,hh:mm:ss.cc" (two-digit hours, nothing after it) as the first line that is not in
// brackets.
bool IsSubViewer(std::string_view start) {
    if (TrimBlanks(FirstFilledLine(start)) == "[INFORMATION]") return true;
    return FirstTimingHourDigits(start) == 2;
}

}  // namespace

size_t FirstTimingHourDigits(std::string_view start) {
    TextLines lines(start);
    std::string_view line;
    while (lines.Next(line)) {
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed[0] == '[') continue;
        const std::optional<Timing> timing = ReadTiming(trimmed);
        if (!timing || !TrimBlanks(trimmed.substr(timing->Length)).empty()) return 0;
        return std::min(trimmed.find(':'), size_t{3});
    }
    return 0;
}

std::unique_ptr<EntryReader> MakeSubViewerReader(LineReader& lines, const ReadOptions& options) {
    return MakeReader<SubViewerReader>(lines, options);
}

extern const SubtitleFormat SubViewerFormat{
    {"SubViewer", "*.sub", {}}, /*NamedInReport=*/true, /*Unicode=*/false, IsSubViewer,
    MakeSubViewerReader,
};

}  // namespace quintara
