// Choosing the code page (see code_page_choice.h).
#include "write/code_page_choice.h"

#include <map>
#include <memory>

#include "quintara/failures.h"
#include "text/character_encoder.h"
#include "text/utf8.h"
#include "write/script_encoder.h"

namespace quintara {

bool IsLetterOfTheCodePages(char32_t c) {
    struct Range {
        char32_t First, Last;
    };
    static const Range letters[] = {
        {0x00AA, 0x00AA}, {0x00B5, 0x00B5}, {0x00BA, 0x00BA}, {0x00C0, 0x00D6},
        {0x00D8, 0x00F6}, {0x00F8, 0x02AF},  // Latin
        {0x0300, 0x036F},                    // combining marks (Vietnamese)
        {0x0386, 0x03FF},                    // Greek
        {0x0400, 0x052F},                    // Cyrillic
        {0x05B0, 0x05F2},                    // Hebrew
        {0x0610, 0x061A}, {0x0620, 0x065F}, {0x066E, 0x06D3}, {0x06FA, 0x06FF},  // Arabic
        {0x0E01, 0x0E4E},                                                        // Thai
        {0x1100, 0x11FF}, {0x3131, 0x318E}, {0xAC00, 0xD7A3},                    // Hangul
        {0x1E00, 0x1EFF},                                      // Latin (Vietnamese)
        {0x3005, 0x3007}, {0x3041, 0x30FF},                    // kana
        {0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF},  // ideographs
        {0xFF66, 0xFF9F},                                      // half-width kana
    };
    for (const Range& range : letters)
        if (c >= range.First && c <= range.Last) return true;
    return false;
}

// The letters of text and how often each stands in it.
static std::map<char32_t, size_t> LettersOf(std::string_view text) {
    std::map<char32_t, size_t> letters;
    size_t at = 0;
    while (const std::optional<Utf8Step> step = NextBeyondAscii(text, at)) {
        if (step->Length != 0 && IsLetterOfTheCodePages(step->Character))
            ++letters[step->Character];
        at = step->At + (step->Length != 0 ? step->Length : 1);
    }
    return letters;
}

// How many of the letters the page lacks; nothing where the page has no table.
static std::optional<size_t> Unwritten(const std::map<char32_t, size_t>& letters,
                                       const CodePage& page) {
    std::unique_ptr<CharacterEncoder> encoder;
    try {
        encoder = std::make_unique<CharacterEncoder>(page);
    } catch (const InOutError&) {
        return std::nullopt;
    }
    size_t unwritten = 0;
    for (const auto& [letter, count] : letters)
        if (!CharacterBytes(*encoder, letter)) unwritten += count;
    return unwritten;
}

// After the authoring code page, a tie goes to the first of these: Western European before the
// other Latin ones, the single-byte pages before the double-byte ones, and Japanese, Korean and
// Traditional Chinese before Simplified Chinese, whose page holds most ideographs of the others.
static const int TieOrder[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256,
                               1257, 1258, 874,  932,  949,  950,  936};

CodePageChoice ChooseCodePage(std::string_view text, const CodePage& authoring) {
    const std::map<char32_t, size_t> letters = LettersOf(text);
    CodePageChoice choice{&authoring, Unwritten(letters, authoring).value_or(0), false};
    if (choice.LettersUnwritten == 0) return choice;
    for (int number : TieOrder) {
        const CodePage& page = *FindCodePage(std::to_string(number));
        if (&page == &authoring) continue;
        const std::optional<size_t> unwritten = Unwritten(letters, page);
        if (unwritten && *unwritten < choice.LettersUnwritten)
            choice = CodePageChoice{&page, *unwritten, true};
    }
    return choice;
}

}  // namespace quintara
