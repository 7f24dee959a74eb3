// The script format and its buffered writing (see script_writer.h).
#include "script_writer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "timecode.h"

namespace quintara {

constexpr std::string_view LineEnd = "\r\n";
// The longest start of a line: two timecodes and their commas.
constexpr size_t TimecodesRoom = 2 * MaxTimecodeLength + 2;

ScriptWriter::ScriptWriter(const std::string& path, const FileIdentity& source,
                           const CodePage* page, double frameRate)
    : file_(path),
      buffer_(new char[BufferSize]),
      written_(new char[BufferSize]),
      lines_(new char[2 * BufferSize + TimecodesRoom + LineEnd.size()]),
      frameRate_(frameRate),
      encoder_(page ? std::make_unique<ScriptEncoder>(*page) : nullptr) {
    if (file_.Identity() == source) throw SharingViolation(path);
    file_.Empty();
}

// After a write that failed nothing more is written, so the script ends where writing stopped.
ScriptWriter::~ScriptWriter() {
    try {
        FlushNow();
    } catch (...) {
        // the failure that ends the job is already on its way; this one adds nothing
    }
}

// Raises the failure of the write under way, if it fails.
void ScriptWriter::WaitForWrite() {
    if (!writing_) return;
    writing_ = false;
    writeBehind_.Wait();
}

// Takes the records gathered so far for writing, once the write before them has succeeded, and
// returns their size. They count as written before that wait: after a write that failed they are
// dropped, and a write that fails is not tried again.
size_t ScriptWriter::TakeRecords() {
    const size_t size = used_;
    used_ = 0;
    WaitForWrite();
    std::swap(buffer_, written_);
    return size;
}

void ScriptWriter::Flush() {
    const size_t size = TakeRecords();
    if (size == 0) return;
    writing_ = true;
    writeBehind_.Start([this, size] { WriteLines(size); });
}

static char* WriteTimecodes(int32_t start, int32_t end, double frameRate, char* out) {
    out += FormatTimecode(start, frameRate, out);
    *out++ = ',';
    out += FormatTimecode(end, frameRate, out);
    *out++ = ',';
    return out;
}

// The last lines are written in the calling thread, so that a script of less than a buffer
// needs no thread at all.
void ScriptWriter::FlushNow() {
    if (const size_t size = TakeRecords()) WriteLines(size);
}

// Makes the records of a buffer into lines and writes them. A record's bytes are less than a
// buffer, so a line always fits in what lines_ has left while it holds at most a buffer's worth.
void ScriptWriter::WriteLines(size_t recordBytes) {
    const char* record = written_.get();
    const char* const end = record + recordBytes;
    char* const first = lines_.get();
    char* out = first;
    const double frameRate = frameRate_;
    while (record != end) {
        Record head;
        std::memcpy(&head, record, sizeof head);
        record += sizeof head;
        if (static_cast<size_t>(out - first) > BufferSize) {
            file_.Write(first, static_cast<size_t>(out - first));
            out = first;
        }
        if (head.IsEntry) out = WriteTimecodes(head.Start, head.End, frameRate, out);
        std::memcpy(out, record, head.Size);
        out += head.Size;
        record += head.Size;
        if (head.IsEntry) out = std::copy(LineEnd.begin(), LineEnd.end(), out);
    }
    file_.Write(first, static_cast<size_t>(out - first));
}

std::string_view ScriptWriter::Encoded(std::string_view text) {
    if (!encoder_) return text;
    encoded_.clear();
    encoder_->Append(text, encoded_);
    return encoded_;
}

void ScriptWriter::Append(const Record& record, std::string_view bytes) {
    const size_t size = sizeof record + bytes.size();
    if (size > BufferSize - used_) {
        Flush();
        if (size > BufferSize) return WriteAtOnce(record, bytes);
    }
    std::memcpy(buffer_.get() + used_, &record, sizeof record);
    if (!bytes.empty())
        std::memcpy(buffer_.get() + used_ + sizeof record, bytes.data(), bytes.size());
    used_ += size;
}

// A line larger than the buffer, after the lines before it are written.
void ScriptWriter::WriteAtOnce(const Record& record, std::string_view bytes) {
    WaitForWrite();
    if (record.IsEntry) {
        char timecodes[TimecodesRoom];
        const char* end = WriteTimecodes(record.Start, record.End, frameRate_, timecodes);
        file_.Write(timecodes, static_cast<size_t>(end - timecodes));
    }
    file_.Write(bytes.data(), bytes.size());
    if (record.IsEntry) file_.Write(LineEnd.data(), LineEnd.size());
}

void ScriptWriter::WriteHeaderLine(std::string_view keyword, std::string_view value) {
    std::string line;
    line.append(keyword).append(" = ").append(value).append(LineEnd);
    Append(Record{0, 0, static_cast<uint32_t>(line.size()), false}, line);
}

static std::string_view TrueOrFalse(bool flag) {
    return flag ? "TRUE" : "FALSE";
}

static std::string_view NameOf(HorizontalAlignment alignment) {
    switch (alignment) {
        case HorizontalAlignment::Left:
            return "Left";
        case HorizontalAlignment::Center:
            return "Center";
        case HorizontalAlignment::Right:
            break;
    }
    return "Right";
}

static std::string_view NameOf(VerticalAlignment alignment) {
    switch (alignment) {
        case VerticalAlignment::Top:
            return "Top";
        case VerticalAlignment::Center:
            return "Center";
        case VerticalAlignment::Bottom:
            break;
    }
    return "Bottom";
}

void ScriptWriter::WriteHeader(const ConversionSettings& settings) {
    WriteHeaderLine("//TVSYSTEM", settings.TvSystem == TelevisionSystem::PAL ? "PAL" : "NTSC");
    WriteHeaderLine("$FONTNAME", Encoded(settings.FontName));
    WriteHeaderLine("$FONTSIZE", std::to_string(settings.FontSize));
    WriteHeaderLine("$BOLD", TrueOrFalse(settings.Bold));
    WriteHeaderLine("$ITALIC", TrueOrFalse(settings.Italic));
    WriteHeaderLine("$HORZALIGN", NameOf(settings.HorzAlign));
    WriteHeaderLine("$VERTALIGN", NameOf(settings.VertAlign));
    WriteHeaderLine("$XOFFSET", settings.XOffsetText);
    WriteHeaderLine("$YOFFSET", settings.YOffsetText);
    WriteHeaderLine("$CONTRAST1", std::to_string(settings.Contrast[0]));
    WriteHeaderLine("$CONTRAST2", std::to_string(settings.Contrast[1]));
    WriteHeaderLine("$CONTRAST3", std::to_string(settings.Contrast[2]));
    WriteHeaderLine("$CONTRAST4", std::to_string(settings.Contrast[3]));
    if (!settings.AbsoluteTimecode) WriteHeaderLine("$TAPEOFFSET", "FALSE");
}

void ScriptWriter::WriteEntryAnyway(int32_t start, int32_t end, std::string_view text) {
    text = Encoded(text);
    Append(Record{start, end, static_cast<uint32_t>(text.size()), true}, text);
}

void ScriptWriter::Close() {
    FlushNow();
    file_.Close();
}

}  // namespace quintara
