// Reads a subtitle source entry by entry. Each entry's first line decides its syntax: a line with
// a "{" is a frame-based line such as {100}{200}Hello|World, any other line opens a SubRip block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "file_system.h"
#include "line_reader.h"

namespace quintara {

struct SubtitleEntry {
    int32_t Start = 0;
    int32_t End = 0;
    std::string_view Text;  // its lines joined with "|"; valid until the next ReadEntry
};

class SourceReader {
public:
    SourceReader(const std::string& path, double frameRate);

    bool AtEnd() { return lines_.AtEnd(); }
    // Fills entry with the next subtitle. Returns false when the source ends before the entry's
    // SubRip timing line: such an unfinished entry is dropped.
    bool ReadEntry(SubtitleEntry& entry);
    const FileIdentity& Identity() const { return file_.Identity(); }
    void Close() { file_.Close(); }

private:
    void ReadFrameBased(std::string_view line, SubtitleEntry& entry);
    bool ReadSubRip(SubtitleEntry& entry);

    InputFile file_;
    LineReader lines_;
    double frameRate_;
    std::string text_;  // an entry's text where it is not a piece of one line
};

}  // namespace quintara
