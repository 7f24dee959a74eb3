// The script's formatting codes (see styling.h). A text is read as a row of pieces: characters,
// and the tags that switch a style on or off, set a line's or the subtitle's styles, give the
// alignment, or are only removed.
#include "write/styling.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace quintara {

namespace {

enum Style { Italic, Bold, Underline, StyleCount };
constexpr std::array<char, StyleCount> Codes = {'I', 'B', 'U'};
using Styles = std::array<bool, StyleCount>;

struct Tag {
    enum Kind { None, On, Off, LineStyles, SubtitleStyles, Align, Removed } What = None;
    size_t Length = 0;
    Style Which = Italic;
    Styles Set{};               // LineStyles, SubtitleStyles
    KeypadAlignment Where = 0;  // Align
};

char Lower(char character) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
}

bool IsSpace(char character) {
    return character == ' ' || character == '\t';
}

int StyleOf(char letter) {
    switch (Lower(letter)) {
        case 'i':
            return Italic;
        case 'b':
            return Bold;
        case 'u':
            return Underline;
        default:
            return -1;
    }
}

// <i> </i> <b> </b> <u> </u>, <font ...> </font>, <s> </s>, with blanks inside the brackets.
Tag HtmlTag(std::string_view text, size_t at) {
    size_t position = at + 1;
    while (position < text.size() && IsSpace(text[position]))
        ++position;
    const bool closing = position < text.size() && text[position] == '/';
    if (closing) ++position;
    while (position < text.size() && IsSpace(text[position]))
        ++position;
    const size_t nameStart = position;
    while (position < text.size() && std::isalpha(static_cast<unsigned char>(text[position])))
        ++position;
    std::string name;
    for (size_t index = nameStart; index < position; ++index)
        name += Lower(text[index]);
    Tag tag;
    if (name == "font" && !closing) {
        if (position < text.size() && !IsSpace(text[position]) && text[position] != '>') return {};
        const size_t close = text.find_first_of("<>", position);
        if (close == std::string_view::npos || text[close] != '>') return {};
        tag.What = Tag::Removed;
        tag.Length = close + 1 - at;
        return tag;
    }
    while (position < text.size() && IsSpace(text[position]))
        ++position;
    if (position >= text.size() || text[position] != '>') return {};
    tag.Length = position + 1 - at;
    if (name == "font" || name == "s") {
        tag.What = Tag::Removed;
    } else if (name.size() == 1 && StyleOf(name[0]) >= 0) {
        tag.What = closing ? Tag::Off : Tag::On;
        tag.Which = static_cast<Style>(StyleOf(name[0]));
    } else {
        return {};
    }
    return tag;
}

// The keypad place of ASS's {\anN}, or of the older {\aN} (1-3 bottom, 5-7 top, 9-11 middle).
KeypadAlignment Alignment(std::string_view value, bool numpad) {
    int number = 0;
    for (char digit : value) {
        if (!std::isdigit(static_cast<unsigned char>(digit))) return 0;
        number = number * 10 + (digit - '0');
        if (number > 11) return 0;
    }
    if (numpad) return number >= 1 && number <= 9 ? number : 0;
    static const KeypadAlignment legacy[] = {0, 1, 2, 3, 0, 7, 8, 9, 0, 4, 5, 6};
    return value.empty() ? 0 : legacy[number];
}

// An override block "{\...}": its styles switched, its alignment, and the rest removed. A block
// holding several switches gives the first; the others are applied by the pieces after it.
Tag OverrideBlock(std::string_view text, size_t at) {
    size_t position = at + 1;
    while (position < text.size() && IsSpace(text[position]))
        ++position;
    if (position >= text.size() || text[position] != '\\') return {};
    const size_t close = text.find('}', position);
    if (close == std::string_view::npos) return {};
    Tag tag;
    tag.What = Tag::Removed;
    tag.Length = close + 1 - at;
    const std::string_view block = text.substr(position, close - position);
    for (size_t start = 0; start < block.size();) {
        size_t end = block.find('\\', start + 1);
        if (end == std::string_view::npos) end = block.size();
        std::string_view item = block.substr(start + 1, end - start - 1);
        while (!item.empty() && IsSpace(item.back()))
            item.remove_suffix(1);
        if (item.size() == 2 && StyleOf(item[0]) >= 0 && (item[1] == '0' || item[1] == '1') &&
            tag.What == Tag::Removed) {
            tag.What = item[1] == '1' ? Tag::On : Tag::Off;
            tag.Which = static_cast<Style>(StyleOf(item[0]));
        } else if (item.substr(0, 2) == "an" && tag.What == Tag::Removed) {
            if ((tag.Where = Alignment(item.substr(2), true))) tag.What = Tag::Align;
        } else if (item.size() >= 2 && item[0] == 'a' &&
                   std::isdigit(static_cast<unsigned char>(item[1])) && tag.What == Tag::Removed) {
            if ((tag.Where = Alignment(item.substr(1), false))) tag.What = Tag::Align;
        }
        start = end;
    }
    return tag;
}

// MicroDVD's {y:...} and {Y:...}, and its codes that are removed.
Tag MicroDvdCode(std::string_view text, size_t at) {
    if (at + 3 >= text.size() || text[at + 2] != ':') return {};
    const char letter = text[at + 1];
    static const std::string_view removed = "cCfFsSPH";
    if (letter != 'y' && letter != 'Y' && removed.find(letter) == std::string_view::npos) return {};
    const size_t close = text.find('}', at);
    if (close == std::string_view::npos) return {};
    Tag tag;
    tag.Length = close + 1 - at;
    tag.What = letter == 'y' ? Tag::LineStyles : letter == 'Y' ? Tag::SubtitleStyles : Tag::Removed;
    for (size_t index = at + 3; index < close; ++index)
        if (StyleOf(text[index]) >= 0) tag.Set[static_cast<size_t>(StyleOf(text[index]))] = true;
    return tag;
}

Tag TagAt(std::string_view text, size_t at) {
    if (text[at] == '<') return HtmlTag(text, at);
    if (text[at] != '{') return {};
    const Tag block = OverrideBlock(text, at);
    return block.What != Tag::None ? block : MicroDvdCode(text, at);
}

Styles Union(const Styles& a, const Styles& b) {
    Styles both{};
    for (size_t style = 0; style < StyleCount; ++style)
        both[style] = a[style] || b[style];
    return both;
}

void AppendCodes(const Styles& styles, bool closing, std::string& out) {
    for (size_t index = 0; index < StyleCount; ++index) {
        const size_t style = closing ? StyleCount - 1 - index : index;
        if (styles[style]) out.append(1, '^').append(1, Codes[style]);
    }
}

}  // namespace

KeypadAlignment StyleText(std::string_view text, std::string& out) {
    // the subtitle's own styles come from {Y:...} anywhere in it
    Styles subtitle{};
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '{') continue;
        const Tag tag = MicroDvdCode(text, at);
        if (tag.What == Tag::SubtitleStyles) subtitle = Union(subtitle, tag.Set);
    }
    KeypadAlignment alignment = 0;
    Styles open{};  // switched on by tags, carried from line to line
    for (size_t lineStart = 0; lineStart <= text.size();) {
        size_t lineEnd = text.find('|', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        Styles fixed = subtitle;  // the line's and the subtitle's styles, on the whole line
        for (size_t at = 0; at < line.size(); ++at) {
            if (line[at] != '{') continue;
            const Tag tag = MicroDvdCode(line, at);
            if (tag.What == Tag::LineStyles) fixed = Union(fixed, tag.Set);
        }
        AppendCodes(Union(open, fixed), false, out);
        for (size_t at = 0; at < line.size();) {
            const Tag tag = TagAt(line, at);
            if (tag.What == Tag::None) {
                out += line[at++];
                continue;
            }
            at += tag.Length;
            if (tag.What == Tag::Align && alignment == 0) alignment = tag.Where;
            if (tag.What != Tag::On && tag.What != Tag::Off) continue;
            const bool on = tag.What == Tag::On;
            if (open[tag.Which] == on) continue;  // already so: a stray closing tag is dropped
            open[tag.Which] = on;
            if (!fixed[tag.Which]) out.append(1, '^').append(1, Codes[tag.Which]);
        }
        AppendCodes(Union(open, fixed), true, out);
        if (lineEnd == text.size()) break;
        out += '|';
        lineStart = lineEnd + 1;
    }
    return alignment;
}

size_t FormattingLength(std::string_view text, size_t at) {
    return TagAt(text, at).Length;
}

// Every text of a job is asked, so the usual text without "<" or "{" costs two memchr calls; a
// search for either character at once (find_first_of) costs a call for every character.
bool HoldsFormatting(std::string_view text) {
    size_t angle = text.find('<'), brace = text.find('{');
    while (angle != std::string_view::npos || brace != std::string_view::npos) {
        const size_t at = std::min(angle, brace);
        if (TagAt(text, at).What != Tag::None) return true;
        if (at == angle) angle = text.find('<', at + 1);
        if (at == brace) brace = text.find('{', at + 1);
    }
    return false;
}

}  // namespace quintara
