// The frame-based line (see microdvd.h). Fields are read by the lenient integer rule; a field of
// plain digits, the usual case, is read a word at a time.
#include "read/formats/microdvd.h"

#include <cstring>

#include "characters.h"
#include "read/formats/subrip.h"
#include "scan/time_shapes.h"
#include "text_lines.h"
#include "time/lenient_integer.h"

namespace quintara {

static int32_t FieldValue(std::string_view field) {
    const char* const end = field.data() + field.size();
    uint32_t value = 0;
    if (!field.empty() && ReadDigits(field.data(), end, value) == end) return WrapToInt32(value);
    return LenientInteger(field);
}

// Both opening braces are the first ones of what is left when they are removed, so the fields and
// the text can be read where they stand.
static bool ReadUsualFrameLine(std::string_view line, SubtitleEntry& entry) {
    const char* at = line.data();
    const char* const end = at + line.size();
    if (ReadDigitsField(at, end, entry.Start) && ReadDigitsField(at, end, entry.End)) {
        entry.Text = std::string_view(at, static_cast<size_t>(end - at));
        return true;
    }
    if (line.empty() || line[0] != '{') return false;
    const size_t startBrace = line.find('}');
    if (startBrace == std::string_view::npos || startBrace + 1 >= line.size() ||
        line[startBrace + 1] != '{')
        return false;
    const size_t endBrace = line.find('}', startBrace + 2);
    if (endBrace == std::string_view::npos) return false;
    entry.Start = FieldValue(line.substr(1, startBrace - 1));
    entry.End = FieldValue(line.substr(startBrace + 2, endBrace - startBrace - 2));
    entry.Text = line.substr(endBrace + 1);
    return true;
}

// A text being worked on in place: its bytes and length.
struct TextInPlace {
    char* Bytes;
    size_t Length;

    std::string_view View() const { return {Bytes, Length}; }
    void Erase(size_t position, size_t count) {
        std::memmove(Bytes + position, Bytes + position + count, Length - position - count);
        Length -= count;
    }
};

// Removes the first "{", then reads the field before the first "}" and removes it with the brace;
// no "}" gives 0.
static int32_t TakeBracedField(TextInPlace& text) {
    const size_t opening = text.View().find('{');
    if (opening != std::string_view::npos) text.Erase(opening, 1);
    const size_t closing = text.View().find('}');
    if (closing == std::string_view::npos) return 0;
    const int32_t value = LenientInteger(text.View().substr(0, closing));
    text.Erase(0, closing + 1);
    return value;
}

bool IsFrameRateLine(std::string_view line) {
    const auto isFlag = [](std::string_view field) { return field == "{0}" || field == "{1}"; };
    if (line.size() < 7 || !isFlag(line.substr(0, 3)) || !isFlag(line.substr(3, 3))) return false;
    const std::string_view number = line.substr(6);
    size_t at = 0;
    uint32_t whole = 0;
    for (; at < number.size() && at < 4 && IsDigit(number[at]); ++at)
        whole = whole * 10 + static_cast<uint32_t>(number[at] - '0');
    if (at == 0) return false;
    bool fractionAboveZero = false;
    if (at < number.size()) {
        if ((number[at] != '.' && number[at] != ',') || at + 1 == number.size()) return false;
        for (++at; at < number.size(); ++at) {
            if (!IsDigit(number[at])) return false;
            fractionAboveZero |= number[at] != '0';
        }
    }
    return whole >= 1 && (whole < 120 || (whole == 120 && !fractionAboveZero));
}

size_t ReadFrameLine(std::string_view line, char* scratch, SubtitleEntry& entry) {
    if (ReadUsualFrameLine(line, entry)) return 0;
    if (!line.empty()) std::memcpy(scratch, line.data(), line.size());
    TextInPlace text{scratch, line.size()};
    entry.Start = TakeBracedField(text);
    entry.End = TakeBracedField(text);
    entry.Text = text.View();
    return text.Length;
}

// The first line that is not blank starts with "{": the frame-based lines, read by the SubRip
// reader, which reads both syntaxes.
static bool IsMicroDvd(std::string_view start) {
    return TrimBlanks(FirstFilledLine(start)).substr(0, 1) == "{";
}

extern const SubtitleFormat MicroDvdFormat{
    "MicroDVD", "*.sub", /*NamedInReport=*/false, /*Unicode=*/false, IsMicroDvd, MakeSubRipReader,
};

}  // namespace quintara
