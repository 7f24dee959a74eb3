// One character into a Windows code page, by the project's own table of each page
// (code_page_tables.inc, made by scripts/make-code-page-tables.py from the pages' mappings, with
// the variants texts in them use): the same bytes on every system, never a "best fit" look-alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "quintara/code_pages.h"

namespace quintara {

// The characters beyond ASCII a code page holds: pairs of a character and its bytes (one byte, or
// the first byte times 256 plus the second), by character.
struct CodePageTable {
    int Page;
    const uint16_t* Pairs;
    size_t Count;
};

class CharacterEncoder {
public:
    // Fails with InOutError where the project has no table of the code page.
    explicit CharacterEncoder(const CodePage& page);
    CharacterEncoder(const CharacterEncoder&) = delete;
    CharacterEncoder& operator=(const CharacterEncoder&) = delete;

    // Appends the character's bytes in the code page to out; false (and nothing appended) when
    // the code page has no place for it.
    bool Encode(char32_t character, std::string& out) const;
    const CodePage& Page() const { return page_; }

private:
    const CodePage& page_;
    const CodePageTable& table_;
};

}  // namespace quintara
