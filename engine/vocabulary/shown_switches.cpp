// The switches a text's formatting shows (see shown_switches.h).
#include "vocabulary/shown_switches.h"

#include <iterator>

namespace quintara {

namespace {

// The switches of one text, line by line, in the order they show.
class ShownSwitches {
public:
    ShownSwitches(const EntryFormatting& formatting, std::vector<StyleSwitch>& shown)
        : formatting_(formatting), switches_(formatting.Switches), shown_(shown) {}

    void ShowLine(size_t lineStart, size_t lineEnd, size_t line) {
        const StyleSet whole = formatting_.LineStyles(line);
        Show(lineStart, static_cast<StyleSet>(open_ | whole), false);
        for (size_t at = lineStart;;) {
            SwitchUpTo(at, whole);
            const size_t until = next_ < switches_.size() && switches_[next_].At < lineEnd
                                     ? switches_[next_].At
                                     : lineEnd;
            at = until;
            if (at == lineEnd) break;
        }
        CloseLine(lineEnd, whole);
    }

private:
    void Show(size_t at, Style which) { shown_.push_back({static_cast<uint32_t>(at), which}); }

    // Opening ones in the order italic, bold, underline; closing ones the other way round.
    void Show(size_t at, StyleSet styles, bool closing) {
        for (size_t index = 0; index < std::size(Styles); ++index) {
            const Style style = Styles[closing ? std::size(Styles) - 1 - index : index];
            if (styles & style) Show(at, style);
        }
    }

    // The switches up to `at` (those at the line's end are its own, those after its "|" the next
    // line's).
    void SwitchUpTo(size_t at, StyleSet whole) {
        for (; next_ < switches_.size() && switches_[next_].At <= at; ++next_) {
            open_ = static_cast<StyleSet>(open_ ^ switches_[next_].Which);
            if (!(whole & switches_[next_].Which)) Show(at, switches_[next_].Which);
        }
    }

    // At the line's end: a style switched on there shows nothing here (it opens the next line),
    // so it shows no switch and is not closed.
    void CloseLine(size_t lineEnd, StyleSet whole) {
        StyleSet openedAtEnd = 0;
        for (; next_ < switches_.size() && switches_[next_].At <= lineEnd; ++next_) {
            const Style which = switches_[next_].Which;
            open_ = static_cast<StyleSet>(open_ ^ which);
            if (whole & which) continue;
            if (open_ & which)
                openedAtEnd = static_cast<StyleSet>(openedAtEnd | which);
            else if (openedAtEnd & which)
                openedAtEnd = static_cast<StyleSet>(openedAtEnd & ~which);
            else
                Show(lineEnd, which);
        }
        Show(lineEnd, static_cast<StyleSet>((open_ | whole) & ~openedAtEnd), true);
    }

    const EntryFormatting& formatting_;
    const std::vector<StyleSwitch>& switches_;
    std::vector<StyleSwitch>& shown_;
    size_t next_ = 0;    // the next switch
    StyleSet open_ = 0;  // switched on, carried from line to line
};

}  // namespace

void AppendShownSwitches(std::string_view text, const EntryFormatting& formatting,
                         std::vector<StyleSwitch>& shown) {
    ShownSwitches switches(formatting, shown);
    for (size_t lineStart = 0, line = 0;; ++line) {
        size_t lineEnd = text.find('|', lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = text.size();
        switches.ShowLine(lineStart, lineEnd, line);
        if (lineEnd == text.size()) return;
        lineStart = lineEnd + 1;
    }
}

}  // namespace quintara
