// Timing lines (see timing_line.h). Blanks are spaces and tabs. Numbers wrap modulo 2^32 as every
// number read from a source does; a fraction of a second is cut to milliseconds.
#include "timing_line.h"

#include <optional>

#include "lenient_integer.h"
#include "timecode.h"

namespace quintara {

namespace {

bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

bool IsDigit(char character) {
    return static_cast<unsigned char>(character - '0') <= 9;
}

size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// A time read field by field.
struct Clock {
    uint32_t Hours = 0, Minutes = 0, Seconds = 0;
    int32_t Milliseconds = 0;
};

// The digits at `at` (at least one) as a number; at moves past them.
std::optional<uint32_t> ReadRun(std::string_view text, size_t& at) {
    if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
    uint32_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = value * 10 + static_cast<uint32_t>(text[at] - '0');
    return value;
}

// A TIME at `at`; at moves past it.
std::optional<Clock> ReadTime(std::string_view text, size_t& at) {
    uint32_t runs[3];
    size_t count = 0;
    const std::optional<uint32_t> first = ReadRun(text, at);
    if (!first) return std::nullopt;
    runs[count++] = *first;
    while (count < 3 && at < text.size() && text[at] == ':') {
        size_t next = SkipBlanks(text, at + 1);
        const std::optional<uint32_t> run = ReadRun(text, next);
        if (!run) break;  // a lone ":" at the end
        runs[count++] = *run;
        at = next;
    }
    if (count < 2) return std::nullopt;
    Clock clock;
    clock.Hours = count == 3 ? runs[0] : 0;
    clock.Minutes = runs[count - 2];
    clock.Seconds = runs[count - 1];
    if (at < text.size() && (text[at] == ',' || text[at] == '.' || text[at] == ':')) {
        const bool fraction = text[at] != ':' && at + 1 < text.size() && IsDigit(text[at + 1]);
        ++at;
        // "5" is 500 ms, "04" 40 ms, "4567" 456 ms
        for (int32_t scale = 100; fraction && at < text.size() && IsDigit(text[at]); ++at) {
            clock.Milliseconds += scale * (text[at] - '0');
            scale /= 10;
        }
    }
    return clock;
}

// A TIME that is all of text (blanks trimmed around it).
std::optional<Clock> WholeTime(std::string_view text) {
    size_t at = SkipBlanks(text, 0);
    const std::optional<Clock> clock = ReadTime(text, at);
    if (!clock || SkipBlanks(text, at) != text.size()) return std::nullopt;
    return clock;
}

// A TIME that text starts with after its blanks, followed by nothing or by a blank and anything.
std::optional<Clock> LeadingTime(std::string_view text) {
    size_t at = SkipBlanks(text, 0);
    const std::optional<Clock> clock = ReadTime(text, at);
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
    if (!ReadTime(line, at)) return std::nullopt;
    const auto shortArrow = ShortArrow(line, at);
    if (!shortArrow) return std::nullopt;
    return Sides{line.substr(0, shortArrow->first),
                 line.substr(shortArrow->first + shortArrow->second)};
}

// Characters 1-2, 4-5, 7-8 and 10-12 of both fields are digits, and 13-17 are " --> ".
bool HasFixedLayout(std::string_view line) {
    if (line.size() < 29 || line.substr(12, 5) != " --> ") return false;
    for (size_t field : {0, 17})
        for (size_t place : {0, 1, 3, 4, 6, 7, 9, 10, 11})
            if (!IsDigit(line[field + place])) return false;
    return true;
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
            const std::optional<Clock> from = WholeTime(sides->Before);
            const std::optional<Clock> to = LeadingTime(sides->After);
            if (from && to) {
                start = ClockToFrames(from->Hours, from->Minutes, from->Seconds, from->Milliseconds,
                                      frameRate);
                end =
                    ClockToFrames(to->Hours, to->Minutes, to->Seconds, to->Milliseconds, frameRate);
                return;
            }
        }
    }
    start = SrtTimeToFrames(Columns(line, 0, 12), frameRate);
    end = SrtTimeToFrames(Columns(line, 17, 12), frameRate);
}

}  // namespace quintara
