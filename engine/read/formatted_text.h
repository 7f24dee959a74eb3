// A subtitle's text as a reader builds it from its source's markup: the characters it shows, its
// lines joined with "|", and its formatting noted beside them as the markup gives it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vocabulary/formatting.h"

namespace quintara {

class FormattedText {
public:
    // For the next subtitle, which starts with the given styles on (an ASS style's), the styles
    // {\r} goes back to.
    void Clear(StyleSet base = 0);
    // Characters the subtitle shows; a "|" among them ends a line, as everywhere in a subtitle.
    void Append(std::string_view characters);
    // Appends the characters of text[from, to), where there are any: the run of plain characters
    // a reader passed over before the markup at `to`.
    void AppendPiece(std::string_view text, size_t from, size_t to) {
        if (to > from) Append(text.substr(from, to - from));
    }
    // Characters of one line, without a "|" among them.
    void AppendWithinLine(std::string_view characters) { text_.append(characters); }
    void Append(char character) {
        if (character == '|') return LineBreak();
        text_ += character;
    }
    void LineBreak();
    // A tag switching a style: only a switch that changes it is kept (a second opening tag, or a
    // closing tag without its opening one, changes nothing).
    void Switch(Style which, bool on);
    void AddLineStyles(StyleSet styles);       // for the whole of the present line
    void AddSubtitleStyles(StyleSet styles);   // for every line
    void SetAlignment(KeypadAlignment place);  // the first place given counts
    // The place where the text gave none (an ASS style's); 0 or 2, bottom centre, add nothing.
    void SetDefaultAlignment(KeypadAlignment place);
    void ResetStyles();  // every style back to the subtitle's own
    // Takes pieces [first, second) out of the text: sorted, apart, none holding a line break;
    // switches after a piece move back with the text.
    void EraseWithinLines(const std::vector<std::pair<size_t, size_t>>& pieces);
    // Markup that formats was met, even markup that is only removed (a font's colour).
    void NoteFormatting() { formatted_ = true; }

    std::string_view Text() const { return text_; }
    // nullptr where the text held no formatting.
    const EntryFormatting* Formatting() const { return formatted_ ? &formatting_ : nullptr; }
    bool IsOn(Style which) const { return (open_ & which) != 0; }

private:
    std::string text_;
    EntryFormatting formatting_;
    StyleSet open_ = 0;  // switched on by tags, carried from line to line
    StyleSet base_ = 0;
    size_t line_ = 0;
    bool formatted_ = false;
};

}  // namespace quintara
