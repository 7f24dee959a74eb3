// Line splitting over large buffered reads (see line_reader.h).
#include "line_reader.h"

#include <cstring>

namespace quintara {

constexpr char CarriageReturn = '\r';
constexpr char LineFeed = '\n';
constexpr char EndOfInput = '\x1A';

LineReader::LineReader(InputFile& file) : file_(file), buffer_(new char[BufferSize]) {}

bool LineReader::Fill() {
    if (finished_) return false;
    const size_t count = file_.Read(buffer_.get(), BufferSize);
    position_ = 0;
    limit_ = count;
    if (count == 0) finished_ = true;
    if (const void* stop = std::memchr(buffer_.get(), EndOfInput, count)) {
        limit_ = static_cast<size_t>(static_cast<const char*>(stop) - buffer_.get());
        finished_ = true;
    }
    return limit_ > 0;
}

bool LineReader::AtEnd() {
    return position_ == limit_ && !Fill();
}

void LineReader::ReadLine(std::string& line) {
    line.clear();
    for (;;) {
        if (position_ == limit_ && !Fill()) return;
        const char* start = buffer_.get() + position_;
        const size_t available = limit_ - position_;
        const void* found = std::memchr(start, CarriageReturn, available);
        if (!found) {
            line.append(start, available);
            position_ = limit_;
            continue;
        }
        const auto length = static_cast<size_t>(static_cast<const char*>(found) - start);
        line.append(start, length);
        position_ += length + 1;
        if ((position_ < limit_ || Fill()) && buffer_[position_] == LineFeed) ++position_;
        return;
    }
}

}  // namespace quintara
