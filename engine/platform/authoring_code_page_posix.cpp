// The authoring code page on POSIX systems (see code_pages.h): the code page Windows uses for the
// locale named by LC_ALL, else LC_CTYPE, else LANG, whether or not that locale is installed.
#include <cstdlib>

#include "quintara/code_pages.h"

namespace quintara {

// The first of the locale variables that is set and not empty: its name and value.
static std::pair<const char*, std::string> LocaleVariable() {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return {name, value};
    }
    return {nullptr, {}};
}

const CodePage& AuthoringCodePage() {
    return CodePageOfLocale(LocaleVariable().second);
}

std::string AuthoringCodePageOrigin() {
    const auto [name, value] = LocaleVariable();
    return name ? std::string(name) + "=" + value : "no locale set";
}

}  // namespace quintara
