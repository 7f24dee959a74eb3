// DVDMaestro scripts as sources (ours, or another editor's): "//" notes, "$" settings in any case
// ("$FontName = Arial", "$VertAlign=Top"), and one subtitle a line, "HH:MM:SS:FF,HH:MM:SS:FF,text"
// with or without blanks around the commas, "|" between the text's lines and its "^I" "^B" "^U"
// codes, kept as they stand. Its timecodes count frames at its //TVSYSTEM (the disc's where it
// names none): at the disc's own they are taken as written, at the other system's placed by their
// time. Its header gives way to the job's settings; a "$HorzAlign" or "$VertAlign" among the
// subtitles places those after it where they differ from the script's own header.
#include <optional>
#include <string>

#include "read/subtitle_format.h"
#include "text/characters.h"
#include "text/text_lines.h"

namespace quintara {

namespace {

constexpr ExactRate PalRate{25, 1};
constexpr ExactRate NtscRate{2997, 100};  // the rate the script's timecodes count at

// A run of digits at `at` of at most `most` digits (at least one); at moves past it.
std::optional<int64_t> ReadDigits(std::string_view text, size_t& at, size_t most) {
    const size_t first = at;
    int64_t value = 0;
    while (at < text.size() && IsDigit(text[at]) && at - first < most)
        value = value * 10 + (text[at++] - '0');
    if (at == first || (at < text.size() && IsDigit(text[at]))) return std::nullopt;
    return value;
}

// "HH:MM:SS:FF" at `at` (hours of one to nine digits): its seconds and frames.
struct Timecode {
    int64_t Seconds = 0, Frames = 0;
};
std::optional<Timecode> ReadTimecode(std::string_view text, size_t& at) {
    const std::optional<int64_t> hours = ReadDigits(text, at, 9);
    int64_t fields[3] = {};
    for (int64_t& field : fields) {
        if (!hours || at >= text.size() || text[at] != ':') return std::nullopt;
        const std::optional<int64_t> value = ReadDigits(text, ++at, 2);
        if (!value) return std::nullopt;
        field = *value;
    }
    return Timecode{(*hours * 60 + fields[0]) * 60 + fields[1], fields[2]};
}

// Past blanks and one comma; false where there is no comma.
bool SkipComma(std::string_view text, size_t& at) {
    at = SkipBlanks(text, at);
    if (at >= text.size() || text[at] != ',') return false;
    at = SkipBlanks(text, at + 1);
    return true;
}

// A subtitle's line: its two timecodes and where its text starts.
struct TimecodeLine {
    Timecode Start, End;
    size_t TextAt = 0;
};
std::optional<TimecodeLine> ReadTimecodeLine(std::string_view line) {
    TimecodeLine read;
    size_t at = SkipBlanks(line, 0);
    const std::optional<Timecode> start = ReadTimecode(line, at);
    if (!start || !SkipComma(line, at)) return std::nullopt;
    const std::optional<Timecode> end = ReadTimecode(line, at);
    if (!end) return std::nullopt;
    read.Start = *start;
    read.End = *end;
    read.TextAt = SkipComma(line, at) ? at : line.size();
    return read;
}

// A command line, "$NAME = value" or "//NAME = value": its name and value, blanks trimmed.
struct Command {
    std::string_view Name, Value;
};
std::optional<Command> ReadCommand(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Command{TrimBlanks(line.substr(0, equals)), TrimBlanks(line.substr(equals + 1))};
}

bool IsNoteOrCommand(std::string_view line) {
    return line.empty() || line[0] == '$' || line.substr(0, 2) == "//";
}

// The keypad column (0 left, 1 centre, 2 right) or row (0 bottom, 1 centre, 2 top) a value names.
std::optional<int> ColumnNamed(std::string_view value) {
    if (SameLetters(value, "left")) return 0;
    if (SameLetters(value, "center") || SameLetters(value, "centre")) return 1;
    if (SameLetters(value, "right")) return 2;
    return std::nullopt;
}
std::optional<int> RowNamed(std::string_view value) {
    if (SameLetters(value, "bottom")) return 0;
    if (SameLetters(value, "center") || SameLetters(value, "centre")) return 1;
    if (SameLetters(value, "top")) return 2;
    return std::nullopt;
}

class DvdMaestroScriptReader : public SingleEntryReader {
public:
    DvdMaestroScriptReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), time_(options.Time), ntsc_(time_.DiscRate() == NtscFrameRate) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        while (!lines_.AtEnd()) {
            const std::string_view line = TrimBlanks(lines_.ReadLine());
            if (IsNoteOrCommand(line)) {
                if (!line.empty()) TakeCommand(line);
                continue;
            }
            const std::optional<TimecodeLine> read = ReadTimecodeLine(line);
            if (!read) {
                ++linesSkipped_;
                continue;
            }
            inBody_ = true;
            entry.Start = Frames(read->Start);
            entry.End = Frames(read->End);
            text_.Clear();
            text_.Append(line.substr(read->TextAt));
            if (const KeypadAlignment place = Place()) text_.SetAlignment(place);
            TakeText(text_, entry);
            return true;
        }
        return false;
    }

    void AddToReport(ConversionReport& report) const override {
        if (otherSystem_)
            report.SourceNotes.push_back(std::string(ntsc_ ? "NTSC" : "PAL") +
                                         " timecodes placed on the disc's frames by their time");
        if (linesSkipped_)
            report.SourceRepairs.push_back(Counted(linesSkipped_, "line", "lines") +
                                           " without timecodes skipped");
    }

private:
    void TakeCommand(std::string_view line) {
        const std::optional<Command> command =
            ReadCommand(line[0] == '$' ? line.substr(1) : line.substr(2));
        if (!command) return;
        if (SameLetters(command->Name, "tvsystem") && !inBody_) {
            ntsc_ = SameLetters(command->Value, "ntsc");
            otherSystem_ = ntsc_ != (time_.DiscRate() == NtscFrameRate);
        } else if (SameLetters(command->Name, "horzalign")) {
            TakePlace(ColumnNamed(command->Value), column_, headerColumn_);
        } else if (SameLetters(command->Name, "vertalign")) {
            TakePlace(RowNamed(command->Value), row_, headerRow_);
        }
    }

    void TakePlace(std::optional<int> named, int& now, int& header) const {
        if (!named) return;
        now = *named;
        if (!inBody_) header = *named;
    }

    // The place the subtitles now take where it is not the script's own header's; 0 otherwise.
    KeypadAlignment Place() const {
        if (column_ == headerColumn_ && row_ == headerRow_) return 0;
        return row_ * 3 + column_ + 1;
    }

    // A timecode's frame at the script's system: at NTSC's 29.97, the frames written before a
    // second's are those that passed since the first frame at or after its start.
    int32_t Frames(const Timecode& timecode) const {
        const int64_t frame = ntsc_ ? (timecode.Seconds * 2997 + 99) / 100 + timecode.Frames
                                    : timecode.Seconds * 25 + timecode.Frames;
        if (otherSystem_) return time_.FramesAt(frame, ntsc_ ? NtscRate : PalRate);
        constexpr int64_t most = 0x7FFFFFFF;
        return time_.FramesAsWritten(static_cast<int32_t>(frame < most ? frame : most));
    }

    LineReader& lines_;
    Timeline time_;
    FormattedText text_;
    bool ntsc_;  // the script's system: NTSC's 29.97 frames a second, or PAL's 25
    bool otherSystem_ = false;
    bool inBody_ = false;
    int column_ = 1, row_ = 0;              // the place in force: centre, bottom
    int headerColumn_ = 1, headerRow_ = 0;  // the script's own header's
    size_t linesSkipped_ = 0;
};

// The first line that is no note, setting or blank is a subtitle's line.
bool IsDvdMaestroScript(std::string_view start) {
    TextLines lines(start);
    std::string_view line;
    while (lines.Next(line)) {
        line = TrimBlanks(line);
        if (!IsNoteOrCommand(line)) return ReadTimecodeLine(line).has_value();
    }
    return false;
}

bool IsTimecodeLine(std::string_view line) {
    return ReadTimecodeLine(line).has_value();
}

}  // namespace

extern const SubtitleFormat DvdMaestroScriptFormat{
    {"DVDMaestro script", "*.stl", {}},
    /*NamedInReport=*/true,
    /*Unicode=*/false,
    IsDvdMaestroScript,
    MakeReader<DvdMaestroScriptReader>,
    /*Refusal=*/nullptr,
    IsTimecodeLine,
};

}  // namespace quintara
