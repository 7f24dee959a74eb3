// Checks what every script must be, whatever the source: CR LF line ends, the header, entry lines
// that start with two well-formed timecodes, and no more entries than the source has lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quintara::testing {

// The lines of a source as the reader sees them: CR ends a line, 0x1A ends the input.
inline size_t SourceLineCount(std::string_view source) {
    source = source.substr(0, source.find('\x1A'));
    size_t lines = 0;
    for (char byte : source)
        lines += byte == '\r';
    if (!source.empty() && source.back() != '\r') ++lines;
    return lines;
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
        ++entries;
        size_t first = 0, second = 0;
        if (!IsTimecode(text, first, pal ? 25 : 30) || text.size() <= first || text[first] != ',' ||
            !IsTimecode(text.substr(first + 1), second, pal ? 25 : 30) ||
            text.size() <= first + 1 + second || text[first + 1 + second] != ',')
            return "entry line " + std::to_string(line + 1) + " does not start with two timecodes";
    }
    if (entries > sourceLines) return "more entry lines than source lines";
    return {};
}

}  // namespace quintara::testing
