// Reads a subtitle source entry by entry. Each entry's first line decides its syntax: a line with
// a "{" is a frame-based line such as {100}{200}Hello|World, any other line opens a SubRip block.
// SubRip blocks without a counter line or without a text line are repaired, not lost.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "read/format_reader.h"
#include "read/line_reader.h"
#include "subtitle_entry.h"

namespace quintara {

class SourceReader {
public:
    // The usual entry shapes are read in one pass straight from the read buffer; lineByLine reads
    // every entry line by line instead (the reference the one-pass reading is tested against).
    SourceReader(const std::string& path, double frameRate, bool lineByLine = false);

    // Reads the next subtitles into entries, at most capacity of them, and returns how many: 0
    // once the source is read (an entry the source ends in before its SubRip timing line is
    // dropped). Their texts stay valid until the next call.
    size_t ReadEntries(SubtitleEntry* entries, size_t capacity);
    const FileIdentity& Identity() const { return file_.Identity(); }
    SourceEncoding Encoding() const { return lines_.Encoding(); }
    // SubRip blocks read without their counter line, or ended by the next block's timing line.
    size_t RepairedBlocks() const { return repairedBlocks_; }
    // What the source is when its first bytes say it is no subtitle text (a picture stream, an
    // archive, a document, an image, a web page), as a failure's message; nullptr otherwise.
    const char* WhatIsNotSubtitleText();
    // The frame rate a frame-based source declares in its first line ("23.976"), which is no
    // subtitle; empty when it declares none.
    const std::string& DeclaredFrameRate() const { return declaredFrameRate_; }
    // Whether the source's first read is UTF-8 with a character beyond ASCII (ask before reading
    // entries).
    bool StartsAsUtf8BeyondAscii();
    // Other formats keep their texts' formatting for the script's codes (ask before reading).
    void KeepStyles(bool keep) { keepStyles_ = keep; }
    // The format the source is written in, known once the first entries are asked for.
    SourceFormat Format() const { return format_; }
    void Close() {
        lines_.StopReading();
        file_.Close();
    }

private:
    bool AtEnd() { return !hasPendingTiming_ && lines_.AtEnd(); }
    void SkipFrameRateLine();
    void Start();
    bool ReadEntry(SubtitleEntry& entry);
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
    // the texts of several lines that ReadPlainEntries joins, one after the other; they take less
    // than the bytes they are read from, which are one read buffer at most
    std::unique_ptr<char[]> joined_;
    // a timing line met in a block's text: the next entry starts from it
    bool hasPendingTiming_ = false;
    int32_t pendingStart_ = 0;
    int32_t pendingEnd_ = 0;
    size_t repairedBlocks_ = 0;
    bool started_ = false;
    std::string declaredFrameRate_;
    SourceFormat format_ = SourceFormat::FrameBasedOrSubRip;
    bool keepStyles_ = false;
    std::unique_ptr<FormatReader> otherFormat_;  // the reader of any other format
};

}  // namespace quintara
