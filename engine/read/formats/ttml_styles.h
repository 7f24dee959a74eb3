// TTML's style sheet: the document's styles and regions by their xml:id, each resolved once,
// whatever names what: a style that names itself, or styles that name each other in a circle, add
// nothing by that naming.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "read/formats/ttml_attributes.h"
#include "vocabulary/formatting.h"

namespace quintara {

// The second of two lengths "10% 80%" (tts:origin, tts:extent); empty where there are not two.
std::string_view SecondLength(std::string_view lengths);

// The styles and regions of a document's head by their xml:id, each resolved once.
class StyleSheet {
public:
    // Reads the styles and regions of the root's head. A region's place in pixels is a part of
    // rootHeight (negative where the root gives no extent).
    void Index(const pugi::xml_node& root, double rootHeight);
    // What the styles of a list of names give ("s1 s2": s2's over s1's); unknown names give
    // nothing.
    TextStyle Named(std::string_view names) const;
    // What an element's attributes give: the styles it names, then its own tts: attributes.
    TextStyle StyleOf(const Attributes& attributes) const;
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

    std::unordered_map<std::string_view, Entry> styles_;
    std::unordered_map<std::string_view, TextStyle> regions_;
    double rootHeight_ = -1;
    size_t circles_ = 0;
};

}  // namespace quintara
