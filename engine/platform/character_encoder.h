// The text-encoding layer: one character into a Windows code page with the platform's own
// converter (iconv on POSIX systems, WideCharToMultiByte on Windows), never with a "best fit"
// look-alike. Beside the file-system layer, the only other platform-specific code.
#pragma once

#include <string>

#include "quintara/code_pages.h"

namespace quintara {

class CharacterEncoder {
public:
    // Fails with InOutError where the platform has no converter for the code page.
    explicit CharacterEncoder(const CodePage& page);
    ~CharacterEncoder();
    CharacterEncoder(const CharacterEncoder&) = delete;
    CharacterEncoder& operator=(const CharacterEncoder&) = delete;

    // Appends the character's bytes in the code page to out; false (and nothing appended) when
    // the code page has no place for it.
    bool Encode(char32_t character, std::string& out);
    const CodePage& Page() const { return page_; }

private:
    const CodePage& page_;
    void* converter_ = nullptr;  // the platform's conversion state, where it has one
};

}  // namespace quintara
