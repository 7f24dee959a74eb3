// Composing texts shown together (see composed_text.h).
#include "screen/composed_text.h"

#include <vector>

#include "write/script_codes.h"

namespace quintara {

void ComposedText::Clear(bool styles) {
    styles_ = styles;
    text_.clear();
    lines_.clear();
    lineCount_ = 0;
    alignment_ = 0;
    anyText_ = false;
    styled_ = false;
    placesDiffer_ = false;
}

void ComposedText::Add(std::string_view text, const EntryFormatting* formatting) {
    std::string_view coded = text;
    if (styles_ && formatting) {
        coded_.clear();
        AppendScriptCodes(text, *formatting, coded_);
        coded = coded_;
        styled_ = true;
    }
    const KeypadAlignment place = formatting ? formatting->Alignment : 0;
    if (anyText_ && place != alignment_) placesDiffer_ = true;
    alignment_ = place;  // the text that started last gives the place
    anyText_ = true;
    // a line of an earlier text is not written again; a text's own lines all are
    const size_t earlierLines = lines_.size();
    std::vector<std::string_view> added;
    for (size_t start = 0;;) {
        const size_t end = std::min(coded.find('|', start), coded.size());
        const std::string_view line = coded.substr(start, end - start);
        if (earlierLines == 0 || lines_.count(std::string(line)) == 0) {
            if (lineCount_++ != 0) text_ += '|';
            text_.append(line);
            added.push_back(line);
        }
        if (end == coded.size()) break;
        start = end + 1;
    }
    for (std::string_view line : added)
        lines_.emplace(line);
}

}  // namespace quintara
