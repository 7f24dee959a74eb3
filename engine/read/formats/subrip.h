// The reader of the two syntaxes the tool was made for, SubRip blocks and MicroDVD's frame-based
// lines: each entry's first line decides its syntax (a line with a "{" is a frame-based line such
// as {100}{200}Hello|World, any other line opens a SubRip block), so a source may mix them.
// SubRip blocks without a counter line or without a text line are repaired, not lost; a
// frame-based source's first line "{1}{1}23.976" declares its frame rate and is no subtitle.
#pragma once

#include <memory>

#include "read/subtitle_format.h"

namespace quintara {

std::unique_ptr<EntryReader> MakeSubRipReader(LineReader& lines, const ReadOptions& options);

}  // namespace quintara
