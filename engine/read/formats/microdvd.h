// MicroDVD's frame-based lines, "{start}{end}text", read the one way by both readings of the usual
// reader (formats/subrip.h): the usual shape where it stands, any other line step by step by the
// lenient rules; and the frame-rate line such sources often start with.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "scan/time_shapes.h"
#include "time/lenient_integer.h"
#include "vocabulary/subtitle_entry.h"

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
// line.size() bytes. Returns how many bytes of scratch the text took (0 for the usual shape); or
// nothing where a field between braces holds no digit at all ("{fe}{de}Text"): the line is no
// subtitle line.
std::optional<size_t> ReadFrameLine(std::string_view line, char* scratch, SubtitleEntry& entry);

// Whether a line holding "{" is a subtitle line of the frame-based syntax (see ReadFrameLine).
bool IsSubtitleFrameLine(std::string_view line);

// A frame rate as people write it: a decimal number from 1 to 120, with "." or "," before its
// fraction ("23.976", "25", "29,97"); nothing for any other text.
std::optional<double> ReadFrameRate(std::string_view text);

// The frame rate a source's first line declares, as written ("23.976"), or nothing: the line is
// "{a}{b}RATE", its text only a frame rate, with fields "0" or "1" ("{1}{1}23.976"), or with
// frames both below the start of the next subtitle line, `next` ("{1}{20}29.970" before
// "{21}{80}Text").
std::optional<std::string_view> DeclaredFrameRate(std::string_view line, std::string_view next);

// The option that gives a frame-based source's rate, over the one its first line declares.
constexpr std::string_view SourceFrameRateOption = "source-fps";

}  // namespace quintara
