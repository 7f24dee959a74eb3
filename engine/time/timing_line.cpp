// Timing lines (see timing_line.h). Blanks are spaces and tabs.
#include "time/timing_line.h"

#include <optional>

#include "text/characters.h"
#include "text/text_lines.h"
#include "time/clock_time.h"
#include "time/lenient_integer.h"
#include "time/timecode.h"

namespace quintara {

namespace {

// A TIME that is all of text (blanks trimmed around it).
std::optional<ClockTime> WholeTime(std::string_view text, Fractions fractions) {
    size_t at = SkipBlanks(text, 0);
    const std::optional<ClockTime> clock = ReadClockTime(text, at, fractions);
    if (!clock || SkipBlanks(text, at) != text.size()) return std::nullopt;
    return clock;
}

// A TIME that text starts with after its blanks, followed by nothing or by a blank and anything.
std::optional<ClockTime> LeadingTime(std::string_view text, Fractions fractions,
                                     size_t* runs = nullptr) {
    size_t at = SkipBlanks(text, 0);
    const std::optional<ClockTime> clock = ReadClockTime(text, at, fractions, runs);
    if (!clock || (at < text.size() && !IsBlank(text[at]))) return std::nullopt;
    return clock;
}

// An end that leaves out fields the start has, taking them from it: ":38:23,870" or "38:23,870"
// after a start with hours, ":23,870" (hours and minutes left out); nothing for any other text.
std::optional<ClockTime> EndWithFieldsOfStart(std::string_view text, const ClockTime& start,
                                              size_t startRuns, Fractions fractions) {
    text = text.substr(SkipBlanks(text, 0));
    const bool colon = !text.empty() && text[0] == ':';
    // the field left out before the colon read as 0, then taken from the start
    const std::string padded = colon ? "0" + std::string(text) : std::string(text);
    size_t runs = 0;
    std::optional<ClockTime> end = LeadingTime(padded, fractions, &runs);
    if (!end) return std::nullopt;
    if (colon && runs == 3) {
        end->Hours = start.Hours;  // ":38:23,870"
    } else if (colon && runs == 2) {
        end->Hours = start.Hours;  // ":23,870"
        end->Minutes = start.Minutes;
    } else if (!colon && runs == 2 && startRuns == 3) {
        end->Hours = start.Hours;  // "38:23,870" after "00:38:22,210"
    } else {
        return std::nullopt;
    }
    return end;
}

// The length of "&gt;" at text[at] == '&' as web tools damage arrows, blanks anywhere inside
// ("& gt;", "&gt ;"), or 0.
size_t EscapedGreaterLength(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '&') return 0;
    size_t position = at + 1;
    for (char letter : {'g', 't', ';'}) {
        position = SkipBlanks(text, position);
        if (position >= text.size() || LowerCase(text[position]) != letter) return 0;
        ++position;
    }
    return position - at;
}

// Where an arrow other than "-->" stands after the start TIME, and its length: after blanks, one
// or two dashes, then ">" (or "&gt;") after any blanks: "->", "- >", "-- >", "--&gt;", "- & gt;".
std::optional<std::pair<size_t, size_t>> ShortArrow(std::string_view line, size_t at) {
    at = SkipBlanks(line, at);
    size_t position = at;
    while (position < line.size() && line[position] == '-' && position - at < 2)
        ++position;
    if (position == at) return std::nullopt;
    position = SkipBlanks(line, position);
    if (position < line.size() && line[position] == '>')
        return std::make_pair(at, position + 1 - at);
    if (const size_t escaped = EscapedGreaterLength(line, position))
        return std::make_pair(at, position + escaped - at);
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
    if (!ReadClockTime(line, at)) return std::nullopt;  // where the start ends, either reading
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
    return sides && LeadingTime(sides->After, Fractions::Decimal);
}

bool StartLeftOut(std::string_view line) {
    const size_t arrow = line.find("-->");
    if (arrow == std::string_view::npos) return false;  // other arrows follow a start TIME
    for (size_t at = 0; at < arrow; ++at)
        if (IsDigit(line[at])) return false;
    return true;
}

bool HoldsEscapedArrow(std::string_view text) {
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1))
        if (EscapedGreaterLength(text, at)) {
            size_t before = at;
            while (before > 0 && IsBlank(text[before - 1]))
                --before;
            if (before > 0 && text[before - 1] == '-') return true;
        }
    return false;
}

Fractions FractionsOf(std::string_view text) {
    size_t shorter = 0, threeDigits = 0;
    bool leadingZero = false;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        if (line.find("-->") == std::string_view::npos && !IsTimingLine(line)) continue;
        for (size_t at = 1; at + 1 < line.size(); ++at) {
            if ((line[at] != ',' && line[at] != '.') || !IsDigit(line[at - 1]) ||
                !IsDigit(line[at + 1]))
                continue;
            size_t end = at + 1;
            while (end < line.size() && IsDigit(line[end]))
                ++end;
            const size_t length = end - at - 1;
            if (length < 3) ++shorter;
            if (length == 3) {
                ++threeDigits;
                leadingZero |= line[at + 1] == '0';
            }
            at = end - 1;
        }
    }
    return shorter > 0 && threeDigits >= MinimumThreeDigitFractions && !leadingZero
               ? Fractions::Milliseconds
               : Fractions::Decimal;
}

std::optional<ClockTimes> ReadTimes(std::string_view line, Fractions fractions) {
    const std::optional<Sides> sides = SidesOf(line);
    if (!sides) return std::nullopt;
    const std::optional<ClockTime> from = WholeTime(sides->Before, fractions);
    const std::optional<ClockTime> to = LeadingTime(sides->After, fractions);
    if (!from || !to) return std::nullopt;
    return ClockTimes{*from, *to};
}

bool ReadTimingLine(std::string_view line, const Timeline& time, int32_t& start, int32_t& end,
                    Fractions fractions) {
    if (!HasFixedLayout(line)) {
        if (const std::optional<Sides> sides = SidesOf(line)) {
            size_t startRuns = 0;
            size_t at = SkipBlanks(sides->Before, 0);
            const std::optional<ClockTime> from =
                ReadClockTime(sides->Before, at, fractions, &startRuns);
            if (from && SkipBlanks(sides->Before, at) == sides->Before.size()) {
                size_t endRuns = 0;
                const std::optional<ClockTime> to = LeadingTime(sides->After, fractions, &endRuns);
                const std::optional<ClockTime> filled =
                    to && endRuns >= startRuns
                        ? std::nullopt
                        : EndWithFieldsOfStart(sides->After, *from, startRuns, fractions);
                if (to || filled) {
                    start = time.FramesOf(*from);
                    end = time.FramesOf(filled ? *filled : *to);
                    return filled.has_value();
                }
            } else if (StartLeftOut(line)) {
                if (const std::optional<ClockTime> to = LeadingTime(sides->After, fractions)) {
                    start = time.FramesOf(ClockTime{});
                    end = time.FramesOf(*to);
                    return false;
                }
            }
        }
    }
    start = time.FramesOfColumns(Columns(line, 0, 12));
    end = time.FramesOfColumns(Columns(line, 17, 12));
    return false;
}

}  // namespace quintara
