// The text of texts shown together, as one entry: each text's lines in the order the texts are
// given (the order they started in), a line already shown written once (the same characters with
// the same styles showing at the same places), with the switches each line shows, and the place
// of the text that started last. The script writer makes its codes as for any entry.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "vocabulary/formatting.h"

namespace quintara {

class ComposedText {
public:
    // Starts again, the texts' styles kept where styles is set (else their characters only).
    void Clear(bool styles);
    // Adds a text's lines after those added before.
    void Add(std::string_view text, const EntryFormatting* formatting);

    std::string_view Text() const { return text_; }
    // The switches its lines show and the place; none where no text had formatting.
    const EntryFormatting* Formatting() const { return styled_ ? &formatting_ : nullptr; }
    KeypadAlignment Alignment() const { return formatting_.Alignment; }
    // Whether the texts added asked for different places.
    bool PlacesDiffer() const { return placesDiffer_; }
    // Whether two compositions show the same lines at the same place.
    bool SameLines(const ComposedText& other) const;

private:
    void AddLine(std::string_view line, const StyleSwitch* first, const StyleSwitch* last,
                 size_t lineStart);

    bool styles_ = true;
    std::string text_;
    EntryFormatting formatting_;             // the switches shown, as they show, and the place
    std::vector<StyleSwitch> shown_;         // those of the text being added
    std::unordered_set<std::string> lines_;  // each line shown: its characters and switches
    std::string key_;
    size_t lineCount_ = 0;
    bool anyText_ = false;
    bool styled_ = false;
    bool placesDiffer_ = false;
};

}  // namespace quintara
