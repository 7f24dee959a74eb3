// The character decoder on Windows (see character_decoder.h): MultiByteToWideChar, which reports a
// byte sequence the code page does not hold.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/character_decoder.h"
#include "quintara/failures.h"

namespace quintara {

CharacterDecoder::CharacterDecoder(int codePage) : codePage_(codePage) {
    if (!::IsValidCodePage(static_cast<UINT>(codePage)))
        throw InOutError("windows-" + std::to_string(codePage), "No converter for this code page",
                         static_cast<int>(ERROR_INVALID_PARAMETER));
}

CharacterDecoder::~CharacterDecoder() = default;

std::optional<char32_t> CharacterDecoder::Decode(std::string_view bytes) {
    wchar_t wide[4] = {};
    const int length = ::MultiByteToWideChar(static_cast<UINT>(codePage_), MB_ERR_INVALID_CHARS,
                                             bytes.data(), static_cast<int>(bytes.size()), wide, 4);
    if (length != 1) return std::nullopt;
    return static_cast<char32_t>(wide[0]);
}

}  // namespace quintara
