// The bytes of a subtitle source as the reader sees them. A byte-order mark at the very start
// decides how they are read: UTF-8's (EF BB BF) is skipped, UTF-16's (FF FE, FE FF) makes the rest
// UTF-16 text read as its UTF-8 encoding. Without a mark, text whose first kilobytes are mostly
// ASCII in every other byte is UTF-16 all the same, and seven-bit text with ISO-2022's escape
// sequences is read as its UTF-8 encoding too; any other text byte for byte, split into its
// characters where it is in a double-byte code page (double_byte_text.h).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "quintara/source_encoding.h"
#include "text/double_byte_text.h"
#include "text/iso2022_decoder.h"
#include "text/utf16_decoder.h"

namespace quintara {

// How a source without a byte-order mark, UTF-16 or ISO-2022 is read: the code page its bytes are
// in, where that has characters of two bytes (0: none). Where its first read holds bytes beyond
// ASCII and is not UTF-8, the text is split into characters.
struct EightBitReading {
    int DoubleBytePage = 0;
};

class SourceText {
public:
    explicit SourceText(InputFile& file, EightBitReading eightBit = {})
        : file_(file), eightBit_(eightBit) {}

    // Fills buffer with up to size bytes of text (size at least MinimumReadSize); 0 at the end.
    size_t Read(char* buffer, size_t size);
    // What the mark at the start said; Bytes until the first Read.
    SourceEncoding Encoding() const { return encoding_; }
    // About how many bytes of text the file gives (for a buffer that is to hold all of it): its
    // size, half as much again in UTF-16, whose two bytes may become three, twice as much where
    // characters of two bytes become four; 0 where not known.
    uint64_t SizeHint() const {
        const uint64_t size = file_.SizeHint();
        if (encoding_ == SourceEncoding::DoubleByteCharacters) return size * 2;
        return encoding_ == SourceEncoding::Bytes || encoding_ == SourceEncoding::Utf8Marked
                   ? size
                   : size / 2 * 3;
    }
    // The first bytes of the text as the file holds them, a 0x1A among them included (up to
    // StartSize; after the byte-order mark, and decoded from UTF-16, but not split into
    // characters), once the first Read is done.
    std::string_view Start() const { return std::string_view(start_.data(), startSize_); }

    static constexpr size_t StartSize = 64;
    static constexpr size_t MinimumReadSize = 64;

private:
    size_t ReadFirst(char* buffer, size_t size);
    bool SplitsCharacters(std::string_view firstRead) const;
    void NoteStart(const char* bytes, size_t count);
    size_t StartDecoding(char* buffer, size_t count, size_t skipped, size_t size);
    size_t ReadDecoded(char* buffer, size_t size);

    InputFile& file_;
    EightBitReading eightBit_;
    bool started_ = false;
    SourceEncoding encoding_ = SourceEncoding::Bytes;
    std::optional<Utf16Decoder> utf16_;
    std::optional<Iso2022Decoder> iso2022_;
    std::optional<DoubleByteSplitter> doubleByte_;
    std::unique_ptr<char[]> raw_;  // the file's bytes on their way to the decoder
    size_t rawCapacity_ = 0;
    size_t rawBegin_ = 0;  // raw_[rawBegin_, rawEnd_) is read and not yet decoded
    size_t rawEnd_ = 0;
    bool rawFinished_ = false;
    std::array<char, StartSize> start_{};
    size_t startSize_ = 0;
};

}  // namespace quintara
