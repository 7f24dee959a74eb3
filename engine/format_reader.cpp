// Choosing the reader of a format (see format_reader.h).
#include "format_reader.h"

namespace quintara {

// Picks the reader for a detected format and offers a helper that moves past a block of lines.
// FrameBasedOrSubRip has no reader here and yields nullptr, so callers must test the result before
// using it.
std::unique_ptr<FormatReader> MakeFormatReader(SourceFormat format, LineReader& lines,
                                               double frameRate) {
    switch (format) {
        case SourceFormat::WebVtt:
            return MakeWebVttReader(lines, frameRate);
        case SourceFormat::Ass:
            return MakeAssReader(lines, frameRate);
        case SourceFormat::SubViewer:
            return MakeSubViewerReader(lines, frameRate);
        case SourceFormat::Mpl2:
            return MakeMpl2Reader(lines, frameRate);
        case SourceFormat::FrameBasedOrSubRip:
            break;
    }
    return nullptr;
}

// Consumes the empty line too, leaving the next read at the line after it.
void SkipBlock(LineReader& lines) {
    while (!lines.AtEnd())
        if (lines.ReadLine().empty()) return;
}

}  // namespace quintara
