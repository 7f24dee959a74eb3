// UTF-8 reading with 8-bit bytes kept, and the per-character cache (see script_encoder.h).
#include "write/script_encoder.h"

#include "utf8.h"

namespace quintara {

constexpr char32_t BasicPlaneEnd = 0x10000;

ScriptEncoder::ScriptEncoder(const CodePage& page)
    : encoder_(page), known_(new Encoded[BasicPlaneEnd]) {}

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
