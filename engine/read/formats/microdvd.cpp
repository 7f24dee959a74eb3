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

bool IsFrameRateLine(std::string_view line) {
    const auto isFlag = [](std::string_view field) { return field == "{0}" || field == "{1}"; };
    return line.size() >= 7 && isFlag(line.substr(0, 3)) && isFlag(line.substr(3, 3)) &&
           ReadFrameRate(line.substr(6));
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
};

}  // namespace quintara
