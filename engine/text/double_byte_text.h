// The characters of a source in a double-byte Windows code page (windows-932 Shift-JIS, windows-936
// GBK, windows-949 Unified Hangul Code, windows-950 Big5) kept whole. A character's second byte may
// be an ASCII byte ("|", "\", "{", "[", a letter: 四 is A5 7C in Big5), so the source is split into
// characters before anything reads it: every character beyond ASCII (a first byte with its second,
// or a byte standing alone) is carried through the readers as one character of a private range of
// Unicode (plane 15), whose UTF-8 holds no ASCII byte, and the script encoder writes the source's
// own bytes back in its place. Nothing that looks for markup, line breaks or blanks then sees half
// a character, and the script holds each character's bytes as the source has them.
#pragma once

#include <cstddef>

namespace quintara {

// The private range: U+F0000 plus a lone byte (0x80 to 0xFF), or plus the two bytes of a character
// as one number (first byte * 256 + second byte, 0x8140 and above).
constexpr char32_t SourceBytesFirst = 0xF0000;
constexpr char32_t SourceBytesLast = 0xFFFFF;

inline bool IsSourceBytes(char32_t character) {
    return character >= SourceBytesFirst && character <= SourceBytesLast;
}

// Writes the source's bytes of a character of the private range at out (one or two bytes) and
// returns how many.
size_t WriteSourceBytes(char32_t character, char* out);

// Whether a Windows code page has characters of two bytes (932, 936, 949, 950).
bool IsDoubleBytePage(int number);

// Splits the bytes of a double-byte code page into characters, read by read.
class DoubleByteSplitter {
public:
    explicit DoubleByteSplitter(int page) : page_(page) {}

    // Writes size bytes of the source at out as ASCII and characters of the private range (out has
    // room for 4 * size + 4 bytes) and returns how many bytes it wrote. A first byte at the very
    // end waits for the next call, whose first byte may be its second.
    size_t Split(const char* in, size_t size, char* out);
    // The first byte still waiting at the end of the source, alone.
    size_t Finish(char* out);

private:
    bool IsFirstByte(unsigned char byte) const;
    bool IsSecondByte(unsigned char byte) const;

    int page_;
    int waiting_ = -1;  // a first byte whose second has not come yet
};

}  // namespace quintara
