// Re-encodes the script's texts into the authoring machine's code page. The text is read as
// UTF-8 where it is valid UTF-8; any other byte is kept as it stands, so a source already in an
// 8-bit code page passes through unchanged. A character the code page lacks becomes one "?".
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/character_encoder.h"
#include "write/code_pages.h"

namespace quintara {

class ScriptEncoder {
public:
    explicit ScriptEncoder(const CodePage& page);

    // Appends text in the code page to out.
    void Append(std::string_view text, std::string& out);
    // Characters written as "?" so far.
    size_t Unmappable() const { return unmappable_; }

private:
    void AppendCharacter(char32_t character, std::string& out);

    // What each character of the Basic Multilingual Plane became, filled as characters are met,
    // so that the platform's converter is asked once per character and job.
    struct Encoded {
        uint8_t Length = 0;  // 0: not asked yet
        char Bytes[3] = {};  // "?" for a character the code page lacks
        bool Unmappable = false;
    };

    CharacterEncoder encoder_;
    std::unique_ptr<Encoded[]> known_;
    size_t unmappable_ = 0;
};

}  // namespace quintara
