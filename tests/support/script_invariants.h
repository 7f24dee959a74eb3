// Checks what every script must be, whatever the source: CR LF line ends (and no CR or LF
// elsewhere), the header, entry lines that start with two well-formed timecodes, no more entries
// than one a source line and one between each two, and entries one at a time (in time order, none
// overlapping the one before, none without text, none ending before it starts but as many as the
// source's own); and counts the subtitles a real-world source holds.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quintara::testing {

// More lines than the reader can find in a source: every CR and every LF byte may end one (in
// UTF-16 text too, whose line ends hold those bytes), and the last line may have no end.
inline size_t SourceLineBound(std::string_view source) {
    size_t lines = 1;
    for (char byte : source)
        lines += byte == '\r' || byte == '\n';
    return lines;
}

// The subtitles a source holds: its timing lines (SubRip) or its lines that begin with "{"
// (frame-based). A UTF-16 source is looked at through the low bytes of its code units.
inline size_t SubtitlesHeld(std::string_view source, bool subRip) {
    std::string text;
    if (source.substr(0, 2) == "\xFF\xFE" || source.substr(0, 2) == "\xFE\xFF") {
        for (size_t at = source[0] == '\xFF' ? 2 : 3; at < source.size(); at += 2)
            text += source[at];
    } else {
        text = source.substr(source.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0);
    }
    size_t count = 0;
    for (size_t start = 0; start <= text.size();) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        // a SubRip timing line has an arrow: "-->", "->" or "- >"
        const bool arrow =
            line.find("->") != std::string_view::npos || line.find("- >") != std::string_view::npos;
        // a frame-based source's first line may declare its frame rate: "{1}{1}23.976"
        const bool frameRate = start == 0 && line.substr(0, 6) == "{1}{1}" && line.size() > 6 &&
                               line[6] >= '0' && line[6] <= '9';
        count += subRip ? arrow : line.substr(0, 1) == "{" && !frameRate;
        start = end + 1;
    }
    return count;
}

inline bool IsTimecode(std::string_view text, size_t& length, int framesPerSecond) {
    size_t hourDigits = 0;
    while (hourDigits < text.size() && text[hourDigits] >= '0' && text[hourDigits] <= '9')
        ++hourDigits;
    if (hourDigits < 2 || text.size() < hourDigits + 9) return false;
    auto twoDigits = [&](size_t at, int below) {
        if (text[at - 1] != ':') return false;
        const char a = text[at], b = text[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return false;
        return (a - '0') * 10 + (b - '0') < below;
    };
    if (!twoDigits(hourDigits + 1, 60) || !twoDigits(hourDigits + 4, 60) ||
        !twoDigits(hourDigits + 7, framesPerSecond))
        return false;
    length = hourDigits + 9;
    return true;
}

// Returns what is wrong with the script, or an empty text when nothing is.
inline std::string ScriptProblem(std::string_view script, size_t sourceLines, bool pal,
                                 size_t headerLines = 14) {
    if (script.size() < 2 || script.substr(script.size() - 2) != "\r\n")
        return "the script does not end with CR LF";
    for (size_t at = script.find('\r'); at != std::string_view::npos;
         at = script.find('\r', at + 1))
        if (at + 1 == script.size() || script[at + 1] != '\n') return "a CR without its LF";
    for (size_t at = script.find('\n'); at != std::string_view::npos;
         at = script.find('\n', at + 1))
        if (at == 0 || script[at - 1] != '\r') return "an LF without its CR";
    const std::string_view firstLine = pal ? "//TVSYSTEM = PAL\r\n" : "//TVSYSTEM = NTSC\r\n";
    if (script.substr(0, firstLine.size()) != firstLine) return "the first header line is wrong";
    size_t line = 0;
    size_t entries = 0;
    for (size_t start = 0; start < script.size(); ++line) {
        const size_t end = script.find("\r\n", start);
        const std::string_view text = script.substr(start, end - start);
        start = end + 2;
        if (line < headerLines) {
            if (text.empty() || (text[0] != '$' && text[0] != '/')) return "a header line is wrong";
            continue;
        }
        // alignment commands may stand between entries
        if (text.rfind("$HORZALIGN = ", 0) == 0 || text.rfind("$VERTALIGN = ", 0) == 0) continue;
        ++entries;
        size_t first = 0, second = 0;
        if (!IsTimecode(text, first, pal ? 25 : 30) || text.size() <= first || text[first] != ',' ||
            !IsTimecode(text.substr(first + 1), second, pal ? 25 : 30) ||
            text.size() <= first + 1 + second || text[first + 1 + second] != ',')
            return "entry line " + std::to_string(line + 1) + " does not start with two timecodes";
    }
    if (entries > 2 * sourceLines) return "more entry lines than the source lines allow";
    return {};
}

// A timecode's fields, which order timecodes whatever the rate.
inline std::array<long, 4> TimecodeFields(std::string_view timecode) {
    std::array<long, 4> fields{};
    size_t field = 0;
    for (char character : timecode) {
        if (character == ':') {
            ++field;
            continue;
        }
        fields[field] = fields[field] * 10 + (character - '0');
    }
    return fields;
}

// Returns what breaks the rule of one subtitle at a time in the script's entries, or an empty
// text: each starts after the one before it ends, and holds a text; at most `reversed` end before
// they start (written as the source has them).
inline std::string EntryOrderProblem(std::string_view script, size_t reversed,
                                     size_t headerLines = 14) {
    std::array<long, 4> lastEnd{};
    bool any = false;
    size_t line = 0;
    for (size_t start = 0; start < script.size(); ++line) {
        const size_t end = script.find("\r\n", start);
        const std::string_view text = script.substr(start, end - start);
        start = end + 2;
        if (line < headerLines || text.rfind("$", 0) == 0) continue;
        const size_t first = text.find(','), second = text.find(',', first + 1);
        const auto from = TimecodeFields(text.substr(0, first));
        const auto to = TimecodeFields(text.substr(first + 1, second - first - 1));
        const std::string where = "entry line " + std::to_string(line + 1);
        if (second + 1 == text.size()) return where + " has no text";
        if (to < from) {
            if (reversed-- == 0) return where + " ends before it starts";
            continue;
        }
        if (any && !(lastEnd < from)) return where + " starts before the one before it ends";
        lastEnd = to;
        any = true;
    }
    return {};
}

// The entry lines after the header: every line but the alignment commands between entries.
inline size_t EntryLineCount(std::string_view script, size_t headerLines = 14) {
    size_t lines = 0;
    for (size_t start = 0, line = 0; start < script.size(); ++line) {
        const size_t end = std::min(script.find('\n', start), script.size());
        const std::string_view text = script.substr(start, end - start);
        lines += line >= headerLines && text.rfind("$HORZALIGN = ", 0) != 0 &&
                 text.rfind("$VERTALIGN = ", 0) != 0;
        start = end + 1;
    }
    return lines;
}

}  // namespace quintara::testing
