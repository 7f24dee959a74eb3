// A subtitle's text as the screen shows it: the blanks at the start and the end of each line are
// dropped (those between words stay), and so are lines left empty at the start and the end of the
// text; its formatting moves with its characters.
#pragma once

#include <string>

#include "vocabulary/formatting.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

// Tidies an entry's text. Where nothing changes the entry stays as it is; otherwise its text is
// built in text and its formatting in formatting, and the entry points at them.
void TidyText(SubtitleEntry& entry, std::string& text, EntryFormatting& formatting);

}  // namespace quintara
