// The conversion job (see convert_file.h): source opened before the script is touched, header,
// one line per entry with the overlap rule, both files closed, then the palette step.
#include "quintara/convert_file.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <new>

#include "read/source_reader.h"
#include "screen/tidy_text.h"
#include "time/timecode.h"
#include "write/code_page_choice.h"
#include "write/palette_file.h"
#include "write/script_writer.h"

namespace quintara {

// The overlap rule moves a start that is not after the previous end to the frame after it; past
// the last representable frame there is no next one, and the start stays there.
static int32_t StartAfter(int32_t start, int32_t previousEnd) {
    if (start > previousEnd) return start;
    if (previousEnd == std::numeric_limits<int32_t>::max()) return previousEnd;
    return previousEnd + 1;
}

static void NoteEndBeforeStart(ConversionReport& report, size_t scriptLine) {
    ++report.EndsBeforeStart;
    if (report.EndsBeforeStartLines.size() < ConversionReport::MaxListedLines)
        report.EndsBeforeStartLines.push_back(scriptLine);
}

// Whether the source is Unicode text: marked so, valid UTF-8 with a character beyond ASCII in its
// first read, or in a format that is UTF-8 by definition.
static bool IsUnicode(SourceReader& source) {
    return source.Encoding() != SourceEncoding::Bytes || source.Format()->Unicode ||
           source.StartsAsUtf8BeyondAscii();
}

// How the texts are written: in which code page (none: the bytes stay as they are), with the
// choice noted in the report.
static ScriptText TextFor(const ConversionSettings& settings, SourceReader& source,
                          ConversionReport& report) {
    const bool unicode = IsUnicode(source);
    const ScriptEncoder::OtherBytes otherBytes =
        unicode ? ScriptEncoder::OtherBytes::Questioned : ScriptEncoder::OtherBytes::Kept;
    switch (settings.Encoding) {
        case EncodingRule::Every:
            return {settings.ScriptCodePage ? settings.ScriptCodePage : &AuthoringCodePage(),
                    otherBytes};
        case EncodingRule::Auto:
            if (unicode) {
                const CodePage& preferred =
                    settings.ScriptCodePage ? *settings.ScriptCodePage : AuthoringCodePage();
                const CodePageChoice choice = ChooseCodePage(source.FirstRead(), preferred);
                report.CodePageChosenForLetters = choice.InsteadOfAuthoring;
                report.LettersUnwritten = choice.LettersUnwritten;
                return {choice.Page, otherBytes};
            }
            break;
        case EncodingRule::Keep:
            break;
    }
    return {};
}

static ConversionReport RunJob(const ConversionSettings& settings) {
    ReadOptions options;
    options.FrameRate = FrameRateOf(settings.TvSystem);
    options.TagsAsText = !settings.Styles;
    options.FormatOptions = settings.FormatOptions;
    SourceReader source(settings.SourcePath, options);
    // a file that is no subtitle text is refused before the script is made or touched
    const SubtitleFormat* format = source.Format();
    if (!format)
        throw RefusedSource(settings.SourcePath,
                            "No subtitles in this file: it is not one of the formats read");
    if (format->Refusal) throw RefusedSource(settings.SourcePath, format->Refusal);
    ConversionReport report;
    const ScriptText text = TextFor(settings, source, report);
    report.ScriptCodePage = text.Page;
    ScriptWriter script(settings, source.Identity(), text);
    script.WriteHeader();

    // with --no-styles, the usual syntaxes' texts stay byte for byte
    const bool tidy = settings.Styles || format->NamedInReport;
    int32_t previousEnd = 0;
    SubtitleEntry entries[64];
    std::string tidied;
    EntryFormatting tidiedFormatting;
    while (const size_t count = source.ReadEntries(entries, std::size(entries))) {
        for (size_t index = 0; index < count; ++index) {
            SubtitleEntry& entry = entries[index];
            if (tidy) TidyText(entry, tidied, tidiedFormatting);
            const int32_t start = StartAfter(entry.Start, previousEnd);
            if (start != entry.Start) ++report.MovedStarts;
            script.WriteEntry(start, entry.End, entry.Text, entry.Formatting);
            if (entry.End < start) NoteEndBeforeStart(report, script.Lines());
            report.EmptyTexts += entry.Text.empty();
            previousEnd = entry.End;
        }
        report.Subtitles += count;
    }
    source.AddToReport(report);
    const FileIdentity sourceIdentity = source.Identity();
    const FileIdentity scriptIdentity = script.Identity();
    source.Close();
    script.Close();
    script.AddToReport(report);
    WritePaletteFile(settings, scriptIdentity, sourceIdentity);
    return report;
}

ConversionReport ConvertFile(const ConversionSettings& settings) {
    try {
        return RunJob(settings);
    } catch (const std::bad_alloc&) {
        // the job's memory is released by now; the script keeps what was written before
        throw OutOfMemory(settings.SourcePath);
    }
}

}  // namespace quintara
