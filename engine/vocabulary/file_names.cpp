// The parts of a path (see file_names.h).
#include "quintara/file_names.h"

#include "text/characters.h"

namespace quintara {

std::string FileNamePart(std::string_view path) {
#ifdef _WIN32
    const size_t separator = path.find_last_of("\\/:");
#else
    const size_t separator = path.find_last_of('/');
#endif
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string FolderPart(std::string_view path) {
    const size_t nameStart = path.size() - FileNamePart(path).size();
    if (nameStart == 0) return "the current folder";
    const std::string_view folder = path.substr(0, nameStart - 1);
    // the root ("/", "C:\") and a drive ("C:") keep their separator
    if (folder.empty() || folder.back() == ':') return std::string(path.substr(0, nameStart));
    return std::string(folder);
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    const size_t nameStart = path.size() - FileNamePart(path).size();
    const size_t dot = path.rfind('.');
    const size_t stem = dot != std::string_view::npos && dot > nameStart ? dot : path.size();
    return std::string(path.substr(0, stem)) + "." + std::string(extension);
}

std::string ScriptPathFor(std::string_view sourcePath) {
    const std::string script = WithExtension(sourcePath, "stl");
    // the same name in another case is the same file where names have no case (Windows)
    return SameLetters(script, sourcePath) ? WithExtension(sourcePath, "script.stl") : script;
}

std::string PalettePathFor(std::string_view scriptPath) {
    return WithExtension(scriptPath, "spf");
}

}  // namespace quintara
