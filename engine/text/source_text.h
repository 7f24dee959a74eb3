// The bytes of a subtitle source as the reader sees them. A byte-order mark at the very start
// decides how they are read: UTF-8's (EF BB BF) is skipped, UTF-16's (FF FE, FE FF) makes the rest
// UTF-16 text read as its UTF-8 encoding; without a mark every byte is read as it stands.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/file_system.h"
#include "quintara/source_encoding.h"
#include "text/utf16_decoder.h"

namespace quintara {

class SourceText {
public:
    explicit SourceText(InputFile& file) : file_(file) {}

    // Fills buffer with up to size bytes of text (size at least MinimumReadSize); 0 at the end.
    size_t Read(char* buffer, size_t size);
    // What the mark at the start said; Bytes until the first Read.
    SourceEncoding Encoding() const { return encoding_; }
    // About how many bytes of text the file gives (for a buffer that is to hold all of it): its
    // size, half as much again in UTF-16, whose two bytes may become three; 0 where not known.
    uint64_t SizeHint() const {
        const uint64_t size = file_.SizeHint();
        const bool wide = encoding_ == SourceEncoding::Utf16LittleEndian ||
                          encoding_ == SourceEncoding::Utf16BigEndian;
        return wide ? size / 2 * 3 : size;
    }
    // The first bytes of the text as the file holds them, a 0x1A among them included (up to
    // StartSize; after the byte-order mark, and decoded from UTF-16), once the first Read is done.
    std::string_view Start() const { return std::string_view(start_.data(), startSize_); }

    static constexpr size_t StartSize = 64;
    static constexpr size_t MinimumReadSize = 64;

private:
    size_t ReadFirst(char* buffer, size_t size);
    size_t ReadDecoded(char* buffer, size_t size);

    InputFile& file_;
    bool started_ = false;
    SourceEncoding encoding_ = SourceEncoding::Bytes;
    std::optional<Utf16Decoder> decoder_;
    std::unique_ptr<char[]> raw_;  // UTF-16 bytes on their way to the decoder
    size_t rawCapacity_ = 0;
    size_t rawBegin_ = 0;  // raw_[rawBegin_, rawEnd_) is read and not yet decoded
    size_t rawEnd_ = 0;
    bool rawFinished_ = false;
    std::array<char, StartSize> start_{};
    size_t startSize_ = 0;
};

}  // namespace quintara
