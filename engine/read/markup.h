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

// The borrowed markup at text[at] (a SubRip tag, an override block, a MicroDVD code): its length,
// with what it does given to out; 0 where there is none. <s>, <font ...>, override blocks without
// a style or alignment and MicroDVD's colour, font, size, position and charset codes are only
// removed. A block with several switches gives its first; {\anN} and the older {\aN} the place.
size_t ReadBorrowedMarkup(std::string_view text, size_t at, FormattedText& out);

// A text of the two usual syntaxes (SubRip blocks, frame-based lines): its lines at "|", the
// borrowed markup of each line read.
void AppendMarkedUpText(std::string_view text, FormattedText& out);

// Whether text holds borrowed markup that AppendMarkedUpText would read.
bool HoldsFormatting(std::string_view text);

// A WebVTT cue text line: "&amp;" and the other character references become their characters (in
// UTF-8); <i> <b> <u> switch their styles, and <c> <v> <lang> <ruby> <rt>, timestamp tags and the
// closing tags are removed.
void AppendWebVttText(std::string_view line, FormattedText& out);

// An ASS or SSA event's text: "\N" and "\n" end a line, "\h" is a blank, and every block "{...}"
// is removed (override blocks read).
void AppendAssText(std::string_view text, FormattedText& out);

// An MPL2 text, lines separated by "|": a "/" at a line's start puts the line in italics.
void AppendMpl2Text(std::string_view text, FormattedText& out);

}  // namespace quintara
