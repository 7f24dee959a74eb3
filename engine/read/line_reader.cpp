// Line splitting over large buffered reads (see line_reader.h).
#include "read/line_reader.h"

#include <cstring>
#include <utility>

namespace quintara {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfInput = '\x1A';

LineReader::LineReader(InputFile& file, EightBitReading eightBit)
    : text_(file, eightBit),
      buffer_(new char[BufferSize]),
      next_(new char[BufferSize]),
      masks_(new ChunkMasks[BufferSize / ChunkSize]),
      nextMasks_(new ChunkMasks[BufferSize / ChunkSize]) {}

// The first two reads are done at once (the first decides the encoding); each later one was
// started when the one before was taken, and its failure is raised when its bytes are due.
bool LineReader::Fill() {
    if (finished_) return false;
    Bytes read;
    if (readingAhead_) {
        readingAhead_ = false;
        readAhead_.Wait();
        std::swap(buffer_, next_);
        std::swap(masks_, nextMasks_);
        read = nextRead_;
    } else {
        read = ReadInto(buffer_.get(), masks_.get());
    }
    position_ = 0;
    limit_ = read.Limit;
    finished_ = read.Last;
    // a source of one read needs no thread: the read after it, which finds the end, is done here
    if (!finished_ && ++reads_ > 1) StartReadingAhead();
    return limit_ > 0;
}

// The buffer filled ahead is the one handed out before, which nothing looks at any more: lines
// handed out are valid only until the next call, and Fill is not called while one must stay.
void LineReader::StartReadingAhead() {
    readingAhead_ = true;
    readAhead_.Start([this] { nextRead_ = ReadInto(next_.get(), nextMasks_.get()); });
}

// A read and the bytes of it that count: up to the first 0x1A, which ends the input. The masks
// of its chunks are found here too, on the reading thread; the bytes after the read are cleared
// to the end of its last chunk.
LineReader::Bytes LineReader::ReadInto(char* buffer, ChunkMasks* masks) {
    const size_t count = text_.Read(buffer, BufferSize);
    const size_t chunks = (count + ChunkSize - 1) / ChunkSize;
    std::memset(buffer + count, 0, chunks * ChunkSize - count);
    FindEveryChunkMasks(buffer, chunks, masks);
    if (const void* stop = std::memchr(buffer, EndOfInput, count))
        return {static_cast<size_t>(static_cast<const char*>(stop) - buffer), true};
    return {count, count == 0};
}

void LineReader::StopReading() {
    if (!readingAhead_) return;
    readingAhead_ = false;
    try {
        readAhead_.Wait();
    } catch (...) {
        // bytes nobody will read
    }
}

// The LF of a CR LF pair is skipped lazily, so that a line handed out stays valid until the
// next call even when its CR is the last byte of a read.
void LineReader::SkipLineFeedAfterCarriageReturn() {
    lineFeedMayFollow_ = false;
    if ((position_ < limit_ || Fill()) && buffer_[position_] == LineFeed) ++position_;
}

bool LineReader::AtEnd() {
    SkipPendingLineFeed();
    return position_ == limit_ && !Fill();
}

bool LineReader::SkipEmptyLine() {
    size_t at = position_;
    if (lineFeedMayFollow_) {
        if (at == limit_) return false;  // whether an LF comes is not known yet
        if (buffer_[at] == LineFeed) ++at;
    }
    if (at == limit_ || (buffer_[at] != CarriageReturn && buffer_[at] != LineFeed)) return false;
    lineFeedMayFollow_ = buffer_[at] == CarriageReturn;
    position_ = at + 1;
    return true;
}

// A line that runs past what is read: it is gathered in spill_ across reads.
std::string_view LineReader::ReadLineAcrossReads() {
    bool spilled = false;
    marks_ = LineMarks{};
    for (;;) {
        if (position_ == limit_ && !Fill()) break;
        const char* start = buffer_.get() + position_;
        const char* stop = buffer_.get() + limit_;
        const char* found = FindLineEnd(start, stop, marks_);
        if (found == stop) {
            if (!spilled) spill_.clear();
            spill_.append(start, static_cast<size_t>(stop - start));
            spilled = true;
            position_ = limit_;
            continue;
        }
        const auto length = static_cast<size_t>(found - start);
        position_ += length + 1;
        lineFeedMayFollow_ = *found == CarriageReturn;
        if (!spilled) return std::string_view(start, length);
        spill_.append(start, length);
        break;
    }
    return spilled ? std::string_view(spill_) : std::string_view();
}

}  // namespace quintara
