// Byte-order marks and the UTF-16 reading of a source (see source_text.h).
#include "text/source_text.h"

#include <algorithm>
#include <cstring>

#include "text/utf8.h"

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

// UTF-16 without a mark: of the first kilobytes' pairs of bytes, at least two in three hold
// an ASCII character and a zero byte, in the same order, and hardly any the other way round.
// Nothing where the text is not so; whether it is big-endian where it is.
static std::optional<bool> Utf16WithoutMark(const char* bytes, size_t count) {
    const size_t pairs = std::min(count, size_t{4096}) / 2;
    if (pairs < 8) return std::nullopt;
    size_t little = 0, big = 0;
    for (size_t pair = 0; pair < pairs; ++pair) {
        const auto first = static_cast<unsigned char>(bytes[2 * pair]);
        const auto second = static_cast<unsigned char>(bytes[2 * pair + 1]);
        little += first != 0 && first < 0x80 && second == 0;
        big += first == 0 && second != 0 && second < 0x80;
    }
    if (little * 3 >= pairs * 2 && big * 20 <= pairs) return false;
    if (big * 3 >= pairs * 2 && little * 20 <= pairs) return true;
    return std::nullopt;
}

size_t SourceText::ReadFirst(char* buffer, size_t size) {
    started_ = true;
    const size_t count = ReadAtLeast(file_, buffer, size, std::min(size, size_t{4096}));
    if (StartsWith(buffer, count, "\xEF\xBB\xBF", 3)) {
        encoding_ = SourceEncoding::Utf8Marked;
        std::memmove(buffer, buffer + 3, count - 3);
        return count > 3 ? count - 3 : file_.Read(buffer, size);
    }
    // UTF-32's little-endian mark starts as UTF-16's: left as it stands, for the job to refuse
    if (StartsWith(buffer, count, "\xFF\xFE\x00\x00", 4)) return count;
    const bool little = StartsWith(buffer, count, "\xFF\xFE", 2);
    if (little || StartsWith(buffer, count, "\xFE\xFF", 2)) {
        encoding_ = little ? SourceEncoding::Utf16LittleEndian : SourceEncoding::Utf16BigEndian;
        utf16_.emplace(!little);
        return StartDecoding(buffer, count, 2, size);
    }
    if (const std::optional<bool> bigEndian = Utf16WithoutMark(buffer, count)) {
        encoding_ = *bigEndian ? SourceEncoding::Utf16BigEndianWithoutMark
                               : SourceEncoding::Utf16LittleEndianWithoutMark;
        utf16_.emplace(*bigEndian);
        return StartDecoding(buffer, count, 0, size);
    }
    switch (Iso2022Of(std::string_view(buffer, count))) {
        case Iso2022::None:
            if (!SplitsCharacters(std::string_view(buffer, count))) return count;
            encoding_ = SourceEncoding::DoubleByteCharacters;
            doubleByte_.emplace(eightBit_.DoubleBytePage);
            NoteStart(buffer, count);
            return StartDecoding(buffer, count, 0, size);
        case Iso2022::Japanese:
            encoding_ = SourceEncoding::Iso2022Japanese;
            break;
        case Iso2022::Korean:
            encoding_ = SourceEncoding::Iso2022Korean;
            break;
        case Iso2022::Chinese:
            encoding_ = SourceEncoding::Iso2022Chinese;
            break;
    }
    iso2022_.emplace();
    return StartDecoding(buffer, count, 0, size);
}

bool SourceText::SplitsCharacters(std::string_view firstRead) const {
    return IsDoubleBytePage(eightBit_.DoubleBytePage) && NextBeyondAscii(firstRead, 0) &&
           !IsUtf8BeyondAscii(firstRead);
}

void SourceText::NoteStart(const char* bytes, size_t count) {
    startSize_ = std::min(count, start_.size());
    std::memcpy(start_.data(), bytes, startSize_);
}

// The first read's bytes, but for a mark, become the raw bytes to decode.
size_t SourceText::StartDecoding(char* buffer, size_t count, size_t skipped, size_t size) {
    rawCapacity_ = size;
    raw_.reset(new char[rawCapacity_]);
    std::memcpy(raw_.get(), buffer + skipped, count - skipped);
    rawEnd_ = count - skipped;
    return ReadDecoded(buffer, size);
}

// Decodes raw bytes in pieces small enough for their UTF-8 to fit the caller's buffer: a piece
// of p bytes gives at most 3 * (p / 2 + 1) + 3 bytes of UTF-16's, 3 * p + 3 of ISO-2022's,
// 4 * p + 4 split into double-byte characters, which is below size.
size_t SourceText::ReadDecoded(char* buffer, size_t size) {
    const size_t piece = utf16_        ? (size - 8) / 3 * 2
                         : doubleByte_ ? (size - 8) / 4
                                       : (size - 8) / 3;
    for (;;) {
        if (rawBegin_ == rawEnd_) {
            if (rawFinished_) return 0;
            rawBegin_ = 0;
            rawEnd_ = file_.Read(raw_.get(), rawCapacity_);
            if (rawEnd_ == 0) {
                rawFinished_ = true;
                return utf16_        ? utf16_->Finish(buffer)
                       : doubleByte_ ? doubleByte_->Finish(buffer)
                                     : iso2022_->Finish(buffer);
            }
        }
        const size_t taken = std::min(piece, rawEnd_ - rawBegin_);
        const char* const raw = raw_.get() + rawBegin_;
        const size_t written = utf16_        ? utf16_->Decode(raw, taken, buffer)
                               : doubleByte_ ? doubleByte_->Split(raw, taken, buffer)
                                             : iso2022_->Decode(raw, taken, buffer);
        rawBegin_ += taken;
        if (written > 0) return written;
    }
}

size_t SourceText::Read(char* buffer, size_t size) {
    if (!started_) {
        const size_t count = ReadFirst(buffer, size);
        if (!doubleByte_) NoteStart(buffer, count);
        return count;
    }
    if (utf16_ || iso2022_ || doubleByte_) return ReadDecoded(buffer, size);
    return file_.Read(buffer, size);
}

}  // namespace quintara
