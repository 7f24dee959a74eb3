// The report's sentences (see conversion_report.h).
#include "quintara/conversion_report.h"

namespace quintara {

// Turns the counts of a finished report into English sentence parts for display, choosing singular
// or plural wording by number. Each function only reads the report, so they can be called in any
// order. The code page and question mark texts come back empty when there is nothing to tell.
std::string Counted(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Cuts at the first colon: "Western European: English, French" gives "Western European". Without a
// colon, find returns npos and substr keeps the whole text. The result is a view into the page's
// text, not a copy.
std::string_view LanguagesOf(const CodePage& page) {
    return page.Languages.substr(0, page.Languages.find(':'));
}

std::string CodePageChoiceText(const ConversionReport& report) {
    if (!report.CodePageChosenForLetters || !report.ScriptCodePage) return {};
    const CodePage& page = *report.ScriptCodePage;
    const std::string languages(LanguagesOf(page));
    return "written in " + std::string(page.Name) + " (" + languages + "), which holds " +
           (report.LettersUnwritten == 0 ? "its letters" : "the most of its letters") +
           ": open it where the code page for non-Unicode programs is " + languages;
}

std::string QuestionMarksText(const ConversionReport& report) {
    std::string text;
    if (report.Unmappable && report.ScriptCodePage) {
        const bool one = report.Unmappable == 1;
        // UnmappableEverywhere is a subset of Unmappable, so equal counts mean that no listed page
        // would help, and the script's page goes unnamed.
        if (report.UnmappableEverywhere == report.Unmappable) {
            text = std::to_string(report.Unmappable) + (one ? " character is" : " characters are") +
                   " in no Windows code page and " + (one ? "was" : "were") + " written as \"?\"";
        } else {
            text = std::to_string(report.Unmappable) +
                   (one ? " character has" : " characters have") + " no place in " +
                   std::string(report.ScriptCodePage->Name) + (one ? " and was" : " and were") +
                   " written as \"?\"";
            // With 5 unmappable and 2 of them everywhere, this adds "(2 of them are in no Windows
            // code page)".
            if (report.UnmappableEverywhere)
                text += " (" + std::to_string(report.UnmappableEverywhere) + " of them " +
                        (report.UnmappableEverywhere == 1 ? "is" : "are") +
                        " in no Windows code page)";
        }
    }
    // Counted apart from Unmappable, so this part can stand alone or follow the first after a
    // semicolon.
    if (report.NotUtf8) {
        const bool one = report.NotUtf8 == 1;
        text += (text.empty() ? "" : "; ") + std::to_string(report.NotUtf8) +
                (one ? " byte was" : " bytes were") + " no UTF-8 and " + (one ? "was" : "were") +
                " written as \"?\"";
    }
    return text;
}

bool AnotherCodePageHelps(const ConversionReport& report) {
    return report.Unmappable > report.UnmappableEverywhere;
}

std::string EndsBeforeStartText(const ConversionReport& report) {
    std::string text =
        "subtitles that end before they start: " + std::to_string(report.EndsBeforeStart) +
        (report.EndsBeforeStart == 1 ? " (script line " : " (script lines ");
    for (size_t index = 0; index < report.EndsBeforeStartLines.size(); ++index)
        text += (index == 0 ? "" : ", ") + std::to_string(report.EndsBeforeStartLines[index]);
    // Unsigned subtraction: the list must never be longer than the count. 12 entries with 10
    // listed lines end in "and 2 more".
    const size_t unlisted = report.EndsBeforeStart - report.EndsBeforeStartLines.size();
    if (unlisted != 0) text += " and " + std::to_string(unlisted) + " more";
    return text + ")";
}

}  // namespace quintara
