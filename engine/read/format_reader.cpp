// Choosing the reader of a format (see format_reader.h).
#include "read/format_reader.h"

namespace quintara {

// Passes the lines, frame rate and style choice on to the maker of the format's reader, and holds
// the helper that skips a block of lines.
std::unique_ptr<FormatReader> MakeFormatReader(SourceFormat format, LineReader& lines,
                                               double frameRate, bool keepStyles) {
    switch (format) {
        case SourceFormat::WebVtt:
            return MakeWebVttReader(lines, frameRate, keepStyles);
        case SourceFormat::Ass:
            return MakeAssReader(lines, frameRate, keepStyles);
        case SourceFormat::SubViewer:
            return MakeSubViewerReader(lines, frameRate, keepStyles);
        case SourceFormat::Mpl2:
            return MakeMpl2Reader(lines, frameRate, keepStyles);
        case SourceFormat::FrameBasedOrSubRip:
            break;
    }
    // Reached for FrameBasedOrSubRip, so a caller must be ready for null.
    return nullptr;
}

// If the next line is already empty, that line alone is taken.
void SkipBlock(LineReader& lines) {
    while (!lines.AtEnd())
        if (lines.ReadLine().empty()) return;
}

}  // namespace quintara
