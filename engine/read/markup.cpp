// Reading markup (see markup.h). A tag is read as what it does: switch a style on or off, set a
// line's or the subtitle's styles, give the place, or nothing but its removal.
#include "read/markup.h"

#include <algorithm>

#include "text/characters.h"
#include "time/lenient_integer.h"

namespace quintara {

// Recognises inline markup at a given offset of a subtitle text and turns it into calls on a
// FormattedText. The readers report the length they matched, and a length of 0 means no markup, so
// the caller keeps that character as text. AppendMarkedUpText drives the whole: for each line it
// tries an override block, then a tag or code, then a tag of any name that has a partner, and it
// appends the pending plain text before applying what it found. BorrowedMarkup remembers the next
// "}" and TagPairs remembers the closing tags, so both are meant to be asked from left to right.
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

// A default Tag, with What at None, is the answer for "not markup here". Which counts only for On
// and Off.
struct Tag {
    enum Kind { None, On, Off, LineStyles, SubtitleStyles, Removed } What = None;
    size_t Length = 0;
    Style Which = Italic;
    StyleSet Set = 0;  // LineStyles, SubtitleStyles
};

// <i> </i> <b> </b> <u> </u>, <font ...> </font>, <s> </s>, with blanks inside the brackets.
Tag HtmlTag(std::string_view text, size_t at) {
    // Blanks are allowed before and after the slash and before the ">": "< /i >" at 0 has its ">"
    // at 5, which gives a Length of 6.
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
        // The name stops at the first character that is no letter, so "<font1>" also arrives here
        // with the name "font"; it is refused and stays text.
        if (position < text.size() && !IsBlank(text[position]) && text[position] != '>') return {};
        // A "<" met before the ">" means this tag was never finished. In "<font color=red <i>" the
        // font part stays text and the "<i>" is read when the caller gets to it.
        const size_t close = text.find_first_of("<>", position);
        if (close == std::string_view::npos || text[close] != '>') return {};
        tag.What = Tag::Removed;
        tag.Length = close + 1 - at;
        return tag;
    }
    position = SkipBlanks(text, position);
    // Only an opening font tag may carry attributes. "<i class=x>" is refused here, though
    // AppendMarkedUpText can still remove it as one of a pair.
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

// The length of the override block at text[at] == '{', whose first "}" from there on stands at
// close; 0 where there is none.
size_t OverrideBlockLength(std::string_view text, size_t at, size_t close) {
    const size_t position = SkipBlanks(text, at + 1);
    // The backslash is what tells an override block from a MicroDVD code or from plain text in
    // braces.
    if (position >= text.size() || text[position] != '\\') return 0;
    return close == std::string_view::npos ? 0 : close + 1 - at;
}

}  // namespace

size_t BorrowedMarkup::NextClose(size_t at) {
    // The remembered answer holds for any place from closeFrom_ up to close_, and npos holds for
    // any later place too. In "{{{" the call at 0 searches once and the calls at 1 and 2 reuse its
    // npos.
    if (at < closeFrom_ || (close_ != std::string_view::npos && close_ < at)) {
        close_ = text_.find('}', at);
        closeFrom_ = at;
    }
    return close_;
}

size_t BorrowedMarkup::ReadOverrideBlock(size_t at, FormattedText& out, int* drawing) {
    const std::string_view text = text_;
    // The character at `at` is read unchecked, so `at` must lie inside the text. Where the length
    // is 0, out has not been touched.
    const size_t length = text[at] == '{' ? OverrideBlockLength(text, at, NextClose(at)) : 0;
    if (length == 0) return 0;
    out.NoteFormatting();
    const size_t position = SkipBlanks(text, at + 1);
    // The block runs from its first backslash up to, but without, the "}": "{\i1\b0}" at 0 has
    // length 8 and position 1, so 6 characters are taken, "\i1\b0".
    const std::string_view block = text.substr(position, at + length - 1 - position);
    for (size_t start = 0; start < block.size();) {
        // start stands on a backslash in each round, the first by OverrideBlockLength's check and
        // later ones by this search. "\i1\b0" gives "i1" (start 0, end 3) and then "b0" (start 3,
        // end 6).
        size_t end = block.find('\\', start + 1);
        if (end == std::string_view::npos) end = block.size();
        std::string_view item = block.substr(start + 1, end - start - 1);
        while (!item.empty() && IsBlank(item.back()))
            item.remove_suffix(1);
        start = end;
        // Two backslashes in a row, or one at the end, leave an empty item; the substr(1) below
        // would throw on it.
        if (item.empty()) continue;
        const std::string_view value = item.substr(1);
        // Asking for a digit right after the letter keeps longer names apart from the short ones:
        // "bord2" is not bold, "pos(1,2)" is not a drawing and "alpha" is not a place.
        const bool number = !value.empty() && IsDigit(value[0]);
        if (StyleOf(item[0]) && item[0] == LowerCase(item[0]) && number) {
            // \i1, \u0, and \b1 or a weight: 700 and above are bold
            const int weight = LenientInteger(value);
            const bool on = item[0] == 'b' && weight > 1 ? weight >= 700 : weight == 1;
            // Only bold takes a number above 1: "\b400" switches it off and "\b700" on, while
            // "\i2" changes nothing.
            if (weight <= 1 || item[0] == 'b') out.Switch(static_cast<Style>(StyleOf(item[0])), on);
        } else if (item.substr(0, 2) == "an") {
            // A number that names no place gives 0, so "\an0" leaves the alignment as it was.
            if (const KeypadAlignment place = KeypadPlace(item.substr(2), true))
                out.SetAlignment(place);
        } else if (item[0] == 'a' && number) {
            if (const KeypadAlignment place = KeypadPlace(value, false)) out.SetAlignment(place);
        } else if (item[0] == 'r') {
            // Only the first letter is looked at, so an "\r" followed by a style's name resets in
            // the same way and the name is ignored.
            out.ResetStyles();
        } else if (item[0] == 'p' && number && drawing) {
            *drawing = LenientInteger(value);
        }
    }
    return length;
}

namespace {

// MicroDVD's {y:...} for its line and {Y:...} for the whole subtitle, and its codes that are
// removed; close is where the first "}" from `at` on stands.
Tag MicroDvdCode(std::string_view text, size_t at, size_t close) {
    // At least one character must follow the colon's place, which also makes the reads at + 1 and
    // at + 2 valid. The shortest code accepted is "{y:}", which sets no style.
    if (at + 3 >= text.size() || text[at + 2] != ':') return {};
    const char letter = text[at + 1];
    static const std::string_view removed = "cCfFsSPH";
    if (letter != 'y' && letter != 'Y' && removed.find(letter) == std::string_view::npos) return {};
    if (close == std::string_view::npos) return {};
    Tag tag;
    tag.Length = close + 1 - at;
    tag.What = letter == 'y' ? Tag::LineStyles : letter == 'Y' ? Tag::SubtitleStyles : Tag::Removed;
    // Each character up to the "}" adds its style, and separators add 0, so "{y:i,b}" gives italic
    // and bold together.
    for (size_t index = at + 3; index < close; ++index)
        tag.Set = static_cast<StyleSet>(tag.Set | StyleOf(text[index]));
    return tag;
}

void Apply(const Tag& tag, FormattedText& out) {
    // Both callers turn away a Tag of None beforehand, since None has no Length to step over.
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
        case Tag::Removed:
        case Tag::None:
            out.NoteFormatting();
            break;
    }
}

}  // namespace

size_t CharacterReference(std::string_view text, size_t at, char32_t& character) {
    // The bounded window keeps the cost of each "&" constant in a text with no ";". For "&amp;" at
    // 0 the ";" is at 4, the name is "amp" and the length returned is 5.
    const size_t length = text.substr(at, 11).find(';');  // the longest is "&#x10FFFF;"
    if (length == std::string_view::npos) return 0;
    const size_t end = at + length;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    static const std::pair<std::string_view, char32_t> named[] = {
        {"amp", U'&'},   {"lt", U'<'},        {"gt", U'>'},       {"quot", U'"'},
        {"apos", U'\''}, {"nbsp", U'\u00A0'}, {"lrm", U'\u200E'}, {"rlm", U'\u200F'},
    };
    for (const auto& [known, value] : named) {
        // Names are compared with their case, so "&AMP;" is not taken. character is written only
        // on success.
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
        // Checked after each digit, this also keeps value from overflowing: it is at most 0x10FFFF
        // before the next multiplication by 16. "&#xE9;" goes 14, then 14 * 16 + 9 = 233.
        if (value > 0x10FFFF) return 0;
    }
    character = value;
    return end - at + 1;
}

KeypadAlignment KeypadPlace(std::string_view value, bool numpad) {
    int number = 0;
    for (char digit : value) {
        if (!IsDigit(digit)) return 0;
        number = number * 10 + (digit - '0');
        // Stopping above 11 keeps number within the 12 entries of the table below and rules out
        // overflow on long runs of digits.
        if (number > 11) return 0;
    }
    if (numpad) return number >= 1 && number <= 9 ? number : 0;
    // Indexed by the older number, with 0 where it names no place: 6 gives keypad 8, 10 gives 5,
    // and 4 gives none.
    static const KeypadAlignment legacy[] = {0, 1, 2, 3, 0, 7, 8, 9, 0, 4, 5, 6};
    return value.empty() ? 0 : legacy[number];
}

namespace {

// A SubRip tag or a MicroDVD code of markup's text (override blocks are read on their own).
Tag TagAt(std::string_view text, size_t at, BorrowedMarkup& markup) {
    if (text[at] == '<') return HtmlTag(text, at);
    if (text[at] != '{') return {};
    // The "}" found is an index into markup's own text, so text must be that same text.
    return MicroDvdCode(text, at, markup.NextClose(at));
}

}  // namespace

size_t BorrowedMarkup::Read(size_t at, FormattedText& out) {
    if (const size_t length = ReadOverrideBlock(at, out, nullptr)) return length;
    const Tag tag = TagAt(text_, at, *this);
    if (tag.What == Tag::None) return 0;
    Apply(tag, out);
    return tag.Length;
}

TagOfAnyName ReadTagOfAnyName(std::string_view text, size_t at) {
    TagOfAnyName tag;
    size_t position = at + 1;
    tag.Closing = position < text.size() && text[position] == '/';
    if (tag.Closing) position = SkipBlanks(text, position + 1);
    const size_t nameStart = position;
    // No blank is skipped after the "<" of an opening tag, so "< b>" has no name here, although
    // HtmlTag accepts it.
    if (position >= text.size() || !IsLetter(text[position])) return {};
    while (position < text.size() &&
           (IsLetter(text[position]) || IsDigit(text[position]) || text[position] == '-' ||
            text[position] == '_' || text[position] == ':'))
        ++position;
    const std::string_view name = text.substr(nameStart, position - nameStart);
    if (tag.Closing) {
        position = SkipBlanks(text, position);
    } else if (position < text.size() && text[position] != '>') {
        // A name may be followed by white space before attributes or by a dot before classes:
        // "<c.yellow>" has the name "c" and a Length of 10.
        if (!IsWhiteSpace(text[position]) && text[position] != '.') return {};
        position = text.find_first_of("<>", position);  // attributes or classes
    }
    // This also catches the npos of the search above, which is larger than any size.
    if (position >= text.size() || text[position] != '>') return {};
    tag.Name = name;
    tag.Length = position + 1 - at;
    return tag;
}

bool IsBorrowedTag(std::string_view name) {
    // "s" is named on its own because StyleOf gives 0 for it.
    return (name.size() == 1 && (StyleOf(name[0]) || LowerCase(name[0]) == 's')) ||
           SameLetters(name, "font");
}

void TagPairs::FindClosings() {
    found_ = true;
    // Scanning forwards leaves each At in ascending order, which the cursor in Opens and the
    // binary search in Closes depend on. At and Taken grow together, one entry for each closing
    // tag.
    for (size_t at = text_.find("</"); at != std::string_view::npos;
         at = text_.find("</", at + 1)) {
        const TagOfAnyName tag = ReadTagOfAnyName(text_, at);
        if (tag.Name.empty()) continue;
        Closings& closings = closings_[LowerCase(tag.Name)];
        closings.At.push_back(at);
        closings.Taken.push_back(false);
    }
}

bool TagPairs::Opens(std::string_view name, size_t at) {
    // Next only moves forward, so the opening tags of a name must be asked for in the order they
    // stand in the text. In "<a><a></a>" the first opening takes the closing at 6 and the second
    // gets false.
    if (!found_) FindClosings();
    const auto found = closings_.find(LowerCase(name));
    if (found == closings_.end()) return false;
    Closings& closings = found->second;
    while (closings.Next < closings.At.size() && closings.At[closings.Next] < at)
        ++closings.Next;
    if (closings.Next == closings.At.size()) return false;
    closings.Taken[closings.Next++] = true;
    return true;
}

bool TagPairs::Closes(std::string_view name, size_t at) const {
    // Before the first call of Opens the map is empty and the answer is false, which is right for
    // a closing tag with no opening before it. Openings must therefore be asked for before the
    // closings that follow them.
    const auto found = closings_.find(LowerCase(name));
    if (found == closings_.end()) return false;
    const Closings& closings = found->second;
    const auto place = std::lower_bound(closings.At.begin(), closings.At.end(), at);
    return place != closings.At.end() && *place == at &&
           closings.Taken[static_cast<size_t>(place - closings.At.begin())];
}

// The length of the tag at line[at] where it is one of a pair (the line starting at lineStart of
// the text pairs were found in); 0 where it is not.
static size_t PairedTagLength(std::string_view line, size_t at, size_t lineStart, TagPairs& pairs) {
    const TagOfAnyName tag = ReadTagOfAnyName(line, at);
    if (tag.Name.empty()) return 0;
    // TagPairs counts from the start of the whole text and `at` from the start of the line, hence
    // the sum.
    const bool paired = tag.Closing ? pairs.Closes(tag.Name, lineStart + at)
                                    : pairs.Opens(tag.Name, lineStart + at);
    return paired ? tag.Length : 0;
}

// Every line is read on its own: a tag ends where its line ends.
void AppendMarkedUpText(std::string_view text, FormattedText& out) {
    // Pairs are sought over the whole text, so an opening tag on one line can match a closing tag
    // on a later one, while BorrowedMarkup below sees one line and finds no "}" beyond it.
    TagPairs pairs(text);
    for (size_t lineStart = 0;;) {
        size_t lineEnd = text.find('|', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        BorrowedMarkup markup(line);
        // Everything from piece up to `at` is plain text not yet appended; each branch that
        // consumes something appends it first and then moves piece past what was consumed.
        size_t piece = 0;
        for (size_t at = 0; at < line.size();) {
            if (line[at] == '\\' && at + 1 < line.size() &&
                (line[at + 1] == 'N' || line[at + 1] == 'n')) {
                // ASS's line break, which SubRip files from fansubs and web tools carry
                if (at > piece) out.AppendWithinLine(line.substr(piece, at - piece));
                out.LineBreak();
                // For "a\Nb" the "a" is appended, the line broken, and both positions go from 1 to
                // 3, where "b" starts.
                at = piece = at + 2;
                continue;
            }
            if (line[at] != '<' && line[at] != '{') {
                ++at;
                continue;
            }
            // a tag is read once; the piece before it goes first, so that its switches stand
            // after it
            const size_t block =
                line[at] == '{' ? OverrideBlockLength(line, at, markup.NextClose(at)) : 0;
            const Tag tag = block == 0 ? TagAt(line, at, markup) : Tag();
            if (block == 0 && tag.What == Tag::None) {
                const size_t length =
                    line[at] == '<' ? PairedTagLength(line, at, lineStart, pairs) : 0;
                // Nothing was recognised, as in "2<3" or a tag without a partner: stepping on
                // without moving piece keeps the character in the pending text.
                if (length == 0) {
                    ++at;
                    continue;
                }
                if (at > piece) out.AppendWithinLine(line.substr(piece, at - piece));
                at = piece = at + length;
                continue;
            }
            if (at > piece) out.AppendWithinLine(line.substr(piece, at - piece));
            if (block != 0) {
                // The length returned equals block, which is not 0, so the loop moves on.
                at += markup.ReadOverrideBlock(at, out, nullptr);
            } else {
                Apply(tag, out);
                at += tag.Length;
            }
            piece = at;
        }
        if (line.size() > piece) out.AppendWithinLine(line.substr(piece));
        // Tested before the break is added, so a text without "|" gets none here, while "a|" gets
        // one break and then an empty last line.
        if (lineEnd == text.size()) return;
        out.LineBreak();
        lineStart = lineEnd + 1;
    }
}

bool ReadItalicText(std::string_view text, FormattedText& out) {
    constexpr std::string_view open = "<i>", close = "</i>";
    // The length is checked first so that the two tags cannot overlap and the subtraction for
    // inner cannot wrap. The compare is exact: "<I>" is left to the full reader.
    if (text.size() < open.size() + close.size() || text.substr(0, open.size()) != open ||
        text.substr(text.size() - close.size()) != close)
        return false;
    const std::string_view inner =
        text.substr(open.size(), text.size() - open.size() - close.size());
    // These three characters are the ones AppendMarkedUpText reacts to inside a line. The test
    // comes before out is touched, so after false the caller can still read the text in full.
    if (inner.find_first_of("<{\\") != std::string_view::npos) return false;
    out.Switch(Italic, true);
    out.Append(inner);
    out.Switch(Italic, false);
    return true;
}

}  // namespace quintara
