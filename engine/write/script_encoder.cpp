// UTF-8 reading, the stand-ins and the per-character cache (see script_encoder.h).
#include "write/script_encoder.h"

#include <cstring>

#include "quintara/failures.h"
#include "scan/ascii_run.h"
#include "text/double_byte_text.h"
#include "text/utf8.h"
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
    if (const std::optional<std::string_view> mark = MarkIn(encoder.Page().Number, character))
        return std::string(*mark);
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

// Asked once per character the script's code page lacks: whether a code page of the list holds it
// (a code page without a table holds nothing).
bool ScriptEncoder::HeldByAnotherCodePage(char32_t character) {
    if (others_.empty()) {
        for (const CodePage& page : CodePages()) {
            if (page.Number == encoder_.Page().Number) continue;
            try {
                others_.push_back(std::make_unique<CharacterEncoder>(page));
            } catch (const InOutError&) {
            }
        }
    }
    othersHolding_.resize(others_.size());
    bool held = false;
    for (size_t index = 0; index < others_.size(); ++index) {
        if (!CharacterBytes(*others_[index], character)) continue;
        ++othersHolding_[index];
        held = true;
    }
    return held;
}

const CodePage* ScriptEncoder::PageHoldingUnmappable() const {
    const CodePage* page = nullptr;
    size_t most = 0;
    for (size_t index = 0; index < othersHolding_.size(); ++index) {
        if (othersHolding_[index] <= most) continue;
        most = othersHolding_[index];
        page = FindCodePage(std::to_string(others_[index]->Page().Number));
    }
    return page;
}

std::u32string ScriptEncoder::WrittenLetters() {
    std::u32string letters;
    std::string bytes;
    for (char32_t character = 0x80; character < BasicPlaneEnd; ++character) {
        const Encoded& known = known_[character];
        bytes.clear();
        if (known.Known && !known.Unmappable && !AlwaysReplaced(character) &&
            encoder_.Encode(character, bytes))
            letters += character;
    }
    return letters;
}

const ScriptEncoder::Encoded& ScriptEncoder::Encode(char32_t character) {
    static const Encoded beyond{true, true, true, 1, {'?'}};
    // no code page of the list holds a character beyond the Basic Multilingual Plane
    if (character >= BasicPlaneEnd) return beyond;
    Encoded& known = known_[character];
    if (known.Known) return known;
    std::optional<std::string> bytes = CharacterBytes(encoder_, character);
    known.Known = true;
    // never more bytes than the character's UTF-8, so that a text can be encoded where it stands
    const size_t utf8Length = character < 0x800 ? 2 : 3;
    known.Unmappable = !bytes || bytes->size() > utf8Length;
    if (known.Unmappable) {
        bytes = "?";
        known.NowhereHeld = !HeldByAnotherCodePage(character);
    }
    known.Length = static_cast<uint8_t>(bytes->size());
    bytes->copy(known.Bytes, bytes->size());
    return known;
}

void ScriptEncoder::Append(std::string_view text, std::string& out) {
    const size_t before = out.size();
    out.resize(before + text.size());
    char* const end = Write(text, out.data() + before);
    out.resize(static_cast<size_t>(end - out.data()));
}

char* ScriptEncoder::Write(std::string_view text, char* out) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end) {
        const char* const ascii = SkipAscii(at, end);
        // out may stand inside the run, behind it, when a text is encoded where it stands
        if (out != at) std::memmove(out, at, static_cast<size_t>(ascii - at));
        out += ascii - at;
        at = ascii;
        if (at == end) break;
        char32_t character = 0;
        size_t length = 0;
        // the usual letter beyond ASCII, two bytes, read here; anything else by DecodeUtf8
        const auto lead = static_cast<unsigned char>(at[0]);
        if (lead >= 0xC2 && lead <= 0xDF && end - at >= 2 &&
            (static_cast<unsigned char>(at[1]) & 0xC0) == 0x80) {
            character = static_cast<char32_t>((lead & 0x1F) << 6 | (at[1] & 0x3F));
            length = 2;
        } else {
            length = DecodeUtf8(std::string_view(at, static_cast<size_t>(end - at)), character);
        }
        if (length == 0) {
            // not UTF-8: a byte of an 8-bit code page, or a fault in a Unicode source
            if (otherBytes_ == OtherBytes::Kept) {
                *out++ = *at;
            } else {
                *out++ = '?';
                ++notUtf8_;
            }
            ++at;
            continue;
        }
        if (IsSourceBytes(character)) {  // a double-byte page's character, as the source has it
            at += length;
            out += WriteSourceBytes(character, out);
            continue;
        }
        const Encoded& encoded = character < BasicPlaneEnd && known_[character].Known
                                     ? known_[character]
                                     : Encode(character);
        at += length;  // read before anything is written where it stood
        std::memcpy(out, encoded.Bytes, encoded.Length);
        out += encoded.Length;
        unmappable_ += encoded.Unmappable;
        unmappableEverywhere_ += encoded.NowhereHeld;
    }
    return out;
}

}  // namespace quintara
