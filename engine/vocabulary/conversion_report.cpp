// The report's sentences (see conversion_report.h).
#include "quintara/conversion_report.h"

#include <vector>

namespace quintara {

// Only a count of exactly 1 takes the singular, so 0 reads as plural: Counted(0, "line", "lines")
// gives "0 lines".
std::string Counted(size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Keeps what stands before the first ":" of Languages. Where there is no colon, find gives npos
// and substr keeps the whole text.
std::string_view LanguagesOf(const CodePage& page) {
    return page.Languages.substr(0, page.Languages.find(':'));
}

// Empty unless the page was chosen for the script's letters and is known; the second test also
// guards the dereference below. The wording turns on LettersUnwritten: only at 0 may the text
// claim that the page holds all the letters.
std::string CodePageChoiceText(const ConversionReport& report) {
    if (!report.CodePageChosenForLetters || !report.ScriptCodePage) return {};
    const CodePage& page = *report.ScriptCodePage;
    const std::string languages(LanguagesOf(page));
    return "written in " + std::string(page.Name) + " (" + languages + "), which holds " +
           (report.LettersUnwritten == 0 ? "its letters" : "the most of its letters") +
           ": open it where the code page for non-Unicode programs is " + languages;
}

// Builds one sentence from shared pieces: what is lacked, and which other face to choose. Empty
// when no letter is lacking, which callers can take as nothing to say.
std::string FontLettersText(const ConversionReport& report) {
    if (report.LettersFontLacks == 0) return {};
    const bool one = report.LettersFontLacks == 1;
    const std::string them = one ? "it" : "them";
    // "such as" appears only for several characters, where LetterFontLacks is one example among
    // them. With a count of 1 it is the very character meant, so it stands alone in the brackets.
    const std::string lacked =
        "no letter for " + Counted(report.LettersFontLacks, "character", "characters") +
        " of the script (" + (one ? "" : "such as ") + report.LetterFontLacks + ")";
    const std::string another =
        report.FaceWithLetters.empty()
            ? "choose a face that has " + them + " (none installed here has them all)"
            : "choose a face that has " + them + ", such as " + report.FaceWithLetters;
    if (!report.FontStandIn.empty())
        return report.FontName + " is not installed here, and " + report.FontStandIn +
               ", which stands in for it, has " + lacked + ": make sure " + report.FontName +
               " has " + them + " where the script is authored, or " + another;
    return report.FontName + " has " + lacked + ": the disc shows " + them +
           " as blanks or boxes; " + another;
}

// Joins two separate losses that both end as "?": characters without a place in the script's code
// page, and source bytes that are no UTF-8. Either may be missing; with neither the text is empty.
std::string QuestionMarksText(const ConversionReport& report) {
    std::string text;
    if (report.Unmappable && report.ScriptCodePage) {
        const bool one = report.Unmappable == 1;
        // When no Windows code page has any of these characters, naming the script's page would
        // wrongly suggest that another one could help.
        if (report.UnmappableEverywhere == report.Unmappable) {
            text = std::to_string(report.Unmappable) + (one ? " character is" : " characters are") +
                   " in no Windows code page and " + (one ? "was" : "were") + " written as \"?\"";
        } else {
            text = std::to_string(report.Unmappable) +
                   (one ? " character has" : " characters have") + " no place in " +
                   std::string(report.ScriptCodePage->Name) + (one ? " and was" : " and were") +
                   " written as \"?\"";
            // UnmappableEverywhere counts a part of Unmappable, not an addition to it: 5 and 2
            // give "5 characters have no place in ..." followed by "(2 of them are in no Windows
            // code page)".
            if (report.UnmappableEverywhere)
                text += " (" + std::to_string(report.UnmappableEverywhere) + " of them " +
                        (report.UnmappableEverywhere == 1 ? "is" : "are") +
                        " in no Windows code page)";
        }
    }
    // Counted in bytes, not characters, and reported even without a script code page. The "; " is
    // needed only after a first part.
    if (report.NotUtf8) {
        const bool one = report.NotUtf8 == 1;
        text += (text.empty() ? "" : "; ") + std::to_string(report.NotUtf8) +
                (one ? " byte was" : " bytes were") + " no UTF-8 and " + (one ? "was" : "were") +
                " written as \"?\"";
    }
    return text;
}

// True when at least one unwritten character exists in some other code page: 5 unmappable with 2
// of them everywhere gives true, 2 with 2 gives false, and so does 0 with 0.
bool AnotherCodePageHelps(const ConversionReport& report) {
    return report.Unmappable > report.UnmappableEverywhere;
}

std::string EndsBeforeStartText(const ConversionReport& report) {
    std::string text =
        "subtitles that end before they start: " + std::to_string(report.EndsBeforeStart) +
        (report.EndsBeforeStart == 1 ? " (script line " : " (script lines ");
    for (size_t index = 0; index < report.EndsBeforeStartLines.size(); ++index)
        text += (index == 0 ? "" : ", ") + std::to_string(report.EndsBeforeStartLines[index]);
    // The list may be shorter than the count but must not be longer, since the unsigned
    // subtraction would wrap to a huge number.
    const size_t unlisted = report.EndsBeforeStart - report.EndsBeforeStartLines.size();
    if (unlisted != 0) text += " and " + std::to_string(unlisted) + " more";
    return text + ")";
}

// What the timeline did: retiming, shifting, and what a shift moved before the start.
static void SayTiming(const ConversionReport& report, std::vector<std::string>& happened) {
    if (report.Timing.ChangesSpeed())
        happened.push_back("retimed from " + RateText(report.Timing.TimedFor) + " to " +
                           RateText(report.Timing.PlayedAt) + " frames a second");
    if (report.Timing.Shifts())
        happened.push_back("shifted " + ShiftText(report.Timing.ShiftMilliseconds));
    // Counts without a noun here and below refer to the subtitles that ReportSummary names first:
    // "12 subtitles (2 left out before the start)".
    if (report.BeforeTheStart)
        happened.push_back(std::to_string(report.BeforeTheStart) + " left out before the start");
    if (report.CutAtTheStart)
        happened.push_back(std::to_string(report.CutAtTheStart) + " cut at the start");
    if (report.TakenIntoOrder)
        happened.push_back(std::to_string(report.TakenIntoOrder) + " taken into time order");
}

// What one subtitle at a time did.
static void SayScreen(const ConversionReport& report, std::vector<std::string>& happened) {
    if (report.MovedStarts)
        happened.push_back(Counted(report.MovedStarts, "start", "starts") +
                           " moved after the previous end");
    // Two different counts: the subtitles that overlapped and the lines they were gathered into,
    // as in "5 shown together in 2 lines".
    if (report.ShownTogether)
        happened.push_back(std::to_string(report.ShownTogether) + " shown together in " +
                           Counted(report.TogetherStretches, "line", "lines"));
    if (report.PlaceOfLastStarted)
        happened.push_back(Counted(report.PlaceOfLastStarted, "line", "lines") +
                           " at the place of the text that started last");
    if (report.EchoesFolded)
        happened.push_back(Counted(report.EchoesFolded, "echo", "echoes") +
                           " folded into the line before");
    // The verb changes with the count too, so the whole phrase is passed in both forms: "1 ending
    // before it starts", "3 ending before they start".
    if (report.EndsBeforeStart)
        happened.push_back(
            Counted(report.EndsBeforeStart, "ending before it starts", "ending before they start"));
    if (report.WithoutText)
        happened.push_back(std::to_string(report.WithoutText) + " left out without text");
    if (report.WithoutFrame)
        happened.push_back(std::to_string(report.WithoutFrame) + " left out without a frame");
}

// How the source's text was read, where it was no plain 8-bit or UTF-8 text.
static void SaySourceEncoding(SourceEncoding encoding, std::vector<std::string>& happened) {
    // There is no default, so an encoding added later leaves no note in the summary until it gets
    // a case here.
    switch (encoding) {
        case SourceEncoding::Utf8Marked:
            happened.push_back("UTF-8 byte-order mark skipped");
            break;
        case SourceEncoding::Utf16LittleEndian:
        case SourceEncoding::Utf16BigEndian:
            happened.push_back("read as UTF-16");
            break;
        case SourceEncoding::Utf16LittleEndianWithoutMark:
        case SourceEncoding::Utf16BigEndianWithoutMark:
            happened.push_back("read as UTF-16, told by its zero bytes without a byte-order mark");
            break;
        case SourceEncoding::Iso2022Japanese:
            happened.push_back("read as ISO-2022-JP");
            break;
        case SourceEncoding::Iso2022Korean:
            happened.push_back("read as ISO-2022-KR");
            break;
        case SourceEncoding::Iso2022Chinese:
            happened.push_back("read as ISO-2022-CN");
            break;
        case SourceEncoding::DoubleByteCharacters:
            happened.push_back("read as double-byte characters, each written as the source has it");
            break;
        // Plain bytes are the ordinary case and add nothing.
        case SourceEncoding::Bytes:
            break;
    }
}

// Gathers phrases in a fixed order and joins them behind the subtitle count. With 12 subtitles, 1
// moved start and 3 styled: "12 subtitles (1 start moved after the previous end; 3 subtitles
// styled)". The order of the calls and pushes is the order the reader sees.
std::string ReportSummary(const ConversionReport& report) {
    std::vector<std::string> happened;
    if (!report.Format.empty()) happened.push_back("read as " + report.Format);
    happened.insert(happened.end(), report.SourceNotes.begin(), report.SourceNotes.end());
    SayTiming(report, happened);
    SayScreen(report, happened);
    if (report.Styled)
        happened.push_back(Counted(report.Styled, "subtitle", "subtitles") + " styled");
    if (report.AlignmentChanges)
        happened.push_back(
            Counted(report.AlignmentChanges, "alignment change", "alignment changes"));
    happened.insert(happened.end(), report.SourceRepairs.begin(), report.SourceRepairs.end());
    // Just the count, with or without a known code page; QuestionMarksText gives the details.
    if (report.Unmappable)
        happened.push_back(Counted(report.Unmappable, "character", "characters") +
                           " written as \"?\"");
    if (report.ScriptCodePage)
        happened.push_back("written in " + std::string(report.ScriptCodePage->Name));
    SaySourceEncoding(report.Encoding, happened);
    std::string text = Counted(report.Subtitles, "subtitle", "subtitles");
    for (size_t index = 0; index < happened.size(); ++index)
        text += (index == 0 ? " (" : "; ") + happened[index];
    // The first phrase opens the bracket, so it is closed only if there was one.
    return happened.empty() ? text : text + ")";
}

}  // namespace quintara
