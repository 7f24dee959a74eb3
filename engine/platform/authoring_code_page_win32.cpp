// The authoring code page on Windows (see code_pages.h): the ANSI code page, as the authoring
// tool reads its scripts in it; windows-1252 where that is none of ours.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "quintara/code_pages.h"

namespace quintara {

const CodePage& AuthoringCodePage() {
    const CodePage* page = FindCodePage(std::to_string(::GetACP()));
    return page ? *page : *FindCodePage("1252");
}

std::string AuthoringCodePageOrigin() {
    return "the ANSI code page " + std::to_string(::GetACP());
}

}  // namespace quintara
