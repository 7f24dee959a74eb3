// Building a subtitle's text and formatting (see formatted_text.h).
#include "read/formatted_text.h"

namespace quintara {

void FormattedText::Clear(StyleSet base) {
    text_.clear();
    formatting_.Subtitle = 0;
    formatting_.Lines.clear();
    formatting_.Switches.clear();
    formatting_.Alignment = 0;
    open_ = 0;
    line_ = 0;
    formatted_ = false;
    base_ = base;
    // Comes last because it compares open_ with base_ and writes through Switch: with bold as
    // base, it notes one switch at offset 0 and sets formatted_ again.
    ResetStyles();
}

void FormattedText::ResetStyles() {
    for (Style style : Styles)
        if (IsOn(style) != ((base_ & style) != 0)) Switch(style, !IsOn(style));
}

void FormattedText::Append(std::string_view characters) {
    for (size_t bar = characters.find('|'); bar != std::string_view::npos;
         bar = characters.find('|')) {
        // Each bar goes through LineBreak so that line_ stays in step: "a|b" appends "a", breaks,
        // and leaves "b" for the append after the loop.
        text_.append(characters.substr(0, bar));
        LineBreak();
        characters.remove_prefix(bar + 1);
    }
    text_.append(characters);
}

void FormattedText::LineBreak() {
    text_ += '|';
    ++line_;
}

void FormattedText::Switch(Style which, bool on) {
    // Set before the early return, so a tag that changes nothing still makes Formatting()
    // non-null.
    formatted_ = true;
    if (IsOn(which) == on) return;
    // Toggling is right only because the state is known to differ here.
    open_ = static_cast<StyleSet>(open_ ^ which);
    formatting_.Switches.push_back({static_cast<uint32_t>(text_.size()), which});
}

void FormattedText::AddLineStyles(StyleSet styles) {
    formatted_ = true;
    // Lines grows only as far as the last styled line, so it can be shorter than the text's line
    // count; skipped lines get 0.
    if (formatting_.Lines.size() <= line_) formatting_.Lines.resize(line_ + 1, 0);
    formatting_.Lines[line_] = static_cast<StyleSet>(formatting_.Lines[line_] | styles);
}

void FormattedText::AddSubtitleStyles(StyleSet styles) {
    formatted_ = true;
    formatting_.Subtitle = static_cast<StyleSet>(formatting_.Subtitle | styles);
}

// One forward pass suffices, as switches are noted in text order. Erasing [2, 4) from "abcdef"
// moves a switch at 3 to 2 and one at 5 to 3.
void FormattedText::EraseWithinLines(const std::vector<std::pair<size_t, size_t>>& pieces) {
    std::string kept;
    kept.reserve(text_.size());
    size_t from = 0, erased = 0;
    auto switchAt = formatting_.Switches.begin();
    for (const auto& [first, last] : pieces) {
        // switches up to the piece move back by what was erased before it
        for (; switchAt != formatting_.Switches.end() && switchAt->At <= first; ++switchAt)
            switchAt->At -= static_cast<uint32_t>(erased);
        for (; switchAt != formatting_.Switches.end() && switchAt->At < last; ++switchAt)
            switchAt->At = static_cast<uint32_t>(first - erased);
        kept.append(text_, from, first - from);
        erased += last - first;
        from = last;
    }
    for (; switchAt != formatting_.Switches.end(); ++switchAt)
        switchAt->At -= static_cast<uint32_t>(erased);
    kept.append(text_, from, std::string::npos);
    text_ = std::move(kept);
}

void FormattedText::SetDefaultAlignment(KeypadAlignment place) {
    // Filtered before SetAlignment, which would set formatted_ even for a default place.
    if (place != 0 && place != 2 && formatting_.Alignment == 0) SetAlignment(place);
}

void FormattedText::SetAlignment(KeypadAlignment place) {
    formatted_ = true;
    if (formatting_.Alignment == 0) formatting_.Alignment = place;
}

}  // namespace quintara
