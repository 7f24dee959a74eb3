// Timing lines (see timing_line.h). Blanks are spaces and tabs.
#include "time/timing_line.h"

#include <optional>

#include "characters.h"
#include "time/clock_time.h"
#include "time/lenient_integer.h"
#include "time/timecode.h"

namespace quintara {

namespace {

// A TIME that is all of text (blanks trimmed around it).
std::optional<ClockTime> WholeTime(std::string_view text) {
    size_t at = SkipBlanks(text, 0);
    const std::optional<ClockTime> clock = ReadClockTime(text, at);
    if (!clock || SkipBlanks(text, at) != text.size()) return std::nullopt;
    return clock;
}

// A TIME that text starts with after its blanks, followed by nothing or by a blank and anything.
std::optional<ClockTime> LeadingTime(std::string_view text) {
    size_t at = SkipBlanks(text, 0);
    const std::optional<ClockTime> clock = ReadClockTime(text, at);
    if (!clock || (at < text.size() && !IsBlank(text[at]))) return std::nullopt;
    return clock;
}

// Where an arrow other than "-->" stands after the start TIME, and its length: "->", "- >" or
// "-- >" after blanks, at `at`.
std::optional<std::pair<size_t, size_t>> ShortArrow(std::string_view line, size_t at) {
    at = SkipBlanks(line, at);
    for (std::string_view arrow : {"->", "- >", "-- >"})
        if (line.substr(at, arrow.size()) == arrow) return std::make_pair(at, arrow.size());
    return std::nullopt;
}

// The two sides of an arrow line: the text before the arrow and the text after it.
struct Sides {
    std::string_view Before, After;
};

std::optional<Sides> SidesOf(std::string_view line) {
    const size_t arrow = line.find("-->");
    if (arrow != std::string_view::npos)
        return Sides{line.substr(0, arrow), line.substr(arrow + 3)};
    size_t at = SkipBlanks(line, 0);
    if (!ReadClockTime(line, at)) return std::nullopt;
    const auto shortArrow = ShortArrow(line, at);
    if (!shortArrow) return std::nullopt;
    return Sides{line.substr(0, shortArrow->first),
                 line.substr(shortArrow->first + shortArrow->second)};
}

// Characters 1-2, 4-5, 7-8 and 10-12 of both fields are digits, and 13-17 are " --> ".
bool HasFixedLayout(std::string_view line) {
    return line.size() >= 29 && line.substr(12, 5) == " --> " && HasPlainDigits(line) &&
           HasPlainDigits(line.substr(17));
}

}  // namespace

bool IsTimingLine(std::string_view line) {
    if (line.find("-->") != std::string_view::npos) return true;
    const std::optional<Sides> sides = SidesOf(line);
    return sides && LeadingTime(sides->After);
}

void ReadTimingLine(std::string_view line, double frameRate, int32_t& start, int32_t& end) {
    if (!HasFixedLayout(line)) {
        if (const std::optional<Sides> sides = SidesOf(line)) {
            const std::optional<ClockTime> from = WholeTime(sides->Before);
            const std::optional<ClockTime> to = LeadingTime(sides->After);
            if (from && to) {
                start = ClockTimeToFrames(*from, frameRate);
                end = ClockTimeToFrames(*to, frameRate);
                return;
            }
        }
    }
    start = SrtTimeToFrames(Columns(line, 0, 12), frameRate);
    end = SrtTimeToFrames(Columns(line, 17, 12), frameRate);
}

}  // namespace quintara
