// Paths from UTF-8 and back (see paths.h).
#include "quintara/paths.h"

namespace quintara {

std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::u8path(utf8.begin(), utf8.end());
}

std::string Utf8FromPath(const std::filesystem::path& path) {
    return path.u8string();
}

}  // namespace quintara
