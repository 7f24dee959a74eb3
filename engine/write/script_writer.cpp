// The script format and its buffered writing (see script_writer.h).
#include "write/script_writer.h"

#include <cstring>
#include <utility>

namespace quintara {

constexpr std::string_view LineEnd = "\r\n";

ScriptWriter::ScriptWriter(const std::string& path, const FileIdentity& source,
                           const CodePage* page, double frameRate)
    : file_(path),
      buffer_(new char[BufferSize]),
      written_(new char[BufferSize]),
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

// Takes the lines made so far for writing, once the write before them has succeeded, and returns
// their size. They count as written before that wait: after a write that failed they are dropped,
// and a write that fails is not tried again.
size_t ScriptWriter::TakeLines() {
    const size_t size = used_;
    used_ = 0;
    WaitForWrite();
    std::swap(buffer_, written_);
    return size;
}

void ScriptWriter::Flush() {
    const size_t size = TakeLines();
    if (size == 0) return;
    writing_ = true;
    writeBehind_.Start([this, size] { file_.Write(written_.get(), size); });
}

// The last lines are written in the calling thread, so that a script of less than a buffer
// needs no thread at all.
void ScriptWriter::FlushNow() {
    if (const size_t size = TakeLines()) file_.Write(written_.get(), size);
}

std::string_view ScriptWriter::Encoded(std::string_view text) {
    if (!encoder_) return text;
    encoded_.clear();
    encoder_->Append(text, encoded_);
    return encoded_;
}

// Adds prefix, bytes and suffix as one line; one larger than the buffer is written at once, after
// the lines before it.
void ScriptWriter::WriteLine(std::string_view prefix, std::string_view bytes,
                             std::string_view suffix) {
    const size_t size = prefix.size() + bytes.size() + suffix.size();
    if (size > BufferSize - used_) {
        Flush();
        if (size > BufferSize) {
            WaitForWrite();
            for (const std::string_view part : {prefix, bytes, suffix})
                file_.Write(part.data(), part.size());
            return;
        }
    }
    for (const std::string_view part : {prefix, bytes, suffix}) {
        if (!part.empty()) std::memcpy(buffer_.get() + used_, part.data(), part.size());
        used_ += part.size();
    }
}

void ScriptWriter::WriteCommand(std::string_view keyword, std::string_view value) {
    std::string line;
    line.append(keyword).append(" = ").append(value);
    WriteLine({}, line, LineEnd);
}

void ScriptWriter::WriteHeaderLine(std::string_view keyword, std::string_view value) {
    WriteCommand(keyword, value);
    ++headerLines_;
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

void ScriptWriter::WriteHorizontalAlignment(HorizontalAlignment alignment) {
    WriteCommand("$HORZALIGN", NameOf(alignment));
}

void ScriptWriter::WriteVerticalAlignment(VerticalAlignment alignment) {
    WriteCommand("$VERTALIGN", NameOf(alignment));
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
    char timecodes[EntryRoom];
    const char* const timecodesEnd = WriteTimecodes(start, end, timecodes);
    WriteLine(std::string_view(timecodes, static_cast<size_t>(timecodesEnd - timecodes)),
              Encoded(text), LineEnd);
}

void ScriptWriter::Close() {
    FlushNow();
    file_.Close();
}

}  // namespace quintara
