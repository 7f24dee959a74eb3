// ASS and SSA scripts: in the [Events] section, the "Format:" line names the fields, and each
// "Dialogue:" line gives its Start and End (h:mm:ss.cc) and its Text, everything after the field
// before it, commas included; "Comment:" lines are no subtitles. Scripts list their events in any
// order, so all of them are read first and handed out by start time (stable).
#include <algorithm>
#include <vector>

#include "characters.h"
#include "read/markup.h"
#include "read/subtitle_format.h"
#include "read/text_lines.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

// The text after "Keyword:" at the line's start, or nothing.
std::optional<std::string_view> After(std::string_view line, std::string_view keyword) {
    if (line.size() <= keyword.size() || !StartsWithLetters(line, keyword) ||
        line[keyword.size()] != ':')
        return std::nullopt;
    return line.substr(keyword.size() + 1);
}

struct Event {
    int32_t Start, End;
    FormattedText Text;
};

class AssReader : public SingleEntryReader {
public:
    AssReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), frameRate_(options.FrameRate) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        if (!read_) ReadEvents();
        if (next_ == events_.size()) return false;
        const Event& event = events_[next_++];
        entry.Start = event.Start;
        entry.End = event.End;
        TakeText(event.Text, entry);
        return true;
    }

private:
    void ReadEvents() {
        read_ = true;
        bool inEvents = false;
        while (!lines_.AtEnd()) {
            const std::string_view line = TrimBlanks(lines_.ReadLine());
            if (!line.empty() && line[0] == '[') {
                inEvents = SameLetters(line, "[Events]");
                continue;
            }
            if (!inEvents) continue;
            if (const auto format = After(line, "Format"))
                ReadFormat(*format);
            else if (const auto dialogue = After(line, "Dialogue"))
                ReadDialogue(*dialogue);
        }
        std::stable_sort(events_.begin(), events_.end(),
                         [](const Event& a, const Event& b) { return a.Start < b.Start; });
    }

    void ReadFormat(std::string_view fields) {
        fieldCount_ = 0;
        for (size_t at = 0; at <= fields.size(); ++fieldCount_) {
            size_t comma = fields.find(',', at);
            if (comma == std::string_view::npos) comma = fields.size();
            const std::string_view name = TrimBlanks(fields.substr(at, comma - at));
            if (SameLetters(name, "Start")) startField_ = fieldCount_;
            if (SameLetters(name, "End")) endField_ = fieldCount_;
            at = comma + 1;
        }
    }

    void ReadDialogue(std::string_view values) {
        Event event{0, 0, {}};
        bool hasStart = false, hasEnd = false;
        size_t at = 0;
        for (size_t field = 0; field + 1 < fieldCount_; ++field) {
            const size_t comma = values.find(',', at);
            if (comma == std::string_view::npos) return;  // too few fields: no event
            const std::string_view value = TrimBlanks(values.substr(at, comma - at));
            if (field == startField_) hasStart = ReadTime(value, event.Start);
            if (field == endField_) hasEnd = ReadTime(value, event.End);
            at = comma + 1;
        }
        if (!hasStart || !hasEnd) return;
        AppendAssText(values.substr(at), event.Text);
        events_.push_back(std::move(event));
    }

    bool ReadTime(std::string_view value, int32_t& frames) const {
        size_t at = 0;
        const std::optional<ClockTime> time = ReadClockTime(value, at);
        if (!time) return false;
        frames = ClockTimeToFrames(*time, frameRate_);
        return true;
    }

    LineReader& lines_;
    double frameRate_;
    bool read_ = false;
    // the usual fields: Layer (or Marked), Start, End, Style, Name, MarginL, MarginR, MarginV,
    // Effect, Text
    size_t fieldCount_ = 10;
    size_t startField_ = 1;
    size_t endField_ = 2;
    std::vector<Event> events_;
    size_t next_ = 0;
};

// The first line that is not blank is "[Script Info]".
bool IsAss(std::string_view start) {
    return TrimBlanks(FirstFilledLine(start)) == "[Script Info]";
}

std::unique_ptr<EntryReader> MakeAssReader(LineReader& lines, const ReadOptions& options) {
    return std::make_unique<AssReader>(lines, options);
}

}  // namespace

extern const SubtitleFormat AssFormat{"ASS/SSA", "*.ass;*.ssa", true, IsAss, MakeAssReader};

}  // namespace quintara
