// Splitting a double-byte code page's text into characters, and its bytes back (see
// double_byte_text.h).
#include "text/double_byte_text.h"

#include "text/utf8.h"

namespace quintara {

size_t WriteSourceBytes(char32_t character, char* out) {
    const unsigned value = static_cast<unsigned>(character - SourceBytesFirst);
    if (value < 0x100) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    out[0] = static_cast<char>(value >> 8);
    out[1] = static_cast<char>(value & 0xFF);
    return 2;
}

bool IsDoubleBytePage(int number) {
    return number == 932 || number == 936 || number == 949 || number == 950;
}

// The ranges of the code pages as Windows reads them: Shift-JIS leaves A1 to DF to half-width
// katakana, one byte each; Big5 and Unified Hangul Code take fewer second bytes than GBK.
bool DoubleByteSplitter::IsFirstByte(unsigned char byte) const {
    if (page_ == 932) return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    return byte >= 0x81 && byte <= 0xFE;
}

bool DoubleByteSplitter::IsSecondByte(unsigned char byte) const {
    switch (page_) {
        case 932:
            return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
        case 949:
            return (byte >= 0x41 && byte <= 0x5A) || (byte >= 0x61 && byte <= 0x7A) ||
                   (byte >= 0x81 && byte <= 0xFE);
        case 950:
            return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xFE);
        default:
            return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
    }
}

static size_t WritePrivate(unsigned value, char* out) {
    return EncodeUtf8(SourceBytesFirst + value, out);
}

size_t DoubleByteSplitter::Split(const char* in, size_t size, char* out) {
    char* const start = out;
    for (size_t at = 0; at < size; ++at) {
        const auto byte = static_cast<unsigned char>(in[at]);
        if (waiting_ >= 0) {
            const auto first = static_cast<unsigned>(waiting_);
            waiting_ = -1;
            if (IsSecondByte(byte)) {
                out += WritePrivate(first << 8 | byte, out);
                continue;
            }
            out += WritePrivate(first, out);  // a first byte without its second stands alone
        }
        if (byte < 0x80)
            *out++ = static_cast<char>(byte);
        else if (IsFirstByte(byte))
            waiting_ = byte;
        else
            out += WritePrivate(byte, out);
    }
    return static_cast<size_t>(out - start);
}

size_t DoubleByteSplitter::Finish(char* out) {
    if (waiting_ < 0) return 0;
    const auto first = static_cast<unsigned>(waiting_);
    waiting_ = -1;
    return WritePrivate(first, out);
}

}  // namespace quintara
