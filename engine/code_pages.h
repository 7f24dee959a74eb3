// The Windows code pages a DVD authoring machine reads scripts in ("ANSI"), by name: the
// choices of quintara-convert --encoding, with the languages each one serves.
#pragma once

#include <string_view>
#include <vector>

namespace quintara {

struct CodePage {
    int Number;                  // 1252
    std::string_view Name;       // "windows-1252"
    std::string_view Languages;  // "Western European: English, French, ..."
    bool SingleByte;             // one byte a character (874 and 1250 to 1258)
};

const std::vector<CodePage>& CodePages();

// "windows-1252", "cp1252" or "1252", in any case; nullptr for any other name.
const CodePage* FindCodePage(std::string_view name);

}  // namespace quintara
