// The character tests every stage of the engine uses, on ASCII only whatever the locale: digits,
// hexadecimal digits, blanks (space and tab), white space (blanks and line ends, as markup has
// it), letters compared without case, and trimming.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quintara {

inline bool IsDigit(char character) {
    return static_cast<unsigned char>(character - '0') <= 9;
}

// 0 to 15 for "0"-"9", "a"-"f" and "A"-"F"; -1 for anything else.
inline int HexDigitValue(char character) {
    if (IsDigit(character)) return character - '0';
    if (character >= 'a' && character <= 'f') return character - 'a' + 10;
    if (character >= 'A' && character <= 'F') return character - 'A' + 10;
    return -1;
}

inline bool IsBlank(char character) {
    return character == ' ' || character == '\t';
}

// Blanks and line ends: what HTML and XML take as white space between words.
constexpr std::string_view WhiteSpace = " \t\r\n";

inline bool IsWhiteSpace(char character) {
    return IsBlank(character) || character == '\r' || character == '\n';
}

inline bool IsLetter(char character) {
    return (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
}

inline char LowerCase(char character) {
    return character >= 'A' && character <= 'Z' ? static_cast<char>(character + ('a' - 'A'))
                                                : character;
}

inline std::string LowerCase(std::string_view text) {
    std::string lower(text);
    for (char& character : lower)
        character = LowerCase(character);
    return lower;
}

// Whether a and b are the same text, letters compared without case.
inline bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t index = 0; index < a.size(); ++index)
        if (LowerCase(a[index]) != LowerCase(b[index])) return false;
    return true;
}

// Whether text starts with prefix, letters compared without case.
inline bool StartsWithLetters(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameLetters(text.substr(0, prefix.size()), prefix);
}

// Where the first character that is no blank stands from at on (text.size() when none does).
inline size_t SkipBlanks(std::string_view text, size_t at) {
    while (at < text.size() && IsBlank(text[at]))
        ++at;
    return at;
}

// text without its leading and trailing blanks.
inline std::string_view TrimBlanks(std::string_view text) {
    const size_t first = SkipBlanks(text, 0);
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// text without its leading and trailing white space.
inline std::string_view TrimWhiteSpace(std::string_view text) {
    const size_t first = text.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(WhiteSpace) - first + 1);
}

}  // namespace quintara
