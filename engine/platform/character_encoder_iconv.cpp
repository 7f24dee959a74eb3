// The text-encoding layer with iconv (see character_encoder.h). glibc's converters for these
// code pages map no character to a look-alike unless asked to (//TRANSLIT), which we never do.
#include <errno.h>
#include <iconv.h>

#include "platform/character_encoder.h"
#include "quintara/failures.h"

namespace quintara {

static iconv_t Converter(void* converter) {
    return static_cast<iconv_t>(converter);
}

CharacterEncoder::CharacterEncoder(const CodePage& page) : page_(page) {
    const std::string name = "CP" + std::to_string(page.Number);
    const iconv_t converter = ::iconv_open(name.c_str(), "UTF-32LE");
    // a system without this converter ends the job before the script is emptied
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw InOutError(std::string(page.Name), "No converter for this code page", errno);
    converter_ = converter;
}

CharacterEncoder::~CharacterEncoder() {
    ::iconv_close(Converter(converter_));
}

bool CharacterEncoder::Encode(char32_t character, std::string& out) {
    char in[4] = {static_cast<char>(character & 0xFF), static_cast<char>((character >> 8) & 0xFF),
                  static_cast<char>((character >> 16) & 0xFF), static_cast<char>(character >> 24)};
    char bytes[16];
    char* inPointer = in;
    char* outPointer = bytes;
    size_t inLeft = sizeof in, outLeft = sizeof bytes;
    ::iconv(Converter(converter_), nullptr, nullptr, nullptr, nullptr);  // a fresh state
    const size_t result =
        ::iconv(Converter(converter_), &inPointer, &inLeft, &outPointer, &outLeft);
    const auto length = static_cast<size_t>(outPointer - bytes);
    // A single-byte code page has one byte for each character it holds; glibc's windows-1258
    // would spell some letters as a base letter and a combining mark, which Windows does not.
    if (result == static_cast<size_t>(-1) || length == 0 || (page_.SingleByte && length != 1))
        return false;
    out.append(bytes, length);
    return true;
}

}  // namespace quintara
