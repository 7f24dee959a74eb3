// The frame-based line (see microdvd.h). Fields are read by the lenient integer rule; a field of
// plain digits, the usual case, is read a word at a time.
#include "read/formats/microdvd.h"

#include <charconv>
#include <cstring>
#include <string>

#include "read/formats/subrip.h"
#include "scan/time_shapes.h"
#include "text/characters.h"
#include "text/text_lines.h"
#include "time/lenient_integer.h"

namespace quintara {

// Whether a field between braces holds no digit at all ("{fe}", "{}"): no decimal digit, and no
// hexadecimal one after the "$" or "x" that makes a field hexadecimal.
static bool HoldsNoDigit(std::string_view field) {
    for (size_t at = 0; at < field.size(); ++at) {
        if (IsDigit(field[at])) return false;
        const bool hex = field[at] == '$' || field[at] == 'x' || field[at] == 'X';
        if (hex && at + 1 < field.size() && HexDigitValue(field[at + 1]) >= 0) return false;
    }
    return true;
}

static int32_t FieldValue(std::string_view field) {
    const char* const end = field.data() + field.size();
    uint32_t value = 0;
    if (!field.empty() && ReadDigits(field.data(), end, value) == end) return WrapToInt32(value);
    return LenientInteger(field);
}

// How a line was read: in the usual shape, step by step, or as no subtitle line.
enum class LineShape { Usual, Other, NoFrames };

// Both opening braces are the first ones of what is left when they are removed, so the fields and
// the text can be read where they stand.
static LineShape ReadUsualFrameLine(std::string_view line, SubtitleEntry& entry) {
    const char* at = line.data();
    const char* const end = at + line.size();
    if (ReadDigitsField(at, end, entry.Start) && ReadDigitsField(at, end, entry.End)) {
        entry.Text = std::string_view(at, static_cast<size_t>(end - at));
        return LineShape::Usual;
    }
    if (line.empty() || line[0] != '{') return LineShape::Other;
    const size_t startBrace = line.find('}');
    if (startBrace == std::string_view::npos || startBrace + 1 >= line.size() ||
        line[startBrace + 1] != '{')
        return LineShape::Other;
    const size_t endBrace = line.find('}', startBrace + 2);
    if (endBrace == std::string_view::npos) return LineShape::Other;
    if (HoldsNoDigit(line.substr(1, startBrace - 1)) ||
        HoldsNoDigit(line.substr(startBrace + 2, endBrace - startBrace - 2)))
        return LineShape::NoFrames;
    entry.Start = FieldValue(line.substr(1, startBrace - 1));
    entry.End = FieldValue(line.substr(startBrace + 2, endBrace - startBrace - 2));
    entry.Text = line.substr(endBrace + 1);
    return LineShape::Usual;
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
// no "}" gives 0. Whether the field it read holds no digit goes to noDigit.
static int32_t TakeBracedField(TextInPlace& text, bool& noDigit) {
    const size_t opening = text.View().find('{');
    if (opening != std::string_view::npos) text.Erase(opening, 1);
    const size_t closing = text.View().find('}');
    if (closing == std::string_view::npos) return 0;
    const std::string_view field = text.View().substr(0, closing);
    noDigit = noDigit || HoldsNoDigit(field);
    const int32_t value = LenientInteger(field);
    text.Erase(0, closing + 1);
    return value;
}

std::optional<double> ReadFrameRate(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && at < 4 && IsDigit(text[at]))
        ++at;
    if (at == 0) return std::nullopt;
    std::string number(text.substr(0, at));
    if (at < text.size()) {
        if ((text[at] != '.' && text[at] != ',') || at + 1 == text.size()) return std::nullopt;
        number += '.';
        for (++at; at < text.size(); ++at) {
            if (!IsDigit(text[at])) return std::nullopt;
            number += text[at];
        }
    }
    // the nearest double to the decimal number, whatever the locale says a decimal point is
    double rate = 0;
    std::from_chars(number.data(), number.data() + number.size(), rate);
    if (rate < 1 || rate > 120) return std::nullopt;
    return rate;
}

std::optional<std::string_view> DeclaredFrameRate(std::string_view line, std::string_view next) {
    SubtitleEntry declaring;
    const char* at = line.data();
    const char* const end = at + line.size();
    if (!ReadDigitsField(at, end, declaring.Start) || !ReadDigitsField(at, end, declaring.End))
        return std::nullopt;
    const std::string_view rate(at, static_cast<size_t>(end - at));
    if (!ReadFrameRate(rate)) return std::nullopt;
    const auto isFlag = [](int32_t frame) { return frame == 0 || frame == 1; };
    if (isFlag(declaring.Start) && isFlag(declaring.End) && line.size() - rate.size() == 6)
        return rate;
    std::string scratch(next.size(), '\0');
    SubtitleEntry following;
    if (next.find('{') == std::string_view::npos || !ReadFrameLine(next, scratch.data(), following))
        return std::nullopt;
    if (declaring.Start < following.Start && declaring.End < following.Start) return rate;
    return std::nullopt;
}

std::optional<size_t> ReadFrameLine(std::string_view line, char* scratch, SubtitleEntry& entry) {
    const LineShape shape = ReadUsualFrameLine(line, entry);
    if (shape == LineShape::Usual) return 0;
    if (shape == LineShape::NoFrames) return std::nullopt;
    if (!line.empty()) std::memcpy(scratch, line.data(), line.size());
    TextInPlace text{scratch, line.size()};
    bool noDigit = false;
    entry.Start = TakeBracedField(text, noDigit);
    entry.End = TakeBracedField(text, noDigit);
    entry.Text = text.View();
    if (noDigit) return std::nullopt;
    return text.Length;
}

bool IsSubtitleFrameLine(std::string_view line) {
    if (line.find('{') == std::string_view::npos) return false;
    std::string scratch(line.size(), '\0');
    SubtitleEntry entry;
    return ReadFrameLine(line, scratch.data(), entry).has_value();
}

// The first line that is not blank starts with "{" and is a subtitle line: the frame-based lines,
// read by the SubRip reader, which reads both syntaxes.
static bool IsMicroDvd(std::string_view start) {
    const std::string_view first = TrimBlanks(FirstFilledLine(start));
    return first.substr(0, 1) == "{" && IsSubtitleFrameLine(first);
}

extern const SubtitleFormat MicroDvdFormat{
    {"MicroDVD",
     "*.sub",
     {{SourceFrameRateOption, "RATE",
       "the frame rate of a frame-based source, over the one its first line declares (frames at "
       "another rate than the disc's are placed by their time)",
       [](std::string_view text) { return ReadFrameRate(text).has_value(); }}}},
    /*NamedInReport=*/false,
    /*Unicode=*/false,
    IsMicroDvd,
    MakeSubRipReader,
    /*Refusal=*/nullptr,
    [](std::string_view line) { return line[0] == '{' && IsSubtitleFrameLine(line); },
};

}  // namespace quintara
