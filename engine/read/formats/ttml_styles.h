// TTML's styling as the reader needs it: formatting (italics, bold, underline and the place) as
// tts: attributes give it, what an element's attributes say, and the document's styles and
// regions by their xml:id, each resolved once, whatever names what: a style that names itself, or
// styles that name each other in a circle, add nothing by that naming. Also the XML names every
// part of the reader reads by.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vocabulary/formatting.h"

namespace quintara {

// An element's or attribute's name without its namespace prefix: "tts:fontStyle" is "fontStyle".
std::string_view LocalName(const char* name);
bool Named(const pugi::xml_node& node, std::string_view name);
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

// The second of two lengths "10% 80%" (tts:origin, tts:extent); empty where there are not two.
std::string_view SecondLength(std::string_view lengths);

// What an element's attributes say, read in one pass over them.
struct Attributes {
    std::string_view Begin, End, Duration;  // time expressions
    std::string_view Region, StyleNames, TimeContainer, Id;
    TextStyle Style;  // of its tts: attributes
};
Attributes ReadAttributes(const pugi::xml_node& node);

// The styles and regions of a document's head by their xml:id, each resolved once.
class StyleSheet {
public:
    // Reads the styles and regions of the root's head. A region's place in pixels is a part of
    // rootHeight (negative where the root gives no extent).
    void Index(const pugi::xml_node& root, double rootHeight);
    // What the styles of a list of names give ("s1 s2": s2's over s1's); unknown names give
    // nothing.
    TextStyle Named(std::string_view names) const;
    // What the region of that id gives; nullptr where there is none.
    const TextStyle* Region(std::string_view id) const;
    // How many styles name a style that leads back to them (themselves, or others that name them):
    // that naming added nothing.
    size_t Circles() const { return circles_; }

private:
    struct Entry {
        pugi::xml_node Node;
        enum class State : uint8_t { Unresolved, Resolving, Resolved } Now = State::Unresolved;
        bool InCircle = false;  // it names a style that leads back to it
        TextStyle Style;
    };
    const TextStyle& Resolve(Entry& entry);
    void NoteCircle(Entry& naming);
    TextStyle RegionStyle(const pugi::xml_node& region);
    // What a style element gives: the styles it names, then its own attributes.
    TextStyle StyleOfElement(const pugi::xml_node& element);

    std::unordered_map<std::string_view, Entry> styles_;
    std::unordered_map<std::string_view, TextStyle> regions_;
    double rootHeight_ = -1;
    size_t circles_ = 0;
};

}  // namespace quintara
