// A text's formatting as the switches the screen shows, line by line, as the authoring tool
// applies styles: every line opens what is on at its start (italic, bold, underline) and closes
// what is on at its end (underline, bold, italic); a style of a whole line or of the subtitle is on
// from the line's start to its end, and switches of it inside the line show nothing; a style
// switched on at a line's very end shows nothing there (it opens the next line). Two texts whose
// lines show the same switches at the same places look the same.
#pragma once

#include <string_view>
#include <vector>

#include "vocabulary/formatting.h"

namespace quintara {

// Appends the switches formatting shows in text (lines joined with "|") to shown, in order, each
// at the byte of text it stands before (a line's closing ones at its end).
void AppendShownSwitches(std::string_view text, const EntryFormatting& formatting,
                         std::vector<StyleSwitch>& shown);

}  // namespace quintara
