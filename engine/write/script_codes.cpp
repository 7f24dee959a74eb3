// The script's formatting codes (see script_codes.h).
#include "write/script_codes.h"

#include <iterator>
#include <vector>

namespace quintara {

static void AppendCode(Style style, std::string& out) {
    out += '^';
    out += style == Italic ? 'I' : style == Bold ? 'B' : 'U';
}

// Opening codes go in the order italic, bold, underline; closing ones the other way round.
static void AppendCodes(StyleSet styles, bool closing, std::string& out) {
    for (size_t index = 0; index < std::size(Styles); ++index) {
        const Style style = Styles[closing ? std::size(Styles) - 1 - index : index];
        if (styles & style) AppendCode(style, out);
    }
}

void AppendScriptCodes(std::string_view text, const EntryFormatting& formatting, std::string& out) {
    const std::vector<StyleSwitch>& switches = formatting.Switches;
    size_t next = 0;    // the next switch
    StyleSet open = 0;  // switched on, carried from line to line
    for (size_t lineStart = 0, line = 0;; ++line) {
        size_t lineEnd = text.find('|', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        const StyleSet whole = formatting.LineStyles(line);
        // the switches up to `at` (those at the line's end are its own, those after its "|" the
        // next line's)
        const auto switchUpTo = [&](size_t at) {
            for (; next < switches.size() && switches[next].At <= at; ++next) {
                open = static_cast<StyleSet>(open ^ switches[next].Which);
                if (!(whole & switches[next].Which)) AppendCode(switches[next].Which, out);
            }
        };
        AppendCodes(static_cast<StyleSet>(open | whole), false, out);
        for (size_t at = lineStart;;) {
            switchUpTo(at);
            const size_t until =
                next < switches.size() && switches[next].At < lineEnd ? switches[next].At : lineEnd;
            out.append(text.substr(at, until - at));
            at = until;
            if (at == lineEnd) break;
        }
        // at the line's end: a style switched on there shows nothing here (it opens the next
        // line), so it gets no code and no closing one
        StyleSet openedAtEnd = 0;
        for (; next < switches.size() && switches[next].At <= lineEnd; ++next) {
            const Style which = switches[next].Which;
            open = static_cast<StyleSet>(open ^ which);
            if (whole & which) continue;
            if (open & which)
                openedAtEnd = static_cast<StyleSet>(openedAtEnd | which);
            else if (openedAtEnd & which)
                openedAtEnd = static_cast<StyleSet>(openedAtEnd & ~which);
            else
                AppendCode(which, out);
        }
        AppendCodes(static_cast<StyleSet>((open | whole) & ~openedAtEnd), true, out);
        if (lineEnd == text.size()) return;
        out += '|';
        lineStart = lineEnd + 1;
    }
}

}  // namespace quintara
