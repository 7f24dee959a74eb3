// One character into a Windows code page by the project's tables (see character_encoder.h).
#include "text/character_encoder.h"

#include <algorithm>

#include "quintara/failures.h"

namespace quintara {

namespace {
#include "text/code_page_tables.inc"

const CodePageTable& TableOf(const CodePage& page) {
    for (const CodePageTable& table : CodePageTables)
        if (table.Page == page.Number) return table;
    throw InOutError(std::string(page.Name), "No table for this code page", 0);
}

}  // namespace

CharacterEncoder::CharacterEncoder(const CodePage& page) : page_(page), table_(TableOf(page)) {}

bool CharacterEncoder::Encode(char32_t character, std::string& out) const {
    if (character < 0x80) {
        out += static_cast<char>(character);
        return true;
    }
    if (character > 0xFFFF) return false;
    // the characters stand at the even places, in order
    size_t low = 0, high = table_.Count;
    while (low < high) {
        const size_t middle = (low + high) / 2;
        if (table_.Pairs[2 * middle] < character)
            low = middle + 1;
        else
            high = middle;
    }
    if (low == table_.Count || table_.Pairs[2 * low] != character) return false;
    const unsigned bytes = table_.Pairs[2 * low + 1];
    if (bytes > 0xFF) out += static_cast<char>(bytes >> 8);
    out += static_cast<char>(bytes & 0xFF);
    return true;
}

}  // namespace quintara
