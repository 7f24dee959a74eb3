// The two source syntaxes (see source_reader.h). Bad content never fails: missing braces and
// unreadable numbers give frame 0 or the leading digits by the lenient integer rule.
#include "read/source_reader.h"

#include "read/formats/microdvd.h"
#include "read/formats/plain_entry.h"
#include "read/source_format.h"
#include "read/source_kind.h"
#include "time/lenient_integer.h"
#include "time/timecode.h"
#include "time/timing_line.h"
#include "utf8.h"

namespace quintara {

SourceReader::SourceReader(const std::string& path, double frameRate, bool lineByLine)
    : file_(path),
      lines_(file_),
      frameRate_(frameRate),
      lineByLine_(lineByLine),
      joined_(new char[LineReader::BufferSize]) {}

// The usual entries straight from the bytes at hand, as many as follow each other there; an entry
// of any other shape, or one that runs past the bytes at hand, is read line by line.
size_t SourceReader::ReadEntries(SubtitleEntry* entries, size_t capacity) {
    if (!started_) Start();
    if (otherFormat_) return otherFormat_->ReadEntry(entries[0]) ? 1 : 0;
    if (!lineByLine_ && !hasPendingTiming_) {
        const PlainEntries read =
            ReadPlainEntries(lines_.Unread(), frameRate_, entries, capacity, joined_.get());
        lines_.Consume(read.Taken);
        if (read.Count != 0) return read.Count;
    }
    return !AtEnd() && ReadEntry(entries[0]) ? 1 : 0;
}

const char* SourceReader::WhatIsNotSubtitleText() {
    lines_.AtEnd();  // brings the first read
    return quintara::WhatIsNotSubtitleText(lines_.SourceStart());
}

bool SourceReader::StartsAsUtf8BeyondAscii() {
    lines_.AtEnd();  // brings the first read
    return IsUtf8BeyondAscii(lines_.Unread().Bytes);
}

// The first read tells the format: another format gets its own reader; a frame-based source may
// start by declaring its frame rate.
void SourceReader::Start() {
    started_ = true;
    if (lines_.AtEnd()) return;
    format_ = FormatOf(lines_.Unread().Bytes);
    otherFormat_ = MakeFormatReader(format_, lines_, frameRate_, keepStyles_);
    if (!otherFormat_) SkipFrameRateLine();
}

// A first line such as "{1}{1}23.976" declares the source's frame rate: it is noted and taken, and
// the frames stay as they are written. The line must end within the first read.
void SourceReader::SkipFrameRateLine() {
    const std::string_view bytes = lines_.Unread().Bytes;
    LineMarks marks;
    const auto lineEnd = static_cast<size_t>(
        FindLineEnd(bytes.data(), bytes.data() + bytes.size(), marks) - bytes.data());
    if (lineEnd == bytes.size() || !IsFrameRateLine(bytes.substr(0, lineEnd))) return;
    size_t taken = lineEnd + 1;
    if (bytes[lineEnd] == '\r') {
        if (taken == bytes.size()) return;  // its LF may come with the next read
        if (bytes[taken] == '\n') ++taken;
    }
    declaredFrameRate_ = bytes.substr(6, lineEnd - 6);
    lines_.Consume(taken);
}

// Whether the line read last holds a "{": noted by the line reader as it read the line.
bool SourceReader::HasBrace() const {
    return lines_.Marks().Brace;
}

// Whether line, the line read last, is a timing line: only a line with a ">" can be one.
bool SourceReader::HasArrow(std::string_view line) const {
    return lines_.Marks().Greater && IsTimingLine(line);
}

// A SubRip counter: one or more digits with optional blanks around them.
static bool IsCounter(std::string_view line) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const size_t last = line.find_last_not_of(' ');
    for (size_t index = first; index <= last; ++index)
        if (line[index] < '0' || line[index] > '9') return false;
    return true;
}

bool SourceReader::ReadEntry(SubtitleEntry& entry) {
    if (hasPendingTiming_) {
        hasPendingTiming_ = false;
        entry.Start = pendingStart_;
        entry.End = pendingEnd_;
        ReadSubRipText(entry);
        return true;
    }
    const std::string_view lead = lines_.ReadLine();
    if (HasBrace()) {
        ReadFrameBased(lead, entry);
        return true;
    }
    return ReadSubRip(lead, entry);
}

void SourceReader::ReadFrameBased(std::string_view line, SubtitleEntry& entry) {
    text_.resize(line.size());
    ReadFrameLine(line, text_.data(), entry);
}

// The lead line is the counter and is dropped, unless it is itself the timing line (a block
// without a counter). The timing line is the next timing line (an arrow line); a
// line with a "{" met before it is a frame-based entry (an empty line in a frame-based source).
bool SourceReader::ReadSubRip(std::string_view lead, SubtitleEntry& entry) {
    std::string_view line = lead;
    if (HasArrow(lead)) {
        ++repairedBlocks_;
    } else {
        do {
            if (lines_.AtEnd()) return false;
            line = lines_.ReadLine();
            if (!HasArrow(line) && HasBrace()) {
                ReadFrameBased(line, entry);
                return true;
            }
        } while (!HasArrow(line));
    }
    ReadTiming(line, entry.Start, entry.End);
    ReadSubRipText(entry);
    return true;
}

void SourceReader::ReadTiming(std::string_view line, int32_t& start, int32_t& end) const {
    ReadTimingLine(line, frameRate_, start, end);
}

void SourceReader::KeepAsNextTiming(std::string_view line) {
    ReadTiming(line, pendingStart_, pendingEnd_);
    hasPendingTiming_ = true;
    ++repairedBlocks_;
}

// The first text line is taken as it is, even when empty; further lines follow up to the first
// empty line. A text line that is a timing line is the next block's, and a counter line just
// before it belongs to that block too.
void SourceReader::ReadSubRipText(SubtitleEntry& entry) {
    std::string_view line = lines_.ReadLine();
    if (HasArrow(line)) {
        KeepAsNextTiming(line);
        entry.Text = {};
        return;
    }
    if (lines_.SkipEmptyLine()) {  // the usual one-line text stays where it was read
        entry.Text = line;
        return;
    }
    text_.assign(line.data(), line.size());
    size_t lastLineStart = 0;
    for (;;) {
        line = lines_.ReadLine();
        if (line.empty()) break;
        if (HasArrow(line)) {
            if (IsCounter(std::string_view(text_).substr(lastLineStart)))
                text_.resize(lastLineStart == 0 ? 0 : lastLineStart - 1);
            KeepAsNextTiming(line);
            break;
        }
        text_ += '|';
        lastLineStart = text_.size();
        text_.append(line.data(), line.size());
    }
    entry.Text = text_;
}

}  // namespace quintara
