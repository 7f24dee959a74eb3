// The markup that subtitle texts of several formats share: SubRip's tags (<i> <b> <u> <s>
// <font ...>), ASS override blocks ({\i1} {\an8} ...) and MicroDVD codes ({y:i} {Y:b}
// {c:$0000ff} ...), which sources of every format borrow, and HTML's character references, which
// WebVTT and SAMI share. A format's own grammar (WebVTT's tags, ASS's escapes, MPL2's italics mark)
// lives in its reader's file. What formats goes to a FormattedText; what only resembles markup
// ("2<3", "5>1") stays text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "read/formatted_text.h"

namespace quintara {

// The style a letter names in tags of every format: "i", "b" or "u" in either case; 0 for any
// other.
StyleSet StyleOf(char letter);

// The borrowed markup of one text (a line, or a text no tag runs across), read at the places its
// reader asks for, from left to right: a SubRip tag, an override block or a MicroDVD code. It
// remembers where the next "}" stands, so that a text of many "{" and no "}" is read in time
// linear in its length. <s>, <font ...>, an override block's colours, fonts and effects and
// MicroDVD's colour, font, size, position and charset codes are only removed. Every tag of a block
// counts: {\i1} {\b1} {\u1} and their 0s, {\r} back to the subtitle's own styles, {\anN} and the
// older {\aN} the place.
class BorrowedMarkup {
public:
    explicit BorrowedMarkup(std::string_view text) : text_(text) {}

    // The markup at text[at]: its length, with what it does given to out; 0 where there is none.
    size_t Read(size_t at, FormattedText& out);
    // The override block "{\...}" at text[at]: each of its tags, a backslash and a name with its
    // value, that switches a style, gives the place or resets is applied in turn, and a drawing's
    // start ({\p1}) or end ({\p0}) goes to *drawing where it is given; the rest are removed.
    // Returns the block's length, or 0 where text holds none at `at`.
    size_t ReadOverrideBlock(size_t at, FormattedText& out, int* drawing);
    // Where the first "}" from `at` on stands; npos where there is none.
    size_t NextClose(size_t at);

private:
    std::string_view text_;
    size_t closeFrom_ = std::string_view::npos;  // where the search for close_ started
    size_t close_ = std::string_view::npos;
};

// The keypad place a number gives: ASS's {\anN} and its styles' Alignment (numpad), or SSA's
// older {\aN} and Alignment (1-3 bottom, 5-7 top, 9-11 middle); 0 for any other.
KeypadAlignment KeypadPlace(std::string_view number, bool numpad);

// A tag "<name ...>" or "</name>" at text[at] == '<' (a name starts with a letter; no "<" inside):
// its name, whether it closes, and its length; an empty name where there is none ("<3", "< b>").
struct TagOfAnyName {
    std::string_view Name;
    bool Closing = false;
    size_t Length = 0;
};
TagOfAnyName ReadTagOfAnyName(std::string_view text, size_t at);

// Whether a tag's name is one of the SubRip tags sources borrow (i, b, u, s, font), in any case.
bool IsBorrowedTag(std::string_view name);

// The pairs of tags in one text ("<foo>...</foo>", "<script>...</script>"), names compared without
// case: an opening tag is matched with the first closing tag of its name after it that no earlier
// opening took. The closing tags are found in one pass over the text when the first opening tag is
// asked for, so that a text of many tags that nothing closes is read in linear time.
class TagPairs {
public:
    explicit TagPairs(std::string_view text) : text_(text) {}
    // Whether the opening tag of that name at `at` has a closing tag; that one is then taken.
    bool Opens(std::string_view name, size_t at);
    // Whether the closing tag of that name at `at` was taken by an opening one.
    bool Closes(std::string_view name, size_t at) const;

private:
    struct Closings {
        std::vector<size_t> At;
        std::vector<bool> Taken;
        size_t Next = 0;  // the first that may still be taken
    };
    void FindClosings();

    std::string_view text_;
    bool found_ = false;
    std::unordered_map<std::string, Closings> closings_;
};

// A text of the two usual syntaxes (SubRip blocks, frame-based lines): its lines at "|" and at
// ASS's "\N" and "\n", the borrowed markup of each line read, and a pair of tags that is no
// formatting removed, the text between kept ("<foo>text</foo>"); a tag nothing closes stays text
// ("<sigh>").
void AppendMarkedUpText(std::string_view text, FormattedText& out);

// The most common formatted text, "<i>text</i>" with no other markup in it, read as
// AppendMarkedUpText reads it but at a glance; false (and nothing read) for any other text.
bool ReadItalicText(std::string_view text, FormattedText& out);

// A character reference ("&amp;", "&#233;", "&#xE9;") at text[at] == '&': its character and
// length, or 0 where there is none.
size_t CharacterReference(std::string_view text, size_t at, char32_t& character);

}  // namespace quintara
