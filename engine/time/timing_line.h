// SubRip timing lines as people write them: "hh:mm:ss,mmm --> hh:mm:ss,mmm" in fixed columns, and
// the variants read field by field ("0:00:01.5 -> 0:00:03", "00: 00: 49,412 - > 00: 00: 52,404",
// arrows web tools damaged, "--&gt;" and "- & gt;", cue settings after the end time).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "time/clock_time.h"
#include "time/timeline.h"

namespace quintara {

// Whether line is a timing line: it holds "-->", or (holding none) it is, after leading blanks,
// TIME ARROW TIME followed by nothing or by a blank and anything, where ARROW is one or two dashes
// and ">" or "&gt;", with blanks anywhere in it and around it. A TIME is two or three runs of
// digits separated by ":" (blanks allowed after each ":"), then optionally "," or "." and digits,
// or a lone ",", "." or ":".
bool IsTimingLine(std::string_view line);

// The start and end frames of a timing line. A line in the fixed layout (digits in the digit places
// of both 12-character fields, " --> " between them) is read at its fixed columns; any other is
// read field by field when both sides are TIMEs, or when the end leaves out its hours
// (":38:23,870", or "38:23,870" after a start with hours) or its hours and minutes (":23,870"),
// which it takes from the start; a line that leaves out its start (StartLeftOut) gives frame 0
// and its end TIME; at the fixed columns otherwise. Returns whether the end took fields from the
// start.
bool ReadTimingLine(std::string_view line, const Timeline& time, int32_t& start, int32_t& end,
                    Fractions fractions = Fractions::Decimal);

// Whether a timing line leaves out its start time: no digit stands before its "-->".
bool StartLeftOut(std::string_view line);

// The two TIMEs of a timing line, read field by field; nothing where it has not both.
struct ClockTimes {
    ClockTime Start, End;
};
std::optional<ClockTimes> ReadTimes(std::string_view line,
                                    Fractions fractions = Fractions::Decimal);

// Whether text holds an arrow with "&gt;" for its ">", which only a line-by-line reading finds.
bool HoldsEscapedArrow(std::string_view text);

// How a file's fractions of a second are meant, judged on its timing lines: counts of
// milliseconds without their leading zeros where some are shorter than three digits while none
// of at least MinimumThreeDigitFractions three-digit ones starts with "0" (a writer that pads
// gives "039" for 39 ms; this one gives "39"); decimal otherwise.
constexpr size_t MinimumThreeDigitFractions = 50;
Fractions FractionsOf(std::string_view text);

}  // namespace quintara
