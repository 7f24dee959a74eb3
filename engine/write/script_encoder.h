// Re-encodes the script's texts into a Windows code page. The text is read as UTF-8; invisible
// marks and the no-break space follow the stand-in table (stand_ins.h), and a character the code
// page lacks becomes its stand-in, or one "?" where it has none. A byte that starts no UTF-8
// sequence is kept as it stands for a source in an 8-bit code page (which then passes through
// unchanged), and is written as "?" for a Unicode source. A character of a double-byte source
// split into characters (text/double_byte_text.h) is written as the source's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quintara/code_pages.h"
#include "text/character_encoder.h"

namespace quintara {

// The bytes of a character in the encoder's code page: as the stand-in table always writes it,
// else itself, else its stand-in; nothing where the code page has no place for it.
std::optional<std::string> CharacterBytes(CharacterEncoder& encoder, char32_t character);

class ScriptEncoder {
public:
    enum class OtherBytes { Kept, Questioned };
    explicit ScriptEncoder(const CodePage& page, OtherBytes otherBytes = OtherBytes::Kept);

    // Appends text in the code page to out.
    void Append(std::string_view text, std::string& out);
    // Writes text in the code page at out and returns where it ends. A character never takes more
    // bytes in the code page than in UTF-8 (the longest stand-in, "...", replaces the three bytes
    // of U+2026), so text may be encoded where it stands: out at or before its first byte.
    char* Write(std::string_view text, char* out);
    // Characters written as "?" so far (of them, those no code page of the list holds: emoji,
    // Ethiopic), and bytes that were no UTF-8 written as "?".
    size_t Unmappable() const { return unmappable_; }
    size_t UnmappableEverywhere() const { return unmappableEverywhere_; }
    size_t NotUtf8() const { return notUtf8_; }
    // The code page of the list that holds the most of the characters written as "?"; none
    // where no other holds any.
    const CodePage* PageHoldingUnmappable() const;
    // The characters beyond ASCII written so far as themselves (not as "?" or a stand-in), each
    // once, in code point order: the letters the script's font must have.
    std::u32string WrittenLetters();

private:
    // What a character of the Basic Multilingual Plane becomes, found on its first use, so that
    // the code page's table is asked once per character and job.
    struct Encoded {
        bool Known = false;
        bool Unmappable = false;   // written as "?"
        bool NowhereHeld = false;  // and no code page of the list holds it
        uint8_t Length = 0;
        char Bytes[3] = {};
    };
    const Encoded& Encode(char32_t character);
    bool HeldByAnotherCodePage(char32_t character);

    CharacterEncoder encoder_;
    OtherBytes otherBytes_;
    std::unique_ptr<Encoded[]> known_;
    size_t unmappable_ = 0;
    size_t unmappableEverywhere_ = 0;
    // the other code pages' encoders, made at the first character this one lacks
    std::vector<std::unique_ptr<CharacterEncoder>> others_;
    std::vector<size_t> othersHolding_;  // how many of the characters each of others_ holds
    size_t notUtf8_ = 0;
};

}  // namespace quintara
