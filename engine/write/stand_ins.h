// Characters the script does not show as they are, by the project's own table, so that every
// platform writes the same bytes: C1 control characters, the zero-width space, embeddings,
// isolates and the byte-order mark are dropped and the no-break space is a blank wherever they
// stand; the zero-width joiner and non-joiner and the direction marks are written in the code pages
// that hold them (windows-1256 all four, windows-1255 the direction marks) and dropped in the
// others; and a character a code page lacks is written as its sound stand-in where it has one
// (ASCII quotes, dashes and dots; Arabic yeh for Persian yeh; ASCII digits for Persian and
// Arabic-Indic ones; a Vietnamese letter's tone as a combining mark after the letter,
// windows-1258's own spelling).
#pragma once

#include <optional>
#include <string_view>

namespace quintara {

// What the character always becomes (an empty text: dropped), or nothing when it stays itself.
std::optional<std::u32string_view> AlwaysReplaced(char32_t character);

// For a joining or direction mark (U+200C to U+200F): its byte in the code page of that number, or
// an empty text where the page lacks it (the mark is dropped); nothing for any other character.
std::optional<std::string_view> MarkIn(int codePage, char32_t character);

// The stand-in for a character a code page lacks; empty when it has none.
std::u32string_view StandInFor(char32_t character);

}  // namespace quintara
