// The character decoder with iconv (see character_decoder.h).
#include <errno.h>
#include <iconv.h>

#include <string>

#include "platform/character_decoder.h"
#include "quintara/failures.h"

namespace quintara {

CharacterDecoder::CharacterDecoder(int codePage) : codePage_(codePage) {
    const std::string name = "CP" + std::to_string(codePage);
    // The byte order is named so that iconv writes no byte order mark and Decode can rely on the
    // lowest byte coming first.
    const iconv_t converter = ::iconv_open("UTF-32LE", name.c_str());
    // iconv_open reports failure as -1, not as null. Throwing here means the destructor never
    // runs, so iconv_close is not given that value.
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw InOutError("windows-" + std::to_string(codePage), "No converter for this code page",
                         errno);
    converter_ = converter;
}

CharacterDecoder::~CharacterDecoder() {
    ::iconv_close(static_cast<iconv_t>(converter_));
}

std::optional<char32_t> CharacterDecoder::Decode(std::string_view bytes) {
    const iconv_t converter = static_cast<iconv_t>(converter_);
    // A copy, because iconv takes a pointer to non-const input.
    std::string in(bytes);
    unsigned char out[8] = {};
    char* inPointer = in.data();
    char* outPointer = reinterpret_cast<char*>(out);
    size_t inLeft = in.size(), outLeft = sizeof out;
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);  // a fresh state
    const size_t result = ::iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    // Exactly one character must come out, four bytes, with all input used; empty input yields
    // none and so gives nothing.
    if (result == static_cast<size_t>(-1) || inLeft != 0 || sizeof out - outLeft != 4)
        return std::nullopt;
    // The bytes 42 30 00 00 become 0x3042.
    return static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

}  // namespace quintara
