// The usual entries read in one pass straight from the bytes at hand: a SubRip block of counter,
// timing line "hh:mm:ss,mmm --> hh:mm:ss,mmm", text lines and empty line, or any frame-based line
// (a line starting with "{"). The line-by-line reader reads them the same way; this is its
// shortcut, and it leaves everything else to it.
#pragma once

#include <cstddef>
#include <string_view>

#include "scan/line_ends.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

struct PlainEntries {
    size_t Count = 0;  // entries read
    size_t Taken = 0;  // the bytes they took
    // Bit i set: the text of entry i holds a "<" or a "{", which may open markup.
    uint64_t MayHoldMarkup = 0;
    // Bit i set: entry i is a frame-based line.
    uint64_t FrameBased = 0;
};

// Reads the entries that bytes start with, one after the other, into entries (at most capacity,
// at most 64) and stops before the first one that is not of the usual shapes or runs past the
// bytes. Texts of several lines, and frame-based texts not in the usual shape, are built one after
// the other at `joined`, which needs as much room as bytes. The entries have no formatting.
PlainEntries ReadPlainEntries(const ScannedBytes& bytes, double frameRate, SubtitleEntry* entries,
                              size_t capacity, char* joined);

}  // namespace quintara
