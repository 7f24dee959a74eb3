// The readers of the other subtitle formats (WebVTT, ASS/SSA, SubViewer 2, MPL2), each handing out
// one subtitle at a time from the source's lines, as the SubRip reader does.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "read/line_reader.h"
#include "read/source_format.h"
#include "subtitle_entry.h"

namespace quintara {

class FormatReader {
public:
    virtual ~FormatReader() = default;
    // The next subtitle; false once the source is read. Its text stays valid until the next call.
    virtual bool ReadEntry(SubtitleEntry& entry) = 0;
};

// The reader of a format other than frame-based and SubRip.
// keepStyles keeps the texts' formatting in the forms the styling reads; else it is removed.
std::unique_ptr<FormatReader> MakeFormatReader(SourceFormat format, LineReader& lines,
                                               double frameRate, bool keepStyles);

std::unique_ptr<FormatReader> MakeWebVttReader(LineReader& lines, double frameRate,
                                               bool keepStyles);
std::unique_ptr<FormatReader> MakeAssReader(LineReader& lines, double frameRate, bool keepStyles);
std::unique_ptr<FormatReader> MakeSubViewerReader(LineReader& lines, double frameRate,
                                                  bool keepStyles);
std::unique_ptr<FormatReader> MakeMpl2Reader(LineReader& lines, double frameRate, bool keepStyles);

// Reads lines up to an empty one (which is taken too) or the end.
void SkipBlock(LineReader& lines);

// Reads a subtitle's text lines up to an empty line or the end into text, joined with "|", each
// line added by append(line, text).
template <typename Append>
void ReadTextLines(LineReader& lines, std::string& text, Append append) {
    text.clear();
    for (bool first = true; !lines.AtEnd(); first = false) {
        const std::string_view line = lines.ReadLine();
        if (line.empty()) return;
        if (!first) text += '|';
        append(line, text);
    }
}

}  // namespace quintara
