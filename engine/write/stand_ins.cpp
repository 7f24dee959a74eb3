// The stand-in table (see stand_ins.h).
#include "write/stand_ins.h"

namespace quintara {

// Two lookups by code point, one for characters replaced whatever the code page and one for those
// a page lacks; both keep no state and return views of string literals, which stay valid after the
// call.
std::optional<std::u32string_view> AlwaysReplaced(char32_t character) {
    const bool invisible = (character >= 0x200B && character <= 0x200F) ||  // zero width, marks
                           (character >= 0x202A && character <= 0x202E) ||  // embeddings
                           (character >= 0x2066 && character <= 0x2069) ||  // isolates
                           character == 0xFEFF;                             // byte-order mark
    // An engaged optional holding an empty view means the character is dropped, whereas nullopt
    // below leaves it as it is.
    if (invisible) return std::u32string_view();
    if (character == 0x00A0) return std::u32string_view(U" ");
    return std::nullopt;
}

std::u32string_view StandInFor(char32_t character) {
    static const char32_t digits[] = U"0123456789";
    if (character >= 0x06F0 && character <= 0x06F9)  // Persian digits
        return std::u32string_view(digits + (character - 0x06F0), 1);
    if (character >= 0x0660 && character <= 0x0669)  // Arabic-Indic digits
        return std::u32string_view(digits + (character - 0x0660), 1);
    switch (character) {
        case 0x06CC:  // Persian yeh
            return U"\u064A";
        case 0x2018:  // quotation marks
        case 0x2019:
        case 0x201A:
        case 0x201B:
        case 0x2032:
            return U"'";
        case 0x201C:
        case 0x201D:
        case 0x201E:
        case 0x201F:
        case 0x2033:
            return U"\"";
        case 0x2010:  // hyphens and dashes
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212:
            return U"-";
        case 0x2026:  // ellipsis
            return U"...";
        default:
            return {};
    }
}

}  // namespace quintara
