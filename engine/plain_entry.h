// The usual entries read in one pass straight from the bytes at hand: a SubRip block of counter,
// timing line "hh:mm:ss,mmm --> hh:mm:ss,mmm", text lines and empty line, or a frame-based line
// {start}{end}text with plain numbers. The line-by-line reader reads them the same way; this is
// its shortcut, and it leaves everything else to it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "subtitle_entry.h"

namespace quintara {

// Reads the entry that bytes start with into entry and returns how many bytes it took, or 0 when
// the entry is not one of the usual shapes or runs past the bytes. A text of several lines is
// joined in joined, which entry.Text then views.
size_t ReadPlainEntry(std::string_view bytes, double frameRate, SubtitleEntry& entry,
                      std::string& joined);

}  // namespace quintara
