// Which code page a Unicode source's script is written in when none is asked for: the authoring
// code page where it holds every letter of the source; else, of the Windows code pages, the one
// that leaves the fewest letters unwritten (the authoring one wins a tie). Letters are those of
// the scripts the code pages serve (Latin, Greek, Cyrillic, Hebrew, Arabic, Thai, kana, Hangul,
// the ideographs) with their marks; symbols such as a music note decide nothing.
#pragma once

#include <cstddef>
#include <string_view>

#include "quintara/code_pages.h"

namespace quintara {

struct CodePageChoice {
    const CodePage* Page = nullptr;
    size_t LettersUnwritten = 0;      // letters of the text judged that the page lacks
    bool InsteadOfAuthoring = false;  // the authoring code page lacked letters this one holds
};

// The choice for the letters of text (UTF-8; bytes that are not are passed over).
CodePageChoice ChooseCodePage(std::string_view text, const CodePage& authoring);

// Whether a character is a letter, or a mark on one, of the scripts the code pages serve.
bool IsLetterOfTheCodePages(char32_t character);

}  // namespace quintara
