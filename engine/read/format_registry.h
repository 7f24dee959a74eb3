// Every subtitle format the engine knows, in the order their probes run: a source is read in the
// first format whose probe takes its first read, whatever the file is called. The kinds of file
// that are refused come first; SubRip comes last: it takes a blank text and any text with a
// SubRip timing line or a frame-based line in it.
#pragma once

#include <string_view>
#include <vector>

#include "read/subtitle_format.h"

namespace quintara {

const std::vector<const SubtitleFormat*>& SubtitleFormats();

// The format of a source whose text (after any byte-order mark) starts as `text` (its first read,
// up to a 0x1A, which ends it), or the kind of file that is refused whose first bytes as the file
// holds them are `held` (a signature may hold a 0x1A); nullptr where no format takes it (no
// subtitles the engine can read).
const SubtitleFormat* FormatOf(std::string_view text, std::string_view held);

// The format other than readAs whose lines of subtitle times the text holds most of, at least one
// filled line in four (a SubRip subtitle's timing line is one of four lines with two of text);
// nullptr where none does, or where readAs takes as many of them as its own.
const SubtitleFormat* LookAlikeOf(std::string_view text, const SubtitleFormat& readAs);

}  // namespace quintara
