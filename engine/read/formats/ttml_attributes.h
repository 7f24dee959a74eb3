// What TTML's elements say by their names and attributes: names without their namespace prefix,
// and an element's attributes read in one pass: its times, its region, the styles it names, its
// id, and the formatting its own tts: attributes give.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string_view>

#include "vocabulary/formatting.h"

namespace quintara {

// An element's or attribute's name without its namespace prefix: "tts:fontStyle" is "fontStyle".
std::string_view LocalName(const char* name);
// Whether node is an element of that local name.
bool HasLocalName(const pugi::xml_node& node, std::string_view name);
// The attribute of that local name in any namespace (tts:, ttp:, or a prefix of the file's own).
std::string_view AttributeOf(const pugi::xml_node& node, std::string_view name);

// Formatting as TTML gives it: each style on (1), off (-1) or not given (0), and the place.
struct TextStyle {
    int8_t ItalicOn = 0, BoldOn = 0, UnderlineOn = 0;
    int8_t Column = 0;  // 1 left, 2 centre, 3 right; 0 not given
    int8_t Row = 0;     // 1 bottom, 2 middle, 3 top; 0 not given

    // Each value other gives, over this one's.
    void Take(const TextStyle& other) {
        const auto take = [](int8_t& mine, int8_t theirs) {
            if (theirs != 0) mine = theirs;
        };
        take(ItalicOn, other.ItalicOn);
        take(BoldOn, other.BoldOn);
        take(UnderlineOn, other.UnderlineOn);
        take(Column, other.Column);
        take(Row, other.Row);
    }
    StyleSet Styles() const {
        return static_cast<StyleSet>((ItalicOn > 0 ? Italic : 0) | (BoldOn > 0 ? Bold : 0) |
                                     (UnderlineOn > 0 ? Underline : 0));
    }
    // The keypad place; bottom centre where none is given.
    KeypadAlignment Place() const {
        return ((Row == 0 ? 1 : Row) - 1) * 3 + (Column == 0 ? 2 : Column);
    }
};

// What an element's attributes say, read in one pass over them.
struct Attributes {
    std::string_view Begin, End, Duration;  // time expressions
    std::string_view Region, StyleNames, TimeContainer, Id;
    TextStyle Style;  // of its tts: attributes
};
Attributes ReadAttributes(const pugi::xml_node& node);

}  // namespace quintara
