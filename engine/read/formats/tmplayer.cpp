// TMPlayer: one subtitle a line, "hh:mm:ss:text" (or "hh:mm:ss=text", one-digit hours too), "|"
// between the text's lines. The format gives no end: a subtitle lasts until the next one starts
// (the frame before it), and at most MaxDuration; a line without text only ends the one before it.
#include <utility>

#include "read/line_by_line_reader.h"
#include "read/markup.h"
#include "read/subtitle_format.h"
#include "text/characters.h"
#include "text/text_lines.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

constexpr uint32_t MaxDurationSeconds = 5;

// "0:01:02:" or "00:01:02=" at the line's start: the time, and where the text starts.
std::optional<std::pair<ClockTime, size_t>> ReadLineStart(std::string_view line) {
    uint32_t fields[3] = {};
    size_t at = 0;
    for (size_t field = 0; field < 3; ++field) {
        const size_t first = at;
        while (at < line.size() && IsDigit(line[at]) && at - first < 2)
            fields[field] = fields[field] * 10 + static_cast<uint32_t>(line[at++] - '0');
        // hours of one or two digits, minutes and seconds of two
        if (at == first || (field > 0 && at - first != 2)) return std::nullopt;
        const bool last = field == 2;
        if (at >= line.size() || (line[at] != ':' && !(last && line[at] == '=')))
            return std::nullopt;
        ++at;
    }
    ClockTime time;
    time.Hours = fields[0];
    time.Minutes = fields[1];
    time.Seconds = fields[2];
    return std::make_pair(time, at);
}

class TmPlayerReader : public LineByLineReader {
public:
    TmPlayerReader(LineReader& lines, const ReadOptions& options)
        : LineByLineReader(lines, options) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        if (!started_) {
            started_ = true;
            hasNext_ = ReadLine(next_, nextText_);
        }
        while (hasNext_) {
            std::swap(text_, nextText_);
            const ClockTime start = next_;
            const bool empty = text_.Text().empty();
            hasNext_ = ReadLine(next_, nextText_);
            if (empty) continue;  // it only ended the subtitle before it
            ClockTime end = start;
            end.Seconds += MaxDurationSeconds;
            const bool nextEnds = hasNext_ && Seconds(next_) < Seconds(end);
            if (nextEnds) end = next_;
            // a line without text is an end of its own; one with text starts the next subtitle
            entry.EndsAtNextStart = nextEnds && !nextText_.Text().empty();
            return Give(start, end, entry);
        }
        return false;
    }

private:
    static uint64_t Seconds(const ClockTime& time) {
        return uint64_t{time.Hours} * 3600 + uint64_t{time.Minutes} * 60 + time.Seconds;
    }

    // The next line of the form, its time and text; false at the end.
    bool ReadLine(ClockTime& time, FormattedText& text) {
        while (!lines_.AtEnd()) {
            const std::string_view line = TrimBlanks(lines_.ReadLine());
            const auto start = ReadLineStart(line);
            if (!start) continue;
            time = start->first;
            text.Clear();
            AppendMarkedUpText(line.substr(start->second), text);
            return true;
        }
        return false;
    }

    bool started_ = false;
    bool hasNext_ = false;
    ClockTime next_;
    FormattedText nextText_;
};

// The first line that is not blank starts with "h:mm:ss:" or "hh:mm:ss=".
bool IsTmPlayer(std::string_view start) {
    return ReadLineStart(TrimBlanks(FirstFilledLine(start))).has_value();
}

bool IsTmPlayerLine(std::string_view line) {
    return ReadLineStart(line).has_value();
}

}  // namespace

extern const SubtitleFormat TmPlayerFormat{
    {"TMPlayer", "*.txt", {}},  /*NamedInReport=*/true, /*Unicode=*/false, IsTmPlayer,
    MakeReader<TmPlayerReader>, /*Refusal=*/nullptr,    IsTmPlayerLine,
};

}  // namespace quintara
