// Text on Windows: the program holds every text as UTF-8 and hands it to Windows' wide functions as
// UTF-16, so that any name Windows can hold ("Łódź 映画 ☃.srt" on any machine) can be opened and
// written, and any text shown as it is.
#pragma once

#include <string>
#include <string_view>

namespace quintara {

std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

}  // namespace quintara
