// UTF-8 reading with 8-bit bytes kept, and the per-character cache (see script_encoder.h).
#include "script_encoder.h"

namespace quintara {

constexpr char32_t BasicPlaneEnd = 0x10000;

ScriptEncoder::ScriptEncoder(const CodePage& page)
    : encoder_(page), known_(new Encoded[BasicPlaneEnd]) {}

// The length of the valid UTF-8 sequence at the start of text and its character, or 0 when the
// first byte does not start one (no overlong forms, no surrogates, nothing above U+10FFFF).
static size_t DecodeUtf8(std::string_view text, char32_t& character) {
    const auto byte = [&text](size_t index) { return static_cast<unsigned char>(text[index]); };
    const auto continuation = [&](size_t index) {
        return index < text.size() && (byte(index) & 0xC0) == 0x80;
    };
    const unsigned char lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF && continuation(1)) {
        character = static_cast<char32_t>((lead & 0x1F) << 6 | (byte(1) & 0x3F));
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF && continuation(1) && continuation(2)) {
        character =
            static_cast<char32_t>((lead & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F));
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

bool IsUtf8BeyondAscii(std::string_view text) {
    bool beyond = false;
    for (size_t at = 0; at < text.size();) {
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        char32_t character = 0;
        const size_t length = DecodeUtf8(text.substr(at), character);
        // a sequence cut by the end of text (of a read) counts as valid
        if (length == 0) return text.size() - at < 4 && beyond;
        beyond = true;
        at += length;
    }
    return beyond;
}

void ScriptEncoder::AppendCharacter(char32_t character, std::string& out) {
    if (character >= BasicPlaneEnd) {
        // no code page of the list holds a character beyond the Basic Multilingual Plane
        out += '?';
        ++unmappable_;
        return;
    }
    Encoded& known = known_[character];
    if (known.Length == 0) {
        std::string bytes;
        known.Unmappable = !encoder_.Encode(character, bytes) || bytes.size() > sizeof known.Bytes;
        if (known.Unmappable) bytes = "?";
        known.Length = static_cast<uint8_t>(bytes.size());
        bytes.copy(known.Bytes, bytes.size());
    }
    out.append(known.Bytes, known.Length);
    unmappable_ += known.Unmappable;
}

void ScriptEncoder::Append(std::string_view text, std::string& out) {
    size_t at = 0;
    while (at < text.size()) {
        size_t ascii = at;
        while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80)
            ++ascii;
        out.append(text.data() + at, ascii - at);
        at = ascii;
        if (at == text.size()) break;
        char32_t character = 0;
        const size_t length = DecodeUtf8(text.substr(at), character);
        if (length == 0) {
            out += text[at++];  // not UTF-8: a byte of an 8-bit code page, kept as it stands
            continue;
        }
        AppendCharacter(character, out);
        at += length;
    }
}

}  // namespace quintara
