// Streaming ISO-2022 to UTF-8, for sources written in ISO-2022-JP, -KR or -CN (seven-bit text
// whose escape sequences switch between ASCII and a national character set): read as the UTF-8
// encoding of their text, chunk by chunk. JIS X 0208's characters are read through windows-932,
// KS X 1001's through windows-949 and GB 2312's through windows-936 (each a fixed reckoning of
// their rows and cells); JIS X 0201's katakana are the half-width ones; a set that none of these
// pages holds (JIS X 0212, CNS 11643) gives U+FFFD for each character.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/character_decoder.h"

namespace quintara {

// Which ISO-2022 encoding a text is written in, judged on its start: seven bits only, and the
// escape sequences that designate a national set.
enum class Iso2022 { None, Japanese, Korean, Chinese };
Iso2022 Iso2022Of(std::string_view start);

class Iso2022Decoder {
public:
    // The code pages' decoders are made when a character of their set first comes.
    Iso2022Decoder() = default;

    // Decodes the next size bytes into out, which has room for 3 * size / 2 + 8 bytes; returns how
    // many it wrote. An escape sequence or a character cut by the chunk's end is finished by the
    // next call.
    size_t Decode(const char* in, size_t size, char* out);
    // The end of the text: a character cut short becomes U+FFFD; at most 3 bytes.
    size_t Finish(char* out);

private:
    enum class Set { Ascii, Roman, Katakana, Jis0208, Ksc5601, Gb2312, Unknown94x94 };
    size_t Take(unsigned char byte, char* out);
    size_t TakeEscape(unsigned char byte);
    size_t TakeDoubleByte(unsigned char first, unsigned char second, char* out);
    char32_t CharacterOf(Set set, unsigned char first, unsigned char second);

    Set g0_ = Set::Ascii, g1_ = Set::Ascii;
    bool shifted_ = false;  // SO: G1 in force
    std::string escape_;    // an escape sequence being read
    int pendingByte_ = -1;  // the first byte of a double-byte character
    std::unique_ptr<CharacterDecoder> japanese_, korean_, chinese_;
    std::unordered_map<uint32_t, char32_t> known_;  // characters decoded so far, by set and bytes
};

}  // namespace quintara
