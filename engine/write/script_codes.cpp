// The script's formatting codes (see script_codes.h).
#include "write/script_codes.h"

#include "vocabulary/shown_switches.h"

namespace quintara {

void AppendScriptCodes(std::string_view text, const EntryFormatting& formatting, std::string& out,
                       std::vector<StyleSwitch>& shown) {
    // AppendShownSwitches only appends, so switches left from the last text would otherwise be
    // written into this one.
    shown.clear();
    AppendShownSwitches(text, formatting, shown);
    size_t written = 0;
    for (const StyleSwitch& change : shown) {
        // Relies on switches in text order. "ab|c" all in italic has them at 0, 2, 3 and 4 and
        // becomes "^Iab^I|^Ic^I".
        out.append(text.substr(written, change.At - written));
        written = change.At;
        out += '^';
        out += change.Which == Italic ? 'I' : change.Which == Bold ? 'B' : 'U';
    }
    out.append(text.substr(written));
}

void AppendScriptCodes(std::string_view text, const EntryFormatting& formatting, std::string& out) {
    std::vector<StyleSwitch> shown;
    AppendScriptCodes(text, formatting, out, shown);
}

}  // namespace quintara
