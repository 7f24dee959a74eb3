// A subtitle's text as the screen shows it: the blanks at the start and the end of each line are
// dropped (those between words stay), and so are lines left empty at the start and the end of the
// text; its formatting moves with its characters.
#pragma once

#include <string>
#include <string_view>

#include "scan/bar_beside_blank.h"
#include "vocabulary/formatting.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

// Whether a text has a blank at a line's edge, or an empty line at its start or end: the usual
// text has neither.
inline bool NeedsTidying(std::string_view text) {
    return HasBlankAtLineEdge(text.data(), text.size());
}

// Tidies an entry's text. Where nothing changes the entry stays as it is; otherwise its text is
// built in text and its formatting in formatting, and the entry points at them.
void TidyText(SubtitleEntry& entry, std::string& text, EntryFormatting& formatting);

}  // namespace quintara
