// The lines of a text held in memory, such as a source's first read, split as the line reader
// splits a source: at CR LF, at CR or at LF. The format probes and the frame-rate line read with
// it.
#pragma once

#include <cstddef>
#include <string_view>

#include "scan/line_ends.h"
#include "text/characters.h"

namespace quintara {

class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}

    // The next line without its line end; false at the end of the text.
    bool Next(std::string_view& line) {
        if (at_ >= text_.size()) return false;
        LineMarks marks;
        const auto end = static_cast<size_t>(
            FindLineEnd(text_.data() + at_, text_.data() + text_.size(), marks) - text_.data());
        line = text_.substr(at_, end - at_);
        ended_ = end < text_.size();
        at_ = end + (text_.substr(end, 2) == "\r\n" ? 2 : 1);
        return true;
    }
    // Whether the line handed out last ended with a line end (not with the text), and where the
    // next one starts.
    bool Ended() const { return ended_; }
    size_t Position() const { return at_; }

private:
    std::string_view text_;
    size_t at_ = 0;
    bool ended_ = false;
};

// The first line of text that holds more than blanks (blanks and all); empty when there is none.
inline std::string_view FirstFilledLine(std::string_view text) {
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line))
        if (!TrimBlanks(line).empty()) return line;
    return {};
}

}  // namespace quintara
