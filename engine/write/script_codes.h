// A subtitle's formatting as the script's own codes: "^I", "^B" and "^U" toggle italic, bold and
// underline, and are opened and closed on every line of a subtitle, as the authoring tool applies
// them line by line. A style of a whole line or of the subtitle is on from the line's start to
// its end, and tags switching it inside the line add nothing.
#pragma once

#include <string>
#include <string_view>

#include "vocabulary/formatting.h"

namespace quintara {

// Appends text (lines joined with "|") with its formatting as codes to out.
void AppendScriptCodes(std::string_view text, const EntryFormatting& formatting, std::string& out);

}  // namespace quintara
