// MicroDVD's frame-based lines, "{start}{end}text", read the one way by both readings of the usual
// reader (formats/subrip.h): the usual shape where it stands, any other line step by step by the
// lenient rules; and the frame-rate line such sources often start with.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "scan/time_shapes.h"
#include "subtitle_entry.h"
#include "time/lenient_integer.h"

namespace quintara {

// "{digits}" at `at`, the most common field, read in one go: false, or its value and what follows.
inline bool ReadDigitsField(const char*& at, const char* end, int32_t& frame) {
    if (at == end || *at != '{') return false;
    const char* const digits = at + 1;
    uint32_t value = 0;
    const char* const after = ReadDigits(digits, end, value);
    if (after == digits || after == end || *after != '}') return false;
    frame = WrapToInt32(value);
    at = after + 1;
    return true;
}

// Reads the line into entry. In the usual shape (the line starts with "{", its first "}" is
// followed by "{" and a second "}" follows) the fields are read between the braces and the text is
// the rest of the line, a piece of it. Otherwise the line is worked on step by step: the first "{"
// is removed, the field up to the first "}" is read and removed with that "}" (no "}": 0 and
// nothing removed), twice, and what is left is the text, built at scratch, which needs room for
// line.size() bytes. Returns how many bytes of scratch the text took (0 for the usual shape).
size_t ReadFrameLine(std::string_view line, char* scratch, SubtitleEntry& entry);

// A frame rate as people write it: a decimal number from 1 to 120, with "." or "," before its
// fraction ("23.976", "25", "29,97"); nothing for any other text.
std::optional<double> ReadFrameRate(std::string_view text);

// Whether line is the frame-rate line that frame-based sources often start with: "{1}{1}23.976"
// (each field exactly "0" or "1", the text a frame rate).
bool IsFrameRateLine(std::string_view line);

// The option that gives a frame-based source's rate, over the one its first line declares.
constexpr std::string_view SourceFrameRateOption = "source-fps";

}  // namespace quintara
