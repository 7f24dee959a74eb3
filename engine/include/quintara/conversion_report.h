// ConversionReport: what one finished job did, for front ends that tell the user (the command
// line's warnings and -v, the window's notice of an empty source). Its texts are UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "quintara/code_pages.h"
#include "quintara/retiming.h"
#include "quintara/source_encoding.h"

namespace quintara {

struct ConversionReport {
    // Whether the script shows any subtitle.
    bool HasSubtitles() const { return Subtitles > 0; }

    size_t Subtitles = 0;    // entry lines written
    size_t MovedStarts = 0;  // starts moved past the end of what shows before them
    // One subtitle at a time: entries read out of time order and taken into it; entries shown
    // together with others, and the lines of texts shown together; stretches that continued the
    // one before (echoes); lines of texts that asked for different places (taking the place of the
    // one that started last); entries left out for want of text, or of a frame.
    size_t TakenIntoOrder = 0;
    size_t ShownTogether = 0;
    size_t TogetherStretches = 0;
    size_t EchoesFolded = 0;
    size_t PlaceOfLastStarted = 0;
    size_t WithoutText = 0;
    size_t WithoutFrame = 0;
    // Entries a shift moved wholly before the disc's start (left out), and partly (cut there).
    size_t BeforeTheStart = 0;
    size_t CutAtTheStart = 0;
    Retiming Timing;  // the retiming applied
    SourceEncoding Encoding = SourceEncoding::Bytes;
    const CodePage* ScriptCodePage = nullptr;  // the texts' code page; none: bytes as they stood
    // The authoring code page lacked letters of the source that ScriptCodePage holds; how many
    // letters of what was judged (the first read) it still lacks.
    bool CodePageChosenForLetters = false;
    size_t LettersUnwritten = 0;
    size_t Unmappable = 0;            // characters the script's code page lacks, written as "?"
    size_t UnmappableEverywhere = 0;  // of them, those no Windows code page of the list holds
    // The code page of the list that holds the most of them (where another holds any).
    const CodePage* PageHoldingUnmappable = nullptr;
    size_t NotUtf8 = 0;  // bytes of a Unicode source that start no UTF-8 sequence, as "?"
    // Characters written in the script's code page that its face (FontName) has no letter for,
    // as this system's fonts tell it; the first of them; an installed face that has them all; the
    // face that stood in for FontName where it is not installed here (its letters were judged).
    size_t LettersFontLacks = 0;
    std::string FontName, LetterFontLacks, FaceWithLetters, FontStandIn;
    // Entries that end before they start as read (written so, showing nothing), and the script
    // line numbers (counted from 1) of the first MaxListedLines of them.
    size_t EndsBeforeStart = 0;
    std::vector<size_t> EndsBeforeStartLines;
    static constexpr size_t MaxListedLines = 10;
    size_t Styled = 0;            // subtitles whose formatting became the script's codes
    size_t AlignmentChanges = 0;  // times the alignment in force changed between entries
    std::string Format;  // "WebVTT", "ASS/SSA", "SubViewer", "MPL2"; empty for the usual ones
    // What the source's reader tells of it, as -v says it: what it is ("frame rate 23.976
    // declared", "classes KRCC, ENCC (read KRCC)"), and what it repaired ("2 SubRip blocks
    // repaired").
    std::vector<std::string> SourceNotes;
    std::vector<std::string> SourceRepairs;
    // Where a source's structure breaks off, what was read before it being kept: "the XML breaks
    // off at line 12 (...); what stands before it was read". Empty for a whole source.
    std::string SourceDamage;
};

// The sentences both front ends tell a report with, without the source's name:
// "written in windows-949 (Korean), which holds its letters: open it where the code page for
// non-Unicode programs is Korean", or empty where the authoring code page was used.
std::string CodePageChoiceText(const ConversionReport& report);
// "3 characters have no place in windows-1252 and were written as \"?\"" (with how many of them no
// Windows code page holds, or "3 characters are in no Windows code page ..." where none does), with
// the bytes that were no UTF-8; empty where there were none.
std::string QuestionMarksText(const ConversionReport& report);
// Whether another code page would write some of the characters written as "?".
bool AnotherCodePageHelps(const ConversionReport& report);
// "Arial has no letter for 2 characters of the script (such as 日): the disc shows them as blanks
// or boxes; choose a face that has them, such as Droid Sans Fallback" (where Arial is not
// installed: "Arial is not installed here, and Liberation Sans, which stands in for it, has no
// letter for ...: make sure Arial has them where the script is authored, or choose ..."); empty
// where it has them all.
std::string FontLettersText(const ConversionReport& report);
// "subtitles that end before they start: 2 (script lines 16, 17)", the first MaxListedLines lines
// named and the rest counted.
std::string EndsBeforeStartText(const ConversionReport& report);
// What a job did, as -v and the window's foot line say it: "120 subtitles (read as WebVTT; 3 shown
// together in 1 line; written in windows-1252)".
std::string ReportSummary(const ConversionReport& report);
// "1 subtitle", "3 subtitles".
std::string Counted(size_t count, std::string_view one, std::string_view many);
// The short name of a code page's languages: "Korean", "Central European", "Arabic, Persian".
std::string_view LanguagesOf(const CodePage& page);

}  // namespace quintara
