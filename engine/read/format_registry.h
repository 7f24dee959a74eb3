// Every subtitle format the engine reads, in the order their probes run: a source is read in the
// first format whose probe takes its first bytes, whatever the file is called. SubRip comes last:
// it takes a blank text and any text with a SubRip timing line or a frame-based line in it.
#pragma once

#include <string_view>
#include <vector>

#include "read/subtitle_format.h"

namespace quintara {

const std::vector<const SubtitleFormat*>& SubtitleFormats();

// The same formats for lists people read (--list-formats, the open dialogs, the manual page): the
// other way round, so that the two usual ones come first.
std::vector<const SubtitleFormat*> ListedFormats();

// The file patterns of every format, each once, in the order of ListedFormats: "*.srt", "*.sub" ...
std::vector<std::string_view> EveryPattern();

// The format of a source whose text (after any byte-order mark) starts with these bytes; nullptr
// where no format takes it (no subtitles the engine can read).
const SubtitleFormat* FormatOf(std::string_view start);

}  // namespace quintara
