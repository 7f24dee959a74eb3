// The report's sentences (see conversion_report.h).
#include "quintara/conversion_report.h"

namespace quintara {

std::string Counted(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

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
        text = std::to_string(report.Unmappable) + (one ? " character has" : " characters have") +
               " no place in " + std::string(report.ScriptCodePage->Name) +
               (one ? " and was" : " and were") + " written as \"?\"";
    }
    if (report.NotUtf8) {
        const bool one = report.NotUtf8 == 1;
        text += (text.empty() ? "" : "; ") + std::to_string(report.NotUtf8) +
                (one ? " byte was" : " bytes were") + " no UTF-8 and " + (one ? "was" : "were") +
                " written as \"?\"";
    }
    return text;
}

}  // namespace quintara
