// Reads a subtitle source entry by entry. Each entry's first line decides its syntax: a line with
// a "{" is a frame-based line such as {100}{200}Hello|World, any other line opens a SubRip block.
// SubRip blocks without a counter line or without a text line are repaired, not lost.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "file_system.h"
#include "line_reader.h"
#include "subtitle_entry.h"

namespace quintara {

class SourceReader {
public:
    // The usual entry shapes are read in one pass straight from the read buffer; lineByLine reads
    // every entry line by line instead (the reference the one-pass reading is tested against).
    SourceReader(const std::string& path, double frameRate, bool lineByLine = false);

    bool AtEnd() { return !hasPendingTiming_ && lines_.AtEnd(); }
    // Fills entry with the next subtitle. Returns false when the source ends before the entry's
    // SubRip timing line: such an unfinished entry is dropped.
    bool ReadEntry(SubtitleEntry& entry);
    const FileIdentity& Identity() const { return file_.Identity(); }
    SourceEncoding Encoding() const { return lines_.Encoding(); }
    // SubRip blocks read without their counter line, or ended by the next block's timing line.
    size_t RepairedBlocks() const { return repairedBlocks_; }
    void Close() {
        lines_.StopReading();
        file_.Close();
    }

private:
    bool HasBrace() const;
    bool HasArrow(std::string_view line) const;
    void ReadFrameBased(std::string_view line, SubtitleEntry& entry);
    bool ReadSubRip(std::string_view lead, SubtitleEntry& entry);
    void ReadTiming(std::string_view line, int32_t& start, int32_t& end) const;
    void ReadSubRipText(SubtitleEntry& entry);
    void KeepAsNextTiming(std::string_view line);

    InputFile file_;
    LineReader lines_;
    double frameRate_;
    bool lineByLine_;
    std::string text_;  // an entry's text where it is not a piece of one line
    // a timing line met in a block's text: the next entry starts from it
    bool hasPendingTiming_ = false;
    int32_t pendingStart_ = 0;
    int32_t pendingEnd_ = 0;
    size_t repairedBlocks_ = 0;
};

}  // namespace quintara
