// ConversionReport: what one finished job did, for front ends that tell the user (the command
// line's -v); the window shows nothing of it.
#pragma once

#include <cstddef>
#include <string>

#include "source_text.h"

namespace quintara {

struct ConversionReport {
    size_t Subtitles = 0;       // entry lines written
    size_t MovedStarts = 0;     // starts moved past the previous entry's end
    size_t RepairedBlocks = 0;  // SubRip blocks without a counter line or without a text line
    SourceEncoding Encoding = SourceEncoding::Bytes;
    size_t Unmappable = 0;          // characters the script's code page lacks, written as "?"
    std::string DeclaredFrameRate;  // a frame-based source's first line "{1}{1}23.976": "23.976"
};

}  // namespace quintara
