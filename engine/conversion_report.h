// ConversionReport: what one finished job did, for front ends that tell the user (the command
// line's warnings and -v, the window's notice of an empty source).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "read/source_text.h"
#include "write/code_pages.h"

namespace quintara {

struct ConversionReport {
    size_t Subtitles = 0;       // entry lines written
    size_t MovedStarts = 0;     // starts moved past the previous entry's end
    size_t RepairedBlocks = 0;  // SubRip blocks without a counter line or without a text line
    SourceEncoding Encoding = SourceEncoding::Bytes;
    const CodePage* ScriptCodePage = nullptr;  // the texts' code page; none: bytes as they stood
    size_t Unmappable = 0;  // characters the script's code page lacks, written as "?"
    // Entries that end before they start once the overlap rule has moved their start, and the
    // script line numbers (counted from 1) of the first MaxListedLines of them.
    size_t EndsBeforeStart = 0;
    std::vector<size_t> EndsBeforeStartLines;
    static constexpr size_t MaxListedLines = 10;
    size_t Styled = 0;              // subtitles whose formatting became the script's codes
    size_t AlignmentChanges = 0;    // times the alignment in force changed between entries
    size_t Formatted = 0;           // without styles: subtitles holding formatting, left as text
    std::string DeclaredFrameRate;  // a frame-based source's first line "{1}{1}23.976": "23.976"
    std::string Format;  // "WebVTT", "ASS/SSA", "SubViewer", "MPL2"; empty for the usual ones
};

}  // namespace quintara
