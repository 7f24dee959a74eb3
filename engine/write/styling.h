// Formatting in subtitle texts made into the script's own codes: "^I", "^B" and "^U" toggle
// italic, bold and underline and are opened and closed on every line of a subtitle, as the
// authoring tool applies them line by line; alignment tags give the subtitle's place.
#pragma once

#include <string>
#include <string_view>

namespace quintara {

// A subtitle's place on the numeric keypad: 1 bottom left ... 5 middle centre ... 9 top right;
// 0 where the text asks for none.
using KeypadAlignment = int;

// Writes text (lines joined with "|") to out with its formatting as the script's codes:
// <i> <b> <u> and their closing tags (any case, blanks inside the brackets); {\i1} {\i0} {\b1}
// {\b0} {\u1} {\u0} in ASS override blocks; MicroDVD's {y:...} for its line and {Y:...} for the
// whole subtitle. <font ...>, <s>, other override blocks and MicroDVD's colour, font, size,
// position and charset codes are removed; {\anN} and the older {\aN} give the alignment. A tag
// left open closes at the end of the subtitle, a closing tag without its opening one is removed,
// and text that only resembles a tag ("2<3", "5>1") stays. Returns the alignment.
KeypadAlignment StyleText(std::string_view text, std::string& out);

// The length of the tag or code at text[at] that StyleText makes into codes or removes, or 0.
size_t FormattingLength(std::string_view text, size_t at);

// Whether text holds formatting that StyleText would make into codes or remove.
bool HoldsFormatting(std::string_view text);

}  // namespace quintara
