// The text-encoding layer on Windows (see character_encoder.h): WideCharToMultiByte with
// WC_NO_BEST_FIT_CHARS, so a character the code page lacks is reported, never replaced by a
// look-alike.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "platform/character_encoder.h"
#include "quintara/failures.h"

namespace quintara {

// a system without this code page ends the job before the script is emptied
CharacterEncoder::CharacterEncoder(const CodePage& page) : page_(page) {
    if (!::IsValidCodePage(static_cast<UINT>(page.Number)))
        throw InOutError(std::string(page.Name), "No converter for this code page",
                         static_cast<int>(ERROR_INVALID_PARAMETER));
}

CharacterEncoder::~CharacterEncoder() = default;

bool CharacterEncoder::Encode(char32_t character, std::string& out) {
    if (character > 0xFFFF) return false;  // none of these code pages reaches past the BMP
    const wchar_t wide = static_cast<wchar_t>(character);
    char bytes[8];
    BOOL usedDefault = FALSE;
    const int length = ::WideCharToMultiByte(static_cast<UINT>(page_.Number), WC_NO_BEST_FIT_CHARS,
                                             &wide, 1, bytes, sizeof bytes, nullptr, &usedDefault);
    if (length <= 0 || usedDefault) return false;
    out.append(bytes, static_cast<size_t>(length));
    return true;
}

}  // namespace quintara
