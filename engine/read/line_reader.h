// Splits a source into lines: a line ends at CR LF, at CR or at LF (so LF CR is two line ends),
// and a 0x1A byte ends the input for good. The bytes come from SourceText, which has already
// dealt with a byte-order mark at the start; while the lines of one read are handed out, the next
// read is already under way on a thread of its own.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "scan/line_ends.h"
#include "text/source_text.h"
#include "vocabulary/background_task.h"

namespace quintara {

class LineReader {
public:
    explicit LineReader(InputFile& file, EightBitReading eightBit = {});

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
    // For readers that take a whole entry at once: the bytes read and not yet handed out (at most
    // BufferSize) with the masks of their chunks, valid until the next call, and then taking count
    // of them, which must end after a line end (and a CR not as the last of them, whose LF could
    // come with the next read).
    static constexpr size_t BufferSize = 512 * 1024;
    ScannedBytes Unread() {
        SkipPendingLineFeed();
        return {std::string_view(buffer_.get() + position_, limit_ - position_), buffer_.get(),
                masks_.get()};
    }
    void Consume(size_t count) { position_ += count; }
    // The bytes read and not yet handed out, a read brought first where none are at hand: at the
    // start, the first read (the whole of most sources); empty at the end of the input.
    std::string_view BytesAtHand() { return AtEnd() ? std::string_view() : Unread().Bytes; }
    // Consumes the next line if it is empty and already read, and says whether it did; the line
    // handed out last then stays valid.
    bool SkipEmptyLine();
    SourceEncoding Encoding() const { return text_.Encoding(); }
    // The first bytes of the text as the file holds them, a 0x1A included (see SourceText::Start),
    // once the first read is done.
    std::string_view StartAsHeld() const { return text_.Start(); }
    uint64_t SizeHint() const { return text_.SizeHint(); }  // of the whole text
    // Lets a read under way finish (its failure no longer matters), before the file is closed.
    void StopReading();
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

    void StartReadingAhead();
    struct Bytes {
        size_t Limit = 0;
        bool Last = false;  // nothing comes after them
    };
    Bytes ReadInto(char* buffer, ChunkMasks* masks);

    SourceText text_;
    std::unique_ptr<char[]> buffer_;
    std::unique_ptr<char[]> next_;         // being filled by the read ahead
    std::unique_ptr<ChunkMasks[]> masks_;  // of the chunks of buffer_
    std::unique_ptr<ChunkMasks[]> nextMasks_;
    Bytes nextRead_;
    bool readingAhead_ = false;
    size_t reads_ = 0;
    size_t position_ = 0;
    size_t limit_ = 0;
    bool finished_ = false;
    bool lineFeedMayFollow_ = false;  // the last line ended with a CR; an LF after it is its end
    std::string spill_;               // a line that runs across reads
    LineMarks marks_;                 // of the line handed out last
    BackgroundTask readAhead_;        // last: it ends before the buffers and the text go
};

}  // namespace quintara
