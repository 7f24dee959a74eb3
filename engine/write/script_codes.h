// A subtitle's formatting as the script's own codes: "^I", "^B" and "^U" toggle italic, bold and
// underline where the text's lines show their switches (vocabulary/shown_switches.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/formatting.h"

namespace quintara {

// Appends text (lines joined with "|") with its formatting as codes to out; shown is room for the
// switches, used again from call to call.
void AppendScriptCodes(std::string_view text, const EntryFormatting& formatting, std::string& out,
                       std::vector<StyleSwitch>& shown);
// The same, with room of its own.
void AppendScriptCodes(std::string_view text, const EntryFormatting& formatting, std::string& out);

}  // namespace quintara
