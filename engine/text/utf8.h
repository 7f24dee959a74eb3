// Single characters in UTF-8: writing one, reading one, and telling UTF-8 text from 8-bit text.
// The UTF-16 decoder, the script encoder and the other formats' character references use them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quintara {

// Writes a character (U+0000 to U+10FFFF, no surrogate) to out, which has room for 4 bytes;
// returns how many bytes it wrote.
size_t EncodeUtf8(char32_t code, char* out);

// Appends the UTF-8 bytes of a character to out; a surrogate or a value beyond U+10FFFF becomes
// U+FFFD.
void AppendUtf8(char32_t character, std::string& out);

// The length of the valid UTF-8 sequence at the start of text and its character, or 0 when the
// first byte does not start one (no overlong forms, no surrogates, nothing above U+10FFFF).
size_t DecodeUtf8(std::string_view text, char32_t& character);

// A character beyond ASCII found by NextBeyondAscii: where it starts, its length (0 where the
// bytes there start no UTF-8 sequence) and, with a length, the character.
struct Utf8Step {
    size_t At = 0;
    size_t Length = 0;
    char32_t Character = 0;
};

// The first byte beyond ASCII in text from `at` on (runs of ASCII skipped sixteen bytes at a time),
// read as UTF-8; nothing when the rest of text is ASCII.
std::optional<Utf8Step> NextBeyondAscii(std::string_view text, size_t at);

// Whether text is valid UTF-8 holding at least one character beyond ASCII (a sequence cut short by
// the end of text counts as valid).
bool IsUtf8BeyondAscii(std::string_view text);

}  // namespace quintara
