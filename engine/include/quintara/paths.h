// Paths from UTF-8 text and back, the same on every platform: every path that crosses the
// engine's interface is UTF-8, and on Windows a std::filesystem::path holds UTF-16, so a path is
// never made from a narrow string any other way.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quintara {

std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8FromPath(const std::filesystem::path& path);

}  // namespace quintara
