// SubRip timing lines as people write them: "hh:mm:ss,mmm --> hh:mm:ss,mmm" in fixed columns, and
// the variants read field by field ("0:00:01.5 -> 0:00:03", "00: 00: 49,412 - > 00: 00: 52,404",
// cue settings after the end time).
#pragma once

#include <cstdint>
#include <string_view>

namespace quintara {

// Whether line is a timing line: it holds "-->", or (holding none) it is, after leading blanks,
// TIME ARROW TIME followed by nothing or by a blank and anything, where ARROW is "->", "- >" or
// "-- >" with any blanks around it. A TIME is two or three runs of digits separated by ":" (blanks
// allowed after each ":"), then optionally "," or "." and digits, or a lone ",", "." or ":".
bool IsTimingLine(std::string_view line);

// The start and end frames of a timing line. A line in the fixed layout (digits in the digit places
// of both 12-character fields, " --> " between them) is read at its fixed columns; any other is
// read field by field when both sides are TIMEs, and at the fixed columns otherwise.
void ReadTimingLine(std::string_view line, double frameRate, int32_t& start, int32_t& end);

}  // namespace quintara
