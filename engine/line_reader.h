// Splits a source into lines: a line ends at CR LF, at CR or at LF (so LF CR is two line ends),
// and a 0x1A byte ends the input for good. The bytes come from SourceText, which has already
// dealt with a byte-order mark at the start.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "byte_scan.h"
#include "file_system.h"
#include "source_text.h"

namespace quintara {

class LineReader {
public:
    explicit LineReader(InputFile& file);

    // No byte left, or the next byte is 0x1A.
    bool AtEnd();
    // The next line, valid until the next call; at the end of the input an empty line.
    std::string_view ReadLine() {
        SkipPendingLineFeed();
        // the usual case: the whole line lies in what is already read
        const char* const start = buffer_.get() + position_;
        const char* const stop = buffer_.get() + limit_;
        marks_ = LineMarks{};
        const char* const found = FindLineEnd(start, stop, marks_);
        if (found == stop) return ReadLineAcrossReads();
        position_ = static_cast<size_t>(found - buffer_.get()) + 1;
        if (*found == '\r') {  // the LF of a CR LF goes with it, unless the next read brings it
            if (position_ == limit_)
                lineFeedMayFollow_ = true;
            else if (buffer_[position_] == '\n')
                ++position_;
        }
        return std::string_view(start, static_cast<size_t>(found - start));
    }
    // Consumes the next line if it is empty and already read, and says whether it did; the line
    // handed out last then stays valid.
    bool SkipEmptyLine();
    SourceEncoding Encoding() const { return text_.Encoding(); }
    // Whether the line read last holds a "{" or a ">", noted while its end was searched for.
    const LineMarks& Marks() const { return marks_; }

private:
    bool Fill();  // false when nothing more will ever come
    void SkipPendingLineFeed() {
        if (!lineFeedMayFollow_) return;
        if (position_ == limit_) return SkipLineFeedAfterCarriageReturn();  // it may come next read
        lineFeedMayFollow_ = false;
        if (buffer_[position_] == '\n') ++position_;
    }
    void SkipLineFeedAfterCarriageReturn();
    std::string_view ReadLineAcrossReads();

    static constexpr size_t BufferSize = 256 * 1024;
    SourceText text_;
    std::unique_ptr<char[]> buffer_;
    size_t position_ = 0;
    size_t limit_ = 0;
    bool finished_ = false;
    bool lineFeedMayFollow_ = false;  // the last line ended with a CR; an LF after it is its end
    std::string spill_;               // a line that runs across reads
    LineMarks marks_;
};

}  // namespace quintara
