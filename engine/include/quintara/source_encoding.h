// How a source's bytes were read, as its byte-order mark or its first bytes said: byte for byte,
// UTF-8 after its mark, UTF-16 of either byte order (marked, or told by its zero bytes) or an
// ISO-2022 encoding (told by its escape sequences), these read as their UTF-8 encoding; or, in a
// double-byte code page, byte for byte split into its characters (each kept whole).
#pragma once

namespace quintara {

enum class SourceEncoding {
    Bytes,
    Utf8Marked,
    Utf16LittleEndian,
    Utf16BigEndian,
    Utf16LittleEndianWithoutMark,
    Utf16BigEndianWithoutMark,
    Iso2022Japanese,
    Iso2022Korean,
    Iso2022Chinese,
    DoubleByteCharacters,
};

}  // namespace quintara
