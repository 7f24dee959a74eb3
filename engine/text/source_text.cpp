// Byte-order marks and the UTF-16 reading of a source (see source_text.h).
#include "text/source_text.h"

#include <algorithm>
#include <cstring>

namespace quintara {

// Reads until at least want bytes are there or the file ends; returns how many were read.
static size_t ReadAtLeast(InputFile& file, char* buffer, size_t size, size_t want) {
    size_t count = 0;
    while (count < want) {
        const size_t read = file.Read(buffer + count, size - count);
        if (read == 0) break;
        count += read;
    }
    return count;
}

static bool StartsWith(const char* bytes, size_t size, const char* mark, size_t markSize) {
    return size >= markSize && std::memcmp(bytes, mark, markSize) == 0;
}

size_t SourceText::ReadFirst(char* buffer, size_t size) {
    started_ = true;
    const size_t count = ReadAtLeast(file_, buffer, size, 4);
    if (StartsWith(buffer, count, "\xEF\xBB\xBF", 3)) {
        encoding_ = SourceEncoding::Utf8Marked;
        std::memmove(buffer, buffer + 3, count - 3);
        return count > 3 ? count - 3 : file_.Read(buffer, size);
    }
    // UTF-32's little-endian mark starts as UTF-16's: left as it stands, for the job to refuse
    if (StartsWith(buffer, count, "\xFF\xFE\x00\x00", 4)) return count;
    const bool little = StartsWith(buffer, count, "\xFF\xFE", 2);
    if (!little && !StartsWith(buffer, count, "\xFE\xFF", 2)) return count;

    encoding_ = little ? SourceEncoding::Utf16LittleEndian : SourceEncoding::Utf16BigEndian;
    decoder_.emplace(!little);
    rawCapacity_ = size;
    raw_.reset(new char[rawCapacity_]);
    std::memcpy(raw_.get(), buffer + 2, count - 2);
    rawEnd_ = count - 2;
    return ReadDecoded(buffer, size);
}

// Decodes raw bytes in pieces small enough for their UTF-8 to fit the caller's buffer: a piece
// of p bytes gives at most 3 * (p / 2 + 1) + 3 bytes, which is below size.
size_t SourceText::ReadDecoded(char* buffer, size_t size) {
    const size_t piece = (size - 8) / 3 * 2;
    for (;;) {
        if (rawBegin_ == rawEnd_) {
            if (rawFinished_) return 0;
            rawBegin_ = 0;
            rawEnd_ = file_.Read(raw_.get(), rawCapacity_);
            if (rawEnd_ == 0) {
                rawFinished_ = true;
                return decoder_->Finish(buffer);
            }
        }
        const size_t taken = std::min(piece, rawEnd_ - rawBegin_);
        const size_t written = decoder_->Decode(raw_.get() + rawBegin_, taken, buffer);
        rawBegin_ += taken;
        if (written > 0) return written;
    }
}

size_t SourceText::Read(char* buffer, size_t size) {
    if (!started_) {
        const size_t count = ReadFirst(buffer, size);
        startSize_ = std::min(count, start_.size());
        std::memcpy(start_.data(), buffer, startSize_);
        return count;
    }
    if (decoder_) return ReadDecoded(buffer, size);
    return file_.Read(buffer, size);
}

}  // namespace quintara
