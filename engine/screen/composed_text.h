// The text of texts shown together: each text's lines with its own codes, in the order the texts
// are given (the order they started in), a line already shown written once, and the place of the
// text that started last.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>

#include "vocabulary/formatting.h"

namespace quintara {

class ComposedText {
public:
    // Starts again, the codes written where styles is set (else the texts as they stand).
    void Clear(bool styles);
    // Adds a text's lines after those added before.
    void Add(std::string_view text, const EntryFormatting* formatting);

    std::string_view Text() const { return text_; }
    KeypadAlignment Alignment() const { return alignment_; }
    bool Styled() const { return styled_; }  // a text of it had formatting
    // Whether the texts added asked for different places.
    bool PlacesDiffer() const { return placesDiffer_; }

private:
    bool styles_ = true;
    std::string text_;
    std::string coded_;  // the text being added, with its codes
    std::unordered_set<std::string> lines_;
    size_t lineCount_ = 0;
    KeypadAlignment alignment_ = 0;
    bool anyText_ = false;
    bool styled_ = false;
    bool placesDiffer_ = false;
};

}  // namespace quintara
