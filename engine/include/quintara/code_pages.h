// The Windows code pages a DVD authoring machine reads scripts in ("ANSI"), by name: the
// choices of quintara-convert --encoding, with the languages each one serves.
#pragma once

#include <string>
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

// The code page Windows uses for the language (and, for Chinese, the territory) of a locale name
// such as "pl_PL.UTF-8", "sr_RS@latin" or "zh_TW": windows-1252 for every language not listed,
// for "C" and "POSIX", and for an empty name.
const CodePage& CodePageOfLocale(std::string_view locale);

// A locale whose language's code page is page, for advice: "ru_RU.UTF-8" for windows-1251.
std::string LocaleOfCodePage(const CodePage& page);

// The code page the authoring tool reads scripts in on this machine: Windows' ANSI code page on
// Windows; elsewhere the one of the locale named by LC_ALL, else LC_CTYPE, else LANG.
const CodePage& AuthoringCodePage();
// Where AuthoringCodePage comes from: "the ANSI code page", "LANG=pl_PL.UTF-8", "no locale set".
std::string AuthoringCodePageOrigin();

}  // namespace quintara
