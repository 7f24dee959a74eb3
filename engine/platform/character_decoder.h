// The other way of the text-encoding layer: one character of a double-byte Windows code page
// (windows-932, -936, -949) read into Unicode with the platform's own converter (iconv on POSIX
// systems, MultiByteToWideChar on Windows), for the sources written in an ISO-2022 encoding, whose
// characters are those code pages' by a fixed reckoning.
#pragma once

#include <optional>
#include <string_view>

namespace quintara {

class CharacterDecoder {
public:
    // Fails with InOutError where the platform has no converter for the code page.
    explicit CharacterDecoder(int codePage);
    ~CharacterDecoder();
    CharacterDecoder(const CharacterDecoder&) = delete;
    CharacterDecoder& operator=(const CharacterDecoder&) = delete;

    // The character the bytes of one character stand for; nothing where the page holds none.
    std::optional<char32_t> Decode(std::string_view bytes);

private:
    [[maybe_unused]] int codePage_;  // the Windows converter asks for it by number
    void* converter_ = nullptr;      // the platform's conversion state, where it has one
};

}  // namespace quintara
