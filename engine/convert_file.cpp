// The conversion job (see convert_file.h): source opened before the script is touched, header,
// the entries through the screen rule (one subtitle at a time), both files closed, then the
// palette step.
#include "quintara/convert_file.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "quintara/file_names.h"
#include "read/format_registry.h"
#include "read/source_reader.h"
#include "screen/screen_rule.h"
#include "time/time_order.h"
#include "time/timecode.h"
#include "write/code_page_choice.h"
#include "write/palette_file.h"
#include "write/script_writer.h"

namespace quintara {

// The code page an 8-bit source is in: the one every source is written in (--encoding NAME),
// else the authoring one the script is read in.
static const CodePage& EightBitPageOf(const ConversionSettings& settings) {
    if (settings.Encoding.Rule == EncodingRule::Every && settings.Encoding.Page)
        return *settings.Encoding.Page;
    return AuthoringCodePage();
}

// Whether the source is Unicode text: marked so, valid UTF-8 with a character beyond ASCII in its
// first read, or in a format that is UTF-8 by definition (and not split into the characters of a
// double-byte code page).
static bool IsUnicode(SourceReader& source) {
    if (source.Encoding() == SourceEncoding::DoubleByteCharacters) return false;
    return source.Encoding() != SourceEncoding::Bytes || source.Format()->Unicode ||
           source.StartsAsUtf8BeyondAscii();
}

// How the texts are written: in which code page (none: the bytes stay as they are), with the
// choice noted in the report. A source split into double-byte characters is written in its own
// page, each character as the source's bytes.
static ScriptText TextFor(const ConversionSettings& settings, SourceReader& source,
                          ConversionReport& report) {
    if (source.Encoding() == SourceEncoding::DoubleByteCharacters)
        return {&EightBitPageOf(settings), ScriptEncoder::OtherBytes::Kept};
    const bool unicode = IsUnicode(source);
    const ScriptEncoder::OtherBytes otherBytes =
        unicode ? ScriptEncoder::OtherBytes::Questioned : ScriptEncoder::OtherBytes::Kept;
    switch (settings.Encoding.Rule) {
        case EncodingRule::Every:
            return {settings.Encoding.Page ? settings.Encoding.Page : &AuthoringCodePage(),
                    otherBytes};
        case EncodingRule::Auto:
            if (unicode) {
                const CodePage& preferred =
                    settings.Encoding.Page ? *settings.Encoding.Page : AuthoringCodePage();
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

// The screen rule's lines, written to the script and counted. The script is made when its first
// line comes, or at the end of a job that wrote none: a source found to be no subtitle source
// after all touches no file.
class ScriptLinesOf : public ScriptLines {
public:
    ScriptLinesOf(const ConversionSettings& settings, const FileIdentity& source,
                  const ScriptText& text)
        : settings_(settings), source_(source), text_(text) {}
    ScriptWriter& Script() {
        if (!script_) {
            script_.emplace(settings_, source_, text_);
            script_->WriteHeader();
        }
        return *script_;
    }
    void WriteEntry(int32_t start, int32_t end, std::string_view text,
                    const EntryFormatting* formatting) override {
        Script().WriteEntry(start, end, text, formatting);
        ++written_;
    }
    size_t Lines() const override { return script_ ? script_->Lines() : 0; }
    size_t Written() const { return written_; }

private:
    const ConversionSettings& settings_;
    FileIdentity source_;
    ScriptText text_;
    std::optional<ScriptWriter> script_;
    size_t written_ = 0;
};

// Hands the source's entries to the screen rule as they are read, each noted in time order;
// false where one came too late for the rule (the source is out of time order).
static bool ShowAsRead(SourceReader& source, ScreenRule& screen, TimeOrder& order) {
    SubtitleEntry entries[64];
    while (const size_t count = source.ReadEntries(entries, std::size(entries))) {
        for (size_t index = 0; index < count && !screen.Stopped(); ++index)
            if (screen.Add(entries[index])) order.Note(entries[index]);
        if (screen.CameTooLate()) return false;
        if (screen.Stopped()) break;
        screen.KeepTexts();
    }
    return true;
}

// Reads the whole source, then hands its entries to the screen rule in time order.
static void ShowInTimeOrder(SourceReader& source, ScreenRule& screen, TimeOrder& order) {
    SubtitleEntry entries[64];
    while (const size_t count = source.ReadEntries(entries, std::size(entries))) {
        for (size_t index = 0; index < count; ++index)
            order.Keep(entries[index]);
    }
    order.Sort();
    for (size_t index = 0; index < order.Kept() && !screen.Stopped(); ++index)
        if (screen.Add(order.Entry(index))) order.Taken(index);
    order.NoteTakenInReadingOrder();
}

// The failure of a source that shows more subtitles at once than a line can hold.
static std::string CrowdedMessage(int32_t frame, double frameRate) {
    char timecode[MaxTimecodeLength];
    const size_t length = FramesToTimecode(frame, frameRate, timecode);
    return "More than " + std::to_string(ScreenRule::MostShownTogether) +
           " subtitles show at once at " + std::string(timecode, length) +
           ": no line of the disc can hold them";
}

// A source that gave no subtitle though most of its lines give subtitles' times as another format
// writes them (Dialogue lines of a script without its sections) is no source of the format it was
// read as: it is refused, saying what it looks like. The first read is read again.
static void RefuseALookAlike(const ConversionSettings& settings, const ReadOptions& options,
                             const SubtitleFormat& readAs) {
    SourceReader again(settings.SourcePath, options);
    const SubtitleFormat* lookAlike = LookAlikeOf(again.FirstRead(), readAs);
    if (!lookAlike) return;
    throw RefusedSource(settings.SourcePath,
                        "No subtitles in this file, though most of its lines look like " +
                            std::string(lookAlike->Name) +
                            " subtitles: it does not start as such a file does; open it in a "
                            "subtitle editor and save it again");
}

// One job. Entries go through the screen rule as they are read; where one comes too late for it
// (the source is out of time order), nothing is returned, and the job is run again with the source
// taken whole into time order.
static std::optional<ConversionReport> RunJob(const ConversionSettings& settings,
                                              bool wholeInTimeOrder) {
    ReadOptions options;
    options.Time = Timeline(settings.TvSystem, settings.Timing);
    options.TagsAsText = !settings.Styles;
    options.FormatOptions = settings.FormatOptions;
    if (const CodePage& eightBit = EightBitPageOf(settings); !eightBit.SingleByte)
        options.DoubleBytePage = eightBit.Number;
    SourceReader source(settings.SourcePath, options);
    // a file that is no subtitle text is refused before the script is made or touched
    const SubtitleFormat* format = source.Format();
    if (!format)
        throw RefusedSource(settings.SourcePath,
                            "No subtitles in this file: it is not one of the formats read",
                            FileNamePart(settings.SourcePath) +
                                " holds text in none of them (quintara-convert --list-formats "
                                "names them): save its subtitles as SubRip (.srt) in a subtitle "
                                "editor, and convert that");
    if (format->Refusal) throw RefusedSource(settings.SourcePath, format->Refusal);
    // a script path that leads to the source is refused before the script is opened, where the
    // source's own lock would tell it as another program's
    if (IdentityOfPath(settings.ScriptPath) == source.Identity())
        throw SharingViolation(settings.ScriptPath, ScriptIsTheSourceAdvice(settings.ScriptPath));
    ConversionReport report;
    const ScriptText text = TextFor(settings, source, report);
    report.ScriptCodePage = text.Page;
    ScriptLinesOf lines(settings, source.Identity(), text);
    // with --no-styles, the usual syntaxes' texts stay byte for byte
    ScreenRule screen(lines, settings.Styles || format->NamedInReport, settings.Styles);
    TimeOrder order;
    if (wholeInTimeOrder)
        ShowInTimeOrder(source, screen, order);
    else if (!ShowAsRead(source, screen, order))
        return std::nullopt;
    // a failure on the way leaves the script as it was: the new one takes its place only whole
    if (screen.CrowdedFrom())
        throw RefusedSource(settings.SourcePath,
                            CrowdedMessage(screen.CrowdedFrom(), options.Time.DiscRate()));
    screen.Finish();
    if (lines.Written() == 0) RefuseALookAlike(settings, options, *format);
    ScriptWriter& script = lines.Script();
    screen.AddToReport(report);
    report.TakenIntoOrder = order.TakenIntoOrder();
    report.Subtitles = lines.Written();
    source.AddToReport(report);
    const FileIdentity sourceIdentity = source.Identity();
    source.Close();
    script.Close();
    const FileIdentity scriptIdentity = script.Identity();  // the file in the script's place
    script.AddToReport(report);
    WritePaletteFile(settings, scriptIdentity, sourceIdentity);
    return report;
}

ConversionReport ConvertFile(const ConversionSettings& settings) {
    try {
        if (std::optional<ConversionReport> report = RunJob(settings, false)) return *report;
        return *RunJob(settings, true);
    } catch (const std::bad_alloc&) {
        // the job's memory is released by now; an earlier script is as it was
        throw OutOfMemory(settings.SourcePath);
    }
}

}  // namespace quintara
