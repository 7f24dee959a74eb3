// The list of formats (see format_registry.h). A format is added with its file in formats/ and its
// name here twice: declared, and placed in the order the probes run.
#include "read/format_registry.h"

#include <algorithm>

#include "text/text_lines.h"

namespace quintara {

// refused: no subtitle text, or no subtitles a disc can show
extern const SubtitleFormat VobSubFormat, ZipFormat, RarFormat, SevenZipFormat, GzipFormat,
    PdfFormat, PngFormat, JpegFormat, HttpAnswerFormat, Utf32Format, WebPageFormat, LrcFormat;
// read
extern const SubtitleFormat TtmlFormat, WebVttFormat, SamiFormat, AssFormat, Mpl2Format,
    SubViewerFormat, SbvFormat, DvdMaestroScriptFormat, TmPlayerFormat, MicroDvdFormat,
    SubRipFormat;

// Built on the first call and holding addresses only, so it does not depend on the formats being
// initialised before it. The order carries meaning: FormatOf stops at the first match, and
// LookAlikeOf uses positions in this list as indices.
const std::vector<const SubtitleFormat*>& SubtitleFormats() {
    static const std::vector<const SubtitleFormat*> formats = {
        &VobSubFormat,     &ZipFormat,       &RarFormat,     &SevenZipFormat,
        &GzipFormat,       &PdfFormat,       &PngFormat,     &JpegFormat,
        &HttpAnswerFormat, &Utf32Format,     &WebPageFormat, &LrcFormat,
        &TtmlFormat,       &WebVttFormat,    &SamiFormat,    &AssFormat,
        &Mpl2Format,       &SubViewerFormat, &SbvFormat,     &DvdMaestroScriptFormat,
        &TmPlayerFormat,   &MicroDvdFormat,  &SubRipFormat,
    };
    return formats;
}

// A format with a Refusal is probed on held, the others on text. The first probe to accept wins,
// so an earlier format hides a later one that would accept too; null means that none did.
const SubtitleFormat* FormatOf(std::string_view text, std::string_view held) {
    for (const SubtitleFormat* format : SubtitleFormats())
        if (format->Probe(format->Refusal ? held : text)) return format;
    return nullptr;
}

const SubtitleFormat* LookAlikeOf(std::string_view text, const SubtitleFormat& readAs) {
    // One count per format, at the same index as in SubtitleFormats(); a line may count for
    // several formats.
    std::vector<size_t> timesLines(SubtitleFormats().size());
    size_t filled = 0;
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        line = TrimBlanks(line);
        if (line.empty()) continue;
        ++filled;
        for (size_t index = 0; index < SubtitleFormats().size(); ++index)
            if (const auto timesLine = SubtitleFormats()[index]->TimesLine)
                timesLines[index] += timesLine(line);
    }
    // Among equal counts this gives the first, so a tie goes to the format placed earlier.
    const auto most = std::max_element(timesLines.begin(), timesLines.end());
    // At least a quarter of the lines that are not blank must be times lines: of 40, 10 are enough
    // and 9 are not. The test for zero also covers text without such lines, where 0 < 0 would let
    // it through.
    if (*most == 0 || *most * 4 < filled) return nullptr;
    // the reader of the format read takes them as well (SubRip's reader reads MicroDVD's lines;
    // WebVTT's timing lines are SubRip's too)
    for (size_t index = 0; index < SubtitleFormats().size(); ++index)
        if (SubtitleFormats()[index]->MakeReader == readAs.MakeReader && timesLines[index] == *most)
            return nullptr;
    return SubtitleFormats()[static_cast<size_t>(most - timesLines.begin())];
}

// Runs the list backwards, so the formats probed last are listed first; those without a reader are
// left out.
std::vector<const FormatListing*> ListedFormats() {
    std::vector<const FormatListing*> listed;
    for (auto format = SubtitleFormats().rbegin(); format != SubtitleFormats().rend(); ++format)
        if ((*format)->MakeReader) listed.push_back(*format);
    return listed;
}

// Patterns keep the order of their first appearance, and the views point into the formats' own
// text.
std::vector<std::string_view> EveryPattern() {
    std::vector<std::string_view> patterns;
    for (const FormatListing* format : ListedFormats()) {
        for (std::string_view rest = format->Patterns; !rest.empty();) {
            // Without a further semicolon, find gives npos and min turns it into the end of the
            // text. "*.srt;*.txt" gives "*.srt" and drops 6 characters, then gives "*.txt" and
            // drops the remaining 5, which ends the loop.
            const size_t semicolon = std::min(rest.find(';'), rest.size());
            const std::string_view pattern = rest.substr(0, semicolon);
            if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
                patterns.push_back(pattern);
            rest.remove_prefix(std::min(semicolon + 1, rest.size()));
        }
    }
    return patterns;
}

// The pointers lead to the formats' own options, in probing order and, unlike the patterns,
// without removing repeats.
std::vector<const FormatOption*> FormatOptions() {
    std::vector<const FormatOption*> options;
    for (const SubtitleFormat* format : SubtitleFormats())
        for (const FormatOption& option : format->Options)
            options.push_back(&option);
    return options;
}

}  // namespace quintara
