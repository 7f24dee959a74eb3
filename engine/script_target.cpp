// What a script would replace (see script_target.h).
#include "quintara/script_target.h"

#include "platform/file_system.h"
#include "quintara/file_names.h"
#include "text/characters.h"

namespace quintara {

namespace {

constexpr size_t StartSize = 64;

bool EndsInStl(const std::string& path) {
    return path.size() >= 4 && SameLetters(std::string_view(path).substr(path.size() - 4), ".stl");
}

// "hh:mm:ss:ff," at the start of a line.
bool IsEntryStart(std::string_view line) {
    if (line.size() < 12 || line[11] != ',') return false;
    for (const size_t colon : {2, 5, 8})
        if (line[colon] != ':') return false;
    for (const size_t digit : {0, 1, 3, 4, 6, 7, 9, 10})
        if (!IsDigit(line[digit])) return false;
    return true;
}

}  // namespace

bool StartsAsScript(std::string_view start) {
    if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
    const size_t first = start.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return false;
    const std::string_view line = start.substr(first);
    if (line.size() >= 2 && line[0] == '$' && IsLetter(line[1])) return true;
    if (line.substr(0, 2) == "//") return true;
    return IsEntryStart(line);
}

// Up to `size` bytes from the start of the file at path; nothing where it cannot be read, or is
// no file on a disk (a pipe or a device such as /dev/stdout, written as a stream: reading it
// would wait for ever).
static std::string StartOf(const std::string& path, size_t size) {
    std::string start(size, '\0');
    size_t read = 0;
    try {
        InputFile file(path);
        if (file.SizeHint() == 0) return {};
        while (read < size) {
            const size_t count = file.Read(start.data() + read, size - read);
            if (count == 0) break;
            read += count;
        }
    } catch (const InOutError&) {
        return {};
    }
    start.resize(read);
    return start;
}

ScriptTarget ScriptTargetOf(const std::string& path) {
    const std::string start = StartOf(path, StartSize);
    if (start.empty()) return ScriptTarget::Free;
    return EndsInStl(path) && StartsAsScript(start) ? ScriptTarget::Script
                                                    : ScriptTarget::OtherFile;
}

PaletteTarget PaletteTargetOf(const std::string& path) {
    constexpr size_t PaletteSize = 64;
    const std::string start = StartOf(path, PaletteSize + 1);
    if (start.empty()) return PaletteTarget::Free;
    if (start.size() != PaletteSize) return PaletteTarget::OtherFile;
    for (size_t colour = 3; colour < PaletteSize; colour += 4)
        if (start[colour] != '\0') return PaletteTarget::OtherFile;
    return PaletteTarget::Palette;
}

std::string NotAPaletteText(const std::string& path) {
    return FileNamePart(path) + " already exists and is not a palette";
}

bool IsSameFile(const std::string& one, const std::string& other) {
    return IdentityOfPath(one) == IdentityOfPath(other);
}

std::string NotAScriptText(const std::string& path) {
    return FileNamePart(path) + " already exists and is not a subtitle script";
}

}  // namespace quintara
