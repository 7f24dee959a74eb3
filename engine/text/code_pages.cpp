// The code-page table and its names (see code_pages.h).
#include "quintara/code_pages.h"

#include <string>

#include "text/characters.h"

namespace quintara {

// Keeps one fixed table of Windows code pages and looks pages up in it by name or by locale. The
// table is built on the first call and lives until the program ends, so the pointers and
// references the lookups return stay valid. CodePageOfLocale works out a page number and resolves
// it through FindCodePage. LocaleOfCodePage goes the other way, and the locale it gives for a page
// of the table leads back to that same page.
const std::vector<CodePage>& CodePages() {
    static const std::vector<CodePage> pages = {
        {874, "windows-874", "Thai", true},
        {1250, "windows-1250",
         "Central European: Polish, Czech, Slovak, Hungarian, Slovene, Croatian, Romanian", true},
        {1251, "windows-1251",
         "Cyrillic: Russian, Ukrainian, Belarusian, Bulgarian, Serbian, Macedonian", true},
        {1252, "windows-1252",
         "Western European: English, French, German, Spanish, Italian, Portuguese, Dutch, "
         "Scandinavian",
         true},
        {1253, "windows-1253", "Greek", true},
        {1254, "windows-1254", "Turkish", true},
        {1255, "windows-1255", "Hebrew", true},
        {1256, "windows-1256", "Arabic, Persian", true},
        {1257, "windows-1257", "Baltic: Estonian, Latvian, Lithuanian", true},
        {1258, "windows-1258", "Vietnamese", true},
        {932, "windows-932", "Japanese", false},
        {936, "windows-936", "Simplified Chinese", false},
        {949, "windows-949", "Korean", false},
        {950, "windows-950", "Traditional Chinese", false},
    };
    return pages;
}

// Three spellings of each page match, in either case: "Windows-1250", "CP1250" and "1250" all find
// page 1250. Nothing is trimmed, so an empty name or one with blanks around it gives null, as an
// unknown one does.
const CodePage* FindCodePage(std::string_view name) {
    const std::string wanted = LowerCase(name);
    for (const CodePage& page : CodePages()) {
        const std::string number = std::to_string(page.Number);
        if (wanted == page.Name || wanted == "cp" + number || wanted == number) return &page;
    }
    return nullptr;
}

const CodePage& CodePageOfLocale(std::string_view locale) {
    // Without a separator this is npos: the whole locale is then the language, and the size test
    // below fails before the index is used.
    const size_t languageEnd = locale.find_first_of("_.@");
    const std::string language = LowerCase(locale.substr(0, languageEnd));
    const std::string territory = locale.size() > languageEnd && locale[languageEnd] == '_'
                                      ? std::string(locale.substr(languageEnd + 1, 2))
                                      : std::string();
    const bool latin = locale.find("@latin") != std::string_view::npos;
    struct Languages {
        int Page;
        std::initializer_list<std::string_view> Codes;
    };
    static const Languages table[] = {
        {874, {"th"}},
        {1250, {"pl", "cs", "sk", "hu", "sl", "hr", "ro", "sq", "bs"}},
        {1251, {"ru", "uk", "be", "bg", "mk", "sr", "kk", "ky", "tg", "mn"}},
        {1253, {"el"}},
        {1254, {"tr", "az"}},
        {1255, {"he"}},
        {1256, {"ar", "fa", "ur"}},
        {1257, {"et", "lv", "lt"}},
        {1258, {"vi"}},
        {932, {"ja"}},
        {949, {"ko"}},
    };
    // Stays for a language the table lacks, and for an empty locale or "C".
    int page = 1252;
    for (const Languages& entry : table)
        for (std::string_view code : entry.Codes)
            if (language == code) page = entry.Page;
    // The table puts "sr" under Cyrillic, so sr_RS@latin has to be moved after the loop.
    if (language == "sr" && latin) page = 1250;
    if (language == "zh") {
        const bool traditional = territory == "TW" || territory == "HK" || territory == "MO";
        page = traditional ? 950 : 936;
    }
    // Dereferenced without a test: a page number added above must also be a row of CodePages.
    return *FindCodePage(std::to_string(page));
}

std::string LocaleOfCodePage(const CodePage& page) {
    static const std::pair<int, const char*> locales[] = {
        {874, "th_TH"},  {932, "ja_JP"},  {936, "zh_CN"},  {949, "ko_KR"},  {950, "zh_TW"},
        {1250, "pl_PL"}, {1251, "ru_RU"}, {1252, "en_US"}, {1253, "el_GR"}, {1254, "tr_TR"},
        {1255, "he_IL"}, {1256, "ar_EG"}, {1257, "lt_LT"}, {1258, "vi_VN"},
    };
    for (const auto& [number, locale] : locales)
        if (number == page.Number) return std::string(locale) + ".UTF-8";
    return "en_US.UTF-8";
}

}  // namespace quintara
