// UTF-8 reading, the stand-ins and the per-character cache (see script_encoder.h).
#include "write/script_encoder.h"

#include "utf8.h"
#include "write/stand_ins.h"

namespace quintara {

constexpr char32_t BasicPlaneEnd = 0x10000;

ScriptEncoder::ScriptEncoder(const CodePage& page, OtherBytes otherBytes)
    : encoder_(page), otherBytes_(otherBytes), known_(new Encoded[BasicPlaneEnd]) {}

// The bytes of every character, or false when the code page lacks one of them.
static bool EncodeAll(CharacterEncoder& encoder, std::u32string_view characters,
                      std::string& bytes) {
    for (char32_t character : characters)
        if (!encoder.Encode(character, bytes)) return false;
    return true;
}

std::optional<std::string> CharacterBytes(CharacterEncoder& encoder, char32_t character) {
    std::string bytes;
    if (const std::optional<std::u32string_view> replaced = AlwaysReplaced(character))
        if (EncodeAll(encoder, *replaced, bytes)) return bytes;
    bytes.clear();
    if (encoder.Encode(character, bytes)) return bytes;
    bytes.clear();
    const std::u32string_view standIn = StandInFor(character);
    if (!standIn.empty() && EncodeAll(encoder, standIn, bytes)) return bytes;
    return std::nullopt;
}

const ScriptEncoder::Encoded& ScriptEncoder::Encode(char32_t character) {
    static const Encoded beyond{true, true, 1, {'?'}};
    // no code page of the list holds a character beyond the Basic Multilingual Plane
    if (character >= BasicPlaneEnd) return beyond;
    Encoded& known = known_[character];
    if (known.Known) return known;
    std::optional<std::string> bytes = CharacterBytes(encoder_, character);
    known.Known = true;
    known.Unmappable = !bytes || bytes->size() > sizeof known.Bytes;
    if (known.Unmappable) bytes = "?";
    known.Length = static_cast<uint8_t>(bytes->size());
    bytes->copy(known.Bytes, bytes->size());
    return known;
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
            // not UTF-8: a byte of an 8-bit code page, or a fault in a Unicode source
            if (otherBytes_ == OtherBytes::Kept) {
                out += text[at++];
            } else {
                out += '?';
                ++notUtf8_;
                ++at;
            }
            continue;
        }
        const Encoded& encoded = Encode(character);
        out.append(encoded.Bytes, encoded.Length);
        unmappable_ += encoded.Unmappable;
        at += length;
    }
}

}  // namespace quintara
