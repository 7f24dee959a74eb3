// The markup of subtitle texts, read in one place for every format: SubRip's tags (<i> <b> <u>
// <s> <font ...>), ASS override blocks ({\i1} {\an8} ...) and MicroDVD codes ({y:i} {Y:b}
// {c:$0000ff} ...), which sources of every format borrow, and each format's own: WebVTT's tags and
// character references, ASS's escapes, MPL2's italics mark. What formats goes to a FormattedText;
// what only resembles markup ("2<3", "5>1") stays text.
#pragma once

#include <cstddef>
#include <string_view>

#include "read/formatted_text.h"

namespace quintara {

// The style a letter names in tags of every format: "i", "b" or "u" in either case; 0 for any
// other.
StyleSet StyleOf(char letter);

// The borrowed markup at text[at] (a SubRip tag, an override block, a MicroDVD code): its length,
// with what it does given to out; 0 where there is none. <s>, <font ...>, an override block's
// colours, fonts and effects and MicroDVD's colour, font, size, position and charset codes are
// only removed. Every tag of a block counts: {\i1} {\b1} {\u1} and their 0s, {\r} back to the
// subtitle's own styles, {\anN} and the older {\aN} the place.
size_t ReadBorrowedMarkup(std::string_view text, size_t at, FormattedText& out);

// The keypad place a number gives: ASS's {\anN} and its styles' Alignment (numpad), or SSA's
// older {\aN} and Alignment (1-3 bottom, 5-7 top, 9-11 middle); 0 for any other.
KeypadAlignment KeypadPlace(std::string_view number, bool numpad);

// A text of the two usual syntaxes (SubRip blocks, frame-based lines): its lines at "|", the
// borrowed markup of each line read.
void AppendMarkedUpText(std::string_view text, FormattedText& out);

// The most common formatted text, "<i>text</i>" with no other markup in it, read as
// AppendMarkedUpText reads it but at a glance; false (and nothing read) for any other text.
bool ReadItalicText(std::string_view text, FormattedText& out);

// A WebVTT cue text line: "&amp;" and the other character references become their characters (in
// UTF-8); <i> <b> <u> switch their styles, and <c> <v> <lang> <ruby> <rt>, timestamp tags and the
// closing tags are removed.
void AppendWebVttText(std::string_view line, FormattedText& out);

// An ASS or SSA event's text: "\N" ends a line, as "\n" does where the script's WrapStyle is 2
// (elsewhere, softBreaksWrap, it is a blank), "\h" is a blank; every block "{...}" is removed,
// override blocks read (a drawing, from {\p1} to {\p0}, removed with its commands).
void AppendAssText(std::string_view text, FormattedText& out, bool softBreaksWrap = false);

// A character reference ("&amp;", "&#233;", "&#xE9;") at text[at] == '&': its character and
// length, or 0 where there is none.
size_t CharacterReference(std::string_view text, size_t at, char32_t& character);

// An MPL2 text, lines separated by "|": a "/" at a line's start puts the line in italics.
void AppendMpl2Text(std::string_view text, FormattedText& out);

}  // namespace quintara
