// Streaming UTF-16 to UTF-8: a source that starts with a UTF-16 byte-order mark is read as the
// UTF-8 encoding of its text, chunk by chunk, so memory does not grow with the file. An unpaired
// surrogate, or a lone last byte, becomes U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quintara {

class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : bigEndian_(bigEndian) {}

    // Decodes the next size bytes of the text into out, which has room for 3 * (size / 2 + 1) + 3
    // bytes; returns how many bytes it wrote. A code unit or surrogate pair cut by the chunk's end
    // is finished by the next call.
    size_t Decode(const char* in, size_t size, char* out);
    // The end of the text: what is still waiting (a lone byte, a high surrogate) becomes U+FFFD;
    // at most 6 bytes.
    size_t Finish(char* out);

private:
    uint16_t UnitOf(unsigned char first, unsigned char second) const;
    size_t DecodeUnit(uint16_t unit, char* out);

    bool bigEndian_;
    bool hasPendingByte_ = false;
    unsigned char pendingByte_ = 0;
    uint16_t pendingHighSurrogate_ = 0;  // 0: none
};

}  // namespace quintara
