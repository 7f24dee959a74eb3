// Composing texts shown together (see composed_text.h).
#include "screen/composed_text.h"

#include <algorithm>

#include "vocabulary/shown_switches.h"

namespace quintara {

void ComposedText::Clear(bool styles) {
    styles_ = styles;
    text_.clear();
    formatting_ = EntryFormatting{};
    lines_.clear();
    lineCount_ = 0;
    anyText_ = false;
    styled_ = false;
    placesDiffer_ = false;
}

// A line's characters and the switches it shows, relative to its start, as one key.
static void LineKey(std::string_view line, const StyleSwitch* first, const StyleSwitch* last,
                    size_t lineStart, std::string& key) {
    key.assign(std::to_string(line.size()));
    key += ':';
    key.append(line);
    for (const StyleSwitch* change = first; change != last; ++change) {
        key += std::to_string(change->At - lineStart);
        key += static_cast<char>('0' + change->Which);
    }
}

void ComposedText::Add(std::string_view text, const EntryFormatting* formatting) {
    shown_.clear();
    if (styles_ && formatting) {
        AppendShownSwitches(text, *formatting, shown_);
        styled_ = true;
    }
    const KeypadAlignment place = formatting ? formatting->Alignment : 0;
    if (anyText_ && place != formatting_.Alignment) placesDiffer_ = true;
    formatting_.Alignment = place;  // the text that started last gives the place
    anyText_ = true;
    // a line of an earlier text is not written again; a text's own lines all are
    const size_t earlierLines = lines_.size();
    std::vector<std::string> added;
    const StyleSwitch* next = shown_.data();
    const StyleSwitch* const end = shown_.data() + shown_.size();
    for (size_t start = 0;;) {
        const size_t lineEnd = std::min(text.find('|', start), text.size());
        const StyleSwitch* first = next;
        while (next != end && next->At <= lineEnd)
            ++next;
        LineKey(text.substr(start, lineEnd - start), first, next, start, key_);
        if (earlierLines == 0 || lines_.count(key_) == 0) {
            AddLine(text.substr(start, lineEnd - start), first, next, start);
            added.push_back(key_);
        }
        if (lineEnd == text.size()) break;
        start = lineEnd + 1;
    }
    for (std::string& key : added)
        lines_.insert(std::move(key));
}

// A line after those added before, its switches moved with it.
void ComposedText::AddLine(std::string_view line, const StyleSwitch* first, const StyleSwitch* last,
                           size_t lineStart) {
    if (lineCount_++ != 0) text_ += '|';
    const size_t at = text_.size();
    text_.append(line);
    for (const StyleSwitch* change = first; change != last; ++change)
        formatting_.Switches.push_back(
            {static_cast<uint32_t>(change->At - lineStart + at), change->Which});
}

bool ComposedText::SameLines(const ComposedText& other) const {
    return text_ == other.text_ && formatting_.Alignment == other.formatting_.Alignment &&
           SameFormatting(&formatting_, &other.formatting_);
}

}  // namespace quintara
