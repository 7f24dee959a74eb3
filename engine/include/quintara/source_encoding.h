// How a source's bytes were read, as its byte-order mark said: byte for byte, UTF-8 after its mark,
// or UTF-16 of either byte order read as its UTF-8 encoding.
#pragma once

namespace quintara {

enum class SourceEncoding { Bytes, Utf8Marked, Utf16LittleEndian, Utf16BigEndian };

}  // namespace quintara
