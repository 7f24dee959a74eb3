// One subtitle as the source reader hands it to the job: its start and end frames, its text (the
// text's lines joined with "|") and, where its source marked it up, its formatting.
#pragma once

#include <cstdint>
#include <string_view>

#include "vocabulary/formatting.h"

namespace quintara {

struct SubtitleEntry {
    int32_t Start = 0;
    int32_t End = 0;
    std::string_view Text;                        // valid until the reader reads on
    const EntryFormatting* Formatting = nullptr;  // none: the text held no formatting
    // Whether End is where the next subtitle starts, the source giving no end of its own
    // (TMPlayer's lines, SAMI's SYNCs): the timeline ends it on the frame before.
    bool EndsAtNextStart = false;
};

}  // namespace quintara
