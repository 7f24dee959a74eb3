// MPL2: one subtitle a line, "[start][end]text", with the times in tenths of a second and "|"
// between the text's lines; its italics marks and borrowed MicroDVD and SubRip codes are removed.
#include "characters.h"
#include "read/format_reader.h"
#include "read/markup.h"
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

class Mpl2Reader : public FormatReader {
public:
    Mpl2Reader(LineReader& lines, double frameRate, bool keepStyles)
        : lines_(lines), frameRate_(frameRate), keepStyles_(keepStyles) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        while (!lines_.AtEnd()) {
            const std::string_view line = lines_.ReadLine();
            size_t at = SkipBlanks(line, 0);
            if (at == line.size()) continue;
            const std::optional<uint32_t> start = ReadTenths(line, at);
            const std::optional<uint32_t> end = start ? ReadTenths(line, at) : std::nullopt;
            if (!end) continue;
            entry.Start = ClockTimeToFrames(FromTenths(*start), frameRate_);
            entry.End = ClockTimeToFrames(FromTenths(*end), frameRate_);
            text_.clear();
            AppendMpl2Text(line.substr(at), text_, keepStyles_);
            entry.Text = text_;
            return true;
        }
        return false;
    }

private:
    LineReader& lines_;
    double frameRate_;
    bool keepStyles_;  // formatting kept for the script's codes
    std::string text_;
};

}  // namespace

std::unique_ptr<FormatReader> MakeMpl2Reader(LineReader& lines, double frameRate, bool keepStyles) {
    return std::make_unique<Mpl2Reader>(lines, frameRate, keepStyles);
}

}  // namespace quintara
