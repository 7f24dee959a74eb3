// The font label's and the caption's texts (see window_texts.h).
#include "window_texts.h"

#include "form_description.h"

namespace quintara::form {

std::string FontDescription(std::string_view face, bool bold, bool italic, int points) {
    std::string description(face);
    if (bold) description += " Bold";
    if (italic) description += " Italic";
    return description + ", " + std::to_string(points) + "pt";
}

std::string WindowCaption(std::string_view sourcePath) {
    if (sourcePath.empty()) return std::string(Caption);
    return std::string(Caption) + " - " + FileNamePart(sourcePath);
}

// Why the script is in its code page, after the characters it lacks.
static std::string WhyThisCodePage(const ConversionReport& report) {
    if (!report.ScriptCodePage || report.Unmappable == 0) return {};
    const std::string name(report.ScriptCodePage->Name);
    if (report.CodePageChosenForLetters)
        return ": " + name + " holds " +
               (report.LettersUnwritten == 0 ? "its letters" : "the most of its letters");
    return ": " + name + " is this machine's code page for non-Unicode programs, the one " +
           "DVDMaestro reads the script in";
}

std::string ConversionNotice(const ConversionReport& report, std::string_view sourcePath) {
    const std::string name = FileNamePart(sourcePath);
    const std::string damage =
        report.SourceDamage.empty() ? "" : "In " + name + ", " + report.SourceDamage + ".";
    const auto withDamage = [&](const std::string& text) {
        return damage.empty() ? text : text + "\n\n" + damage;
    };
    if (!report.HasSubtitles() && report.WithoutText == 0)
        return withDamage("No subtitles found in " + name + ": the script holds the header only.");
    if (!report.HasSubtitles())
        return withDamage("No subtitles found in " + name + ": its " +
                          std::to_string(report.WithoutText) +
                          (report.WithoutText == 1 ? " entry holds" : " entries hold") +
                          " no text.");
    std::string notice = damage;
    if (const std::string chosen = CodePageChoiceText(report); !chosen.empty()) {
        if (!notice.empty()) notice += "\n\n";
        notice += "The script of " + name + " is " + chosen + ".";
    }
    if (const std::string marks = QuestionMarksText(report); !marks.empty()) {
        if (!notice.empty()) notice += "\n\n";
        notice += "In the script of " + name + ", " + marks + WhyThisCodePage(report) +
                  ". The script is kept. To write another code page, set this machine's code "
                  "page for non-Unicode programs to one that holds them, or use "
                  "quintara-convert --encoding.";
    }
    return notice;
}

}  // namespace quintara::form
