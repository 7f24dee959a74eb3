// Reading markup (see markup.h). A tag is read as what it does: switch a style on or off, set a
// line's or the subtitle's styles, give the place, or nothing but its removal.
#include "read/markup.h"

#include "characters.h"
#include "time/lenient_integer.h"
#include "utf8.h"

namespace quintara {

StyleSet StyleOf(char letter) {
    switch (LowerCase(letter)) {
        case 'i':
            return Italic;
        case 'b':
            return Bold;
        case 'u':
            return Underline;
        default:
            return 0;
    }
}

namespace {

struct Tag {
    enum Kind { None, On, Off, LineStyles, SubtitleStyles, Align, Removed } What = None;
    size_t Length = 0;
    Style Which = Italic;
    StyleSet Set = 0;           // LineStyles, SubtitleStyles
    KeypadAlignment Where = 0;  // Align
};

// <i> </i> <b> </b> <u> </u>, <font ...> </font>, <s> </s>, with blanks inside the brackets.
Tag HtmlTag(std::string_view text, size_t at) {
    size_t position = SkipBlanks(text, at + 1);
    const bool closing = position < text.size() && text[position] == '/';
    if (closing) position = SkipBlanks(text, position + 1);
    const size_t nameStart = position;
    while (position < text.size() && IsLetter(text[position]))
        ++position;
    const std::string_view name = text.substr(nameStart, position - nameStart);
    const bool font = SameLetters(name, "font");
    Tag tag;
    if (font && !closing) {
        if (position < text.size() && !IsBlank(text[position]) && text[position] != '>') return {};
        const size_t close = text.find_first_of("<>", position);
        if (close == std::string_view::npos || text[close] != '>') return {};
        tag.What = Tag::Removed;
        tag.Length = close + 1 - at;
        return tag;
    }
    position = SkipBlanks(text, position);
    if (position >= text.size() || text[position] != '>') return {};
    tag.Length = position + 1 - at;
    if (font || SameLetters(name, "s")) {
        tag.What = Tag::Removed;
    } else if (name.size() == 1 && StyleOf(name[0])) {
        tag.What = closing ? Tag::Off : Tag::On;
        tag.Which = static_cast<Style>(StyleOf(name[0]));
    } else {
        return {};
    }
    return tag;
}

// The length of the override block at text[at] == '{', or 0.
size_t OverrideBlockLength(std::string_view text, size_t at) {
    const size_t position = SkipBlanks(text, at + 1);
    if (position >= text.size() || text[position] != '\\') return 0;
    const size_t close = text.find('}', position);
    return close == std::string_view::npos ? 0 : close + 1 - at;
}

// The tags of an override block "{\...}", each a backslash and a name with its value: every one
// that switches a style, gives the place, resets or starts a drawing is applied in turn; the rest
// (colours, fonts, positions, effects) are removed. Returns the block's length, or 0 where text
// holds none at `at`.
size_t OverrideBlock(std::string_view text, size_t at, FormattedText& out, int* drawing) {
    const size_t length = OverrideBlockLength(text, at);
    if (length == 0) return 0;
    out.NoteFormatting();
    const size_t position = SkipBlanks(text, at + 1);
    const std::string_view block = text.substr(position, at + length - 1 - position);
    for (size_t start = 0; start < block.size();) {
        size_t end = block.find('\\', start + 1);
        if (end == std::string_view::npos) end = block.size();
        std::string_view item = block.substr(start + 1, end - start - 1);
        while (!item.empty() && IsBlank(item.back()))
            item.remove_suffix(1);
        start = end;
        if (item.empty()) continue;
        const std::string_view value = item.substr(1);
        const bool number = !value.empty() && IsDigit(value[0]);
        if (StyleOf(item[0]) && item[0] == LowerCase(item[0]) && number) {
            // \i1, \u0, and \b1 or a weight: 700 and above are bold
            const int weight = LenientInteger(value);
            const bool on = item[0] == 'b' && weight > 1 ? weight >= 700 : weight == 1;
            if (weight <= 1 || item[0] == 'b') out.Switch(static_cast<Style>(StyleOf(item[0])), on);
        } else if (item.substr(0, 2) == "an") {
            if (const KeypadAlignment place = KeypadPlace(item.substr(2), true))
                out.SetAlignment(place);
        } else if (item[0] == 'a' && number) {
            if (const KeypadAlignment place = KeypadPlace(value, false)) out.SetAlignment(place);
        } else if (item[0] == 'r') {
            out.ResetStyles();
        } else if (item[0] == 'p' && number && drawing) {
            *drawing = LenientInteger(value);
        }
    }
    return length;
}

// MicroDVD's {y:...} for its line and {Y:...} for the whole subtitle, and its codes that are
// removed.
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
        tag.Set = static_cast<StyleSet>(tag.Set | StyleOf(text[index]));
    return tag;
}

// A SubRip tag or a MicroDVD code (override blocks are read on their own).
Tag TagAt(std::string_view text, size_t at) {
    if (text[at] == '<') return HtmlTag(text, at);
    if (text[at] != '{') return {};
    return MicroDvdCode(text, at);
}

void Apply(const Tag& tag, FormattedText& out) {
    switch (tag.What) {
        case Tag::On:
        case Tag::Off:
            out.Switch(tag.Which, tag.What == Tag::On);
            break;
        case Tag::LineStyles:
            out.AddLineStyles(tag.Set);
            break;
        case Tag::SubtitleStyles:
            out.AddSubtitleStyles(tag.Set);
            break;
        case Tag::Align:
            out.SetAlignment(tag.Where);
            break;
        case Tag::Removed:
        case Tag::None:
            out.NoteFormatting();
            break;
    }
}

}  // namespace

size_t CharacterReference(std::string_view text, size_t at, char32_t& character) {
    const size_t length = text.substr(at, 11).find(';');  // the longest is "&#x10FFFF;"
    if (length == std::string_view::npos) return 0;
    const size_t end = at + length;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    static const std::pair<std::string_view, char32_t> named[] = {
        {"amp", U'&'},   {"lt", U'<'},        {"gt", U'>'},       {"quot", U'"'},
        {"apos", U'\''}, {"nbsp", U'\u00A0'}, {"lrm", U'\u200E'}, {"rlm", U'\u200F'},
    };
    for (const auto& [known, value] : named) {
        if (name == known) {
            character = value;
            return end - at + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char32_t value = 0;
    for (char digit : digits) {
        const int number = hex ? HexDigitValue(digit) : IsDigit(digit) ? digit - '0' : -1;
        if (number < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(number);
        if (value > 0x10FFFF) return 0;
    }
    character = value;
    return end - at + 1;
}

namespace {

// The WebVTT tag at line[at] == '<' up to its '>', or empty when there is none (or another '<'
// comes first).
std::string_view WebVttTagAt(std::string_view line, size_t at) {
    const size_t close = line.find_first_of("<>", at + 1);
    if (close == std::string_view::npos || line[close] != '>') return {};
    return line.substr(at, close - at + 1);
}

// The name of a WebVTT tag "<name ...>" or "</name>", in lower case; "c.class" gives "c".
std::string WebVttTagName(std::string_view tag) {
    size_t at = 1;
    if (at < tag.size() && tag[at] == '/') ++at;
    while (at < tag.size() && tag[at] == ' ')
        ++at;
    const size_t first = at;
    while (at < tag.size() && IsLetter(tag[at]))
        ++at;
    return LowerCase(tag.substr(first, at - first));
}

bool IsWebVttTag(std::string_view tag) {
    // a timestamp tag, <00:00:01.000>
    if (tag.size() > 2 && tag.find_first_not_of("0123456789:.", 1) == tag.size() - 1) return true;
    const std::string name = WebVttTagName(tag);
    for (const char* known : {"c", "v", "lang", "ruby", "rt", "i", "b", "u"})
        if (name == known) return true;
    return false;
}

// Appends the characters of text[from, to) as they stand.
void AppendPiece(std::string_view text, size_t from, size_t to, FormattedText& out) {
    if (to > from) out.Append(text.substr(from, to - from));
}

}  // namespace

KeypadAlignment KeypadPlace(std::string_view value, bool numpad) {
    int number = 0;
    for (char digit : value) {
        if (!IsDigit(digit)) return 0;
        number = number * 10 + (digit - '0');
        if (number > 11) return 0;
    }
    if (numpad) return number >= 1 && number <= 9 ? number : 0;
    static const KeypadAlignment legacy[] = {0, 1, 2, 3, 0, 7, 8, 9, 0, 4, 5, 6};
    return value.empty() ? 0 : legacy[number];
}

size_t ReadBorrowedMarkup(std::string_view text, size_t at, FormattedText& out) {
    if (text[at] == '{')
        if (const size_t length = OverrideBlock(text, at, out, nullptr)) return length;
    const Tag tag = TagAt(text, at);
    if (tag.What == Tag::None) return 0;
    Apply(tag, out);
    return tag.Length;
}

// Every line is read on its own: a tag ends where its line ends.
void AppendMarkedUpText(std::string_view text, FormattedText& out) {
    for (size_t lineStart = 0;;) {
        size_t lineEnd = text.find('|', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        size_t piece = 0;
        for (size_t at = 0; at < line.size();) {
            if (line[at] != '<' && line[at] != '{') {
                ++at;
                continue;
            }
            // a tag is read once; the piece before it goes first, so that its switches stand
            // after it
            const size_t block = line[at] == '{' ? OverrideBlockLength(line, at) : 0;
            const Tag tag = block == 0 ? TagAt(line, at) : Tag();
            if (block == 0 && tag.What == Tag::None) {
                ++at;
                continue;
            }
            if (at > piece) out.AppendWithinLine(line.substr(piece, at - piece));
            if (block != 0) {
                at += OverrideBlock(line, at, out, nullptr);
            } else {
                Apply(tag, out);
                at += tag.Length;
            }
            piece = at;
        }
        if (line.size() > piece) out.AppendWithinLine(line.substr(piece));
        if (lineEnd == text.size()) return;
        out.LineBreak();
        lineStart = lineEnd + 1;
    }
}

// The characters between markup are appended a run at a time: only "<", "&" and "{" can start
// markup in a WebVTT line.
bool ReadItalicText(std::string_view text, FormattedText& out) {
    constexpr std::string_view open = "<i>", close = "</i>";
    if (text.size() < open.size() + close.size() || text.substr(0, open.size()) != open ||
        text.substr(text.size() - close.size()) != close)
        return false;
    const std::string_view inner =
        text.substr(open.size(), text.size() - open.size() - close.size());
    if (inner.find('<') != std::string_view::npos || inner.find('{') != std::string_view::npos)
        return false;
    out.Switch(Italic, true);
    out.Append(inner);
    out.Switch(Italic, false);
    return true;
}

void AppendWebVttText(std::string_view line, FormattedText& out) {
    size_t piece = 0;
    for (size_t at = 0; at < line.size();) {
        const char character = line[at];
        if (character != '<' && character != '&' && character != '{') {
            ++at;
            continue;
        }
        AppendPiece(line, piece, at, out);
        piece = at;
        if (character == '<') {
            const std::string_view tag = WebVttTagAt(line, at);
            if (!tag.empty() && IsWebVttTag(tag)) {
                const std::string name = WebVttTagName(tag);
                if (name.size() == 1 && StyleOf(name[0]))
                    out.Switch(static_cast<Style>(StyleOf(name[0])), tag[1] != '/');
                at += tag.size();
                piece = at;
                continue;
            }
        } else if (character == '&') {
            char32_t referenced = 0;
            if (const size_t length = CharacterReference(line, at, referenced)) {
                std::string bytes;
                AppendUtf8(referenced, bytes);
                out.Append(bytes);
                at += length;
                piece = at;
                continue;
            }
        }
        if (const size_t length = ReadBorrowedMarkup(line, at, out)) {
            at += length;
            piece = at;
            continue;
        }
        ++at;
    }
    AppendPiece(line, piece, line.size(), out);
}

void AppendAssText(std::string_view text, FormattedText& out, bool softBreaksWrap) {
    int drawing = 0;  // from {\p1} to {\p0} the text is drawing commands
    size_t piece = 0;
    for (size_t at = 0; at < text.size();) {
        const char character = text[at];
        if (character != '{' && character != '\\' && character != '<') {
            ++at;
            continue;
        }
        if (drawing == 0) AppendPiece(text, piece, at, out);
        piece = at;
        if (character == '{') {
            const size_t close = text.find('}', at);
            if (close != std::string_view::npos) {
                // a block without a backslash is a comment
                OverrideBlock(text.substr(0, close + 1), at, out, &drawing);
                at = piece = close + 1;
                continue;
            }
        } else if (character == '\\' && at + 1 < text.size()) {
            const char escaped = text[at + 1];
            if (escaped == 'N' || escaped == 'n' || escaped == 'h') {
                if (drawing == 0)
                    out.Append(escaped == 'N' || (escaped == 'n' && !softBreaksWrap) ? '|' : ' ');
                at = piece = at + 2;
                continue;
            }
        } else if (const size_t length = drawing == 0 ? ReadBorrowedMarkup(text, at, out) : 0) {
            at = piece = at + length;
            continue;
        }
        ++at;
    }
    if (drawing == 0) AppendPiece(text, piece, text.size(), out);
}

void AppendMpl2Text(std::string_view text, FormattedText& out) {
    bool lineStart = true;
    for (size_t at = 0; at < text.size();) {
        const char character = text[at];
        if (lineStart && character == '/') {
            out.AddLineStyles(Italic);
            ++at;
            lineStart = false;
            continue;
        }
        const bool wasLineStart = lineStart;
        lineStart = false;
        if (const size_t length = ReadBorrowedMarkup(text, at, out)) {
            at += length;
            lineStart = wasLineStart && character == '{';  // codes may precede the "/"
            continue;
        }
        out.Append(character);
        lineStart = character == '|';
        ++at;
    }
}

}  // namespace quintara
