// Single characters in UTF-8 (see utf8.h).
#include "text/utf8.h"

#include "scan/ascii_run.h"

namespace quintara {

// Converts between single characters and their UTF-8 bytes, and uses the decoder to judge whether
// a text is UTF-8. EncodeUtf8 picks one to four bytes by the size of the code and checks nothing,
// so AppendUtf8 replaces invalid values before calling it. In the other direction NextBeyondAscii
// skips ASCII and lets DecodeUtf8 try the byte it stops at, and IsUtf8BeyondAscii repeats that
// step through the text.
size_t EncodeUtf8(char32_t code, char* out) {
    if (code < 0x80) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    if (code < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code >> 6));
        out[1] = static_cast<char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (code >> 12));
        out[1] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (code & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (code >> 18));
    out[1] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (code & 0x3F));
    return 4;
}

void AppendUtf8(char32_t character, std::string& out) {
    if (character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) character = 0xFFFD;
    char bytes[4];
    out.append(bytes, EncodeUtf8(character, bytes));
}

// The text must not be empty. An ASCII byte also gives 0, so callers skip ASCII first, and
// character may have been overwritten even when the result is 0.
size_t DecodeUtf8(std::string_view text, char32_t& character) {
    const auto byte = [&text](size_t index) { return static_cast<unsigned char>(text[index]); };
    const auto continuation = [&](size_t index) {
        return index < text.size() && (byte(index) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(0);
    // Leads C0 and C1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        character = static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F));
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        character =
            static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
        // The lead byte alone does not settle it: E0 80 80 would be an overlong zero, and ED A0 80
        // the surrogate U+D800.
        const bool valid = character >= 0x800 && (character < 0xD800 || character > 0xDFFF);
        return valid ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && continuation(1) && continuation(2) && continuation(3)) {
        character = static_cast<char32_t>((lead & 0x07) << 18 | (byte(1) & 0x3F) << 12 |
                                          (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F));
        return character >= 0x10000 && character <= 0x10FFFF ? 4 : 0;
    }
    return 0;
}

std::optional<Utf8Step> NextBeyondAscii(std::string_view text, size_t at) {
    const char* const end = text.data() + text.size();
    const auto beyond = static_cast<size_t>(SkipAscii(text.data() + at, end) - text.data());
    if (beyond == text.size()) return std::nullopt;
    Utf8Step step;
    step.At = beyond;
    step.Length = DecodeUtf8(text.substr(beyond), step.Character);
    return step;
}

// A failed sequence in the last three bytes is excused only after a complete character beyond
// ASCII was found, so ASCII followed by a single E9 is not taken for UTF-8.
bool IsUtf8BeyondAscii(std::string_view text) {
    bool beyond = false;
    size_t at = 0;
    while (const std::optional<Utf8Step> step = NextBeyondAscii(text, at)) {
        // a sequence cut by the end of text (of a read) counts as valid
        if (step->Length == 0) return text.size() - step->At < 4 && beyond;
        beyond = true;
        at = step->At + step->Length;
    }
    return beyond;
}

}  // namespace quintara
