// The font label's and the caption's texts (see window_texts.h).
#include "window_texts.h"

#include <vector>

#include "form_description.h"

namespace quintara::form {

// Words what the window shows from plain values and a ConversionReport; it touches no control and
// keeps nothing between calls. The notice is the largest text: ConversionNotice tests the report
// point by point, gathers one paragraph for each point that applies and joins them into a single
// text. Its paragraph on question marks is put together from two helpers, one for the reason and
// one for the remedy, and both word their advice for the system passed in.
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
static std::string WhyThisCodePage(const ConversionReport& report, System system) {
    // ScriptCodePage must be set here; ConversionNotice tests it before it calls this.
    const std::string name(report.ScriptCodePage->Name);
    // A page chosen for the letters is explained the same way on every system, so this comes
    // before the system is looked at. With LettersUnwritten at 0 the page holds "its letters",
    // with 3 only "the most of its letters".
    if (report.CodePageChosenForLetters)
        return ": " + name + " holds " +
               (report.LettersUnwritten == 0 ? "its letters" : "the most of its letters");
    if (system == System::Windows)
        return ": " + name + " is this machine's code page for non-Unicode programs, the one " +
               "DVDMaestro reads the script in";
    return ": " + name + " is the code page of this system's language (its locale), the one " +
           "DVDMaestro is taken to read the script in";
}

// What helps where characters were written as "?": another code page, as the system sets it, or
// nothing where no code page holds them.
static std::string WhatHelps(const ConversionReport& report, System system) {
    const bool one = report.Unmappable == 1;
    const std::string them = one ? "it" : "them";
    // With no character lost the advice is empty, and the notice's paragraph ends at "The script
    // is kept."
    if (!AnotherCodePageHelps(report))
        return report.Unmappable == 0
                   ? ""
                   : " No Windows code page holds " + them + ", so no setting brings " + them +
                         " to the disc: change " + them + " in the source where " +
                         (one ? "it matters." : "they matter.");
    // May be null when no page is known to hold the characters. The Windows advice then leaves out
    // its example languages, and the other advice takes the locale of windows-1251 as its example,
    // so FindCodePage has to know that name.
    const CodePage* holding = report.PageHoldingUnmappable;
    if (system == System::Windows)
        return " To write another code page, set this machine's code page for non-Unicode "
               "programs to one that holds " +
               them +
               (holding ? " (" + std::string(LanguagesOf(*holding)) + ", for one)"
                        : std::string()) +
               ", or use quintara-convert --encoding.";
    return " To write another code page, start Quintara in a locale whose language's code page "
           "holds " +
           them + " (LANG=" + LocaleOfCodePage(holding ? *holding : *FindCodePage("windows-1251")) +
           " quintara, for one), or use quintara-convert --encoding.";
}

std::string StatusText(const ConversionReport& report, std::string_view scriptPath) {
    return FileNamePart(scriptPath) + " written: " + ReportSummary(report);
}

std::string ConversionNotice(const ConversionReport& report, std::string_view sourcePath,
                             System system) {
    const std::string name = FileNamePart(sourcePath);
    // The order of the tests below is the order of the paragraphs in the box.
    std::vector<std::string> paragraphs;
    if (!report.HasSubtitles())
        paragraphs.push_back(
            report.WithoutText == 0
                ? "No subtitles found in " + name + ": the script holds the header only."
                : "No subtitles found in " + name + ": its " +
                      Counted(report.WithoutText, "entry holds", "entries hold") + " no text.");
    if (!report.SourceDamage.empty())
        paragraphs.push_back("In " + name + ", " + report.SourceDamage + ".");
    if (const std::string chosen = CodePageChoiceText(report); !chosen.empty())
        paragraphs.push_back("The script of " + name + " is " + chosen + ".");
    if (const std::string marks = QuestionMarksText(report); !marks.empty()) {
        // The reason is given only where another code page would help; otherwise WhatHelps says
        // that no page holds the characters, and naming the present one would explain nothing.
        const bool why = report.ScriptCodePage && AnotherCodePageHelps(report);
        paragraphs.push_back("In the script of " + name + ", " + marks +
                             (why ? WhyThisCodePage(report, system) : "") +
                             ". The script is kept." + WhatHelps(report, system));
    }
    if (const std::string letters = FontLettersText(report); !letters.empty())
        paragraphs.push_back("In the script of " + name + ", " + letters + ".");
    if (report.EndsBeforeStart)
        paragraphs.push_back("In the script of " + name + ", " + EndsBeforeStartText(report) +
                             ": each is written as the source has it and shows nothing; correct "
                             "its times in the source.");
    std::string notice;
    // The blank line goes before each paragraph but the first. With no paragraphs the notice stays
    // empty, which WindowFlow::ConvertTo takes as nothing to show.
    for (const std::string& paragraph : paragraphs)
        notice += (notice.empty() ? "" : "\n\n") + paragraph;
    return notice;
}

}  // namespace quintara::form
