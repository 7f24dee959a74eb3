// MPL2: one subtitle a line, "[start][end]text", with the times in tenths of a second and "|"
// between the text's lines; a "/" at a line's start puts it in italics.
#include "read/line_by_line_reader.h"
#include "read/markup.h"
#include "read/subtitle_format.h"
#include "text/characters.h"
#include "text/text_lines.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

// "[digits]" at `at`: the number (wrapping modulo 2^32); at moves past it.
std::optional<uint32_t> ReadTenths(std::string_view line, size_t& at) {
    if (at >= line.size() || line[at] != '[') return std::nullopt;
    size_t position = at + 1;
    const size_t digits = position;
    uint32_t value = 0;
    for (; position < line.size() && IsDigit(line[position]); ++position)
        value = value * 10 + static_cast<uint32_t>(line[position] - '0');
    if (position == digits || position >= line.size() || line[position] != ']') return std::nullopt;
    at = position + 1;
    return value;
}

ClockTime FromTenths(uint32_t tenths) {
    ClockTime time;
    time.Seconds = tenths / 10;
    time.Milliseconds = static_cast<int32_t>(tenths % 10) * 100;
    return time;
}

struct Times {
    uint32_t Start, End;
};

// "[10][40]" at `at`; at moves past it.
std::optional<Times> ReadTimes(std::string_view line, size_t& at) {
    const std::optional<uint32_t> start = ReadTenths(line, at);
    const std::optional<uint32_t> end = start ? ReadTenths(line, at) : std::nullopt;
    if (!end) return std::nullopt;
    return Times{*start, *end};
}

// A text, lines separated by "|": a "/" at a line's start puts the line in italics; the borrowed
// markup is read.
void AppendMpl2Text(std::string_view text, FormattedText& out) {
    BorrowedMarkup markup(text);
    bool lineStart = true;
    for (size_t at = 0; at < text.size();) {
        const char character = text[at];
        if (lineStart && character == '/') {
            out.AddLineStyles(Italic);
            ++at;
            lineStart = false;
            continue;
        }
        const bool wasLineStart = lineStart;
        lineStart = false;
        if (const size_t length = markup.Read(at, out)) {
            at += length;
            lineStart = wasLineStart && character == '{';  // codes may precede the "/"
            continue;
        }
        out.Append(character);
        lineStart = character == '|';
        ++at;
    }
}

class Mpl2Reader : public LineByLineReader {
public:
    Mpl2Reader(LineReader& lines, const ReadOptions& options) : LineByLineReader(lines, options) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        while (!lines_.AtEnd()) {
            const std::string_view line = lines_.ReadLine();
            size_t at = SkipBlanks(line, 0);
            const std::optional<Times> times = ReadTimes(line, at);
            if (!times) continue;
            text_.Clear();
            AppendMpl2Text(line.substr(at), text_);
            return Give(FromTenths(times->Start), FromTenths(times->End), entry);
        }
        return false;
    }
};

// The first line that is not blank starts with "[digits][digits]".
bool IsMpl2(std::string_view start) {
    size_t at = 0;
    return ReadTimes(TrimBlanks(FirstFilledLine(start)), at).has_value();
}

bool IsMpl2Line(std::string_view line) {
    size_t at = 0;
    return ReadTimes(line, at).has_value();
}

}  // namespace

extern const SubtitleFormat Mpl2Format{
    {"MPL2", "*.txt", {}},  /*NamedInReport=*/true, /*Unicode=*/false, IsMpl2,
    MakeReader<Mpl2Reader>, /*Refusal=*/nullptr,    IsMpl2Line,
};

}  // namespace quintara
