// UTF-8 and UTF-16 text on Windows (see wide_text_win32.h), by Windows' own converters.
#include "quintara/wide_text_win32.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace quintara {

// Converts in either direction by calling the system's converter twice: without a buffer to learn
// the length, then into a string of that length.
std::wstring WideFromUtf8(std::string_view text) {
    // The converters fail on a size of zero, so empty text is answered before them.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The size is passed explicitly, so the view needs no terminating null and the length counts
    // none.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace quintara
