// What TTML's elements say (see ttml_attributes.h).
#include "read/formats/ttml_attributes.h"

#include "text/characters.h"

namespace quintara {

// Reduces a pugixml element to string views and a TextStyle, matching names whatever their
// namespace prefix. ReadAttributes walks the attributes once and passes each one it does not keep
// itself to ReadStyleAttribute; AttributeOf looks up a single one. The views point into pugixml's
// own text, so the document must outlive them unchanged.
std::string_view LocalName(const char* name) {
    const std::string_view whole(name);
    const size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

bool HasLocalName(const pugi::xml_node& node, std::string_view name) {
    // Processing instructions have names too, so the name alone would not prove an element.
    return node.type() == pugi::node_element && LocalName(node.name()) == name;
}

std::string_view AttributeOf(const pugi::xml_node& node, std::string_view name) {
    // The first match wins here, while in ReadAttributes a later attribute of the same local name
    // overwrites an earlier one.
    for (const pugi::xml_attribute& attribute : node.attributes())
        if (LocalName(attribute.name()) == name) return attribute.value();
    return {};
}

// A tts: attribute's formatting into style.
static void ReadStyleAttribute(std::string_view name, std::string_view value, TextStyle& style) {
    value = TrimWhiteSpace(value);
    if (name == "fontStyle") {
        // Any other value, even an empty one, gives -1, which in Take turns off an inherited
        // italic.
        style.ItalicOn = value == "italic" || value == "oblique" ? 1 : -1;
    } else if (name == "fontWeight") {
        style.BoldOn = value == "bold" ? 1 : -1;
    } else if (name == "textDecoration") {
        // Off is tested first, so it wins where both words stand; "lineThrough" alone leaves 0,
        // keeping what was inherited.
        if (value.find("noUnderline") != std::string_view::npos || value == "none")
            style.UnderlineOn = -1;
        else if (value.find("underline") != std::string_view::npos)
            style.UnderlineOn = 1;
    } else if (name == "textAlign") {
        style.Column = value == "left" || value == "start"  ? 1
                       : value == "center"                  ? 2
                       : value == "right" || value == "end" ? 3
                                                            : 0;
    } else if (name == "displayAlign") {
        // Rows count from the bottom, as on a keypad: "before" with "left" makes Place (3 - 1) * 3
        // + 1 = 7.
        style.Row = value == "before" ? 3 : value == "center" ? 2 : value == "after" ? 1 : 0;
    }
}

Attributes ReadAttributes(const pugi::xml_node& node) {
    Attributes read;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view name = LocalName(attribute.name());
        const std::string_view value = attribute.value();
        if (name == "begin")
            read.Begin = value;
        else if (name == "end")
            read.End = value;
        else if (name == "dur")
            read.Duration = value;
        else if (name == "region")
            read.Region = TrimWhiteSpace(value);
        else if (name == "style")
            read.StyleNames = value;
        else if (name == "timeContainer")
            read.TimeContainer = TrimWhiteSpace(value);
        else if (name == "id")
            read.Id = TrimWhiteSpace(value);
        else
            ReadStyleAttribute(name, value, read.Style);
    }
    return read;
}

}  // namespace quintara
