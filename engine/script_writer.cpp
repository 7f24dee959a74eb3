// The script format and its buffered writing (see script_writer.h).
#include "script_writer.h"

#include <cstring>
#include <utility>

#include "timecode.h"

namespace quintara {

constexpr size_t ScriptBufferSize = 256 * 1024;
constexpr std::string_view LineEnd = "\r\n";

ScriptWriter::ScriptWriter(const std::string& path, const FileIdentity& source,
                           const CodePage* page)
    : file_(path),
      buffer_(ScriptBufferSize),
      written_(ScriptBufferSize),
      encoder_(page ? std::make_unique<ScriptEncoder>(*page) : nullptr) {
    if (file_.Identity() == source) throw SharingViolation(path);
    file_.Empty();
}

// After a write that failed nothing more is written, so the script ends where writing stopped.
ScriptWriter::~ScriptWriter() {
    try {
        WaitForWrite();
        Flush();
        WaitForWrite();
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

// The buffer counts as written before the write is tried: a write that fails is not tried again.
// The write before this one must have succeeded for this one to start.
void ScriptWriter::Flush() {
    const size_t size = used_;
    used_ = 0;
    if (size == 0) return;
    WaitForWrite();
    std::swap(buffer_, written_);
    writing_ = true;
    writeBehind_.Start([this, size] { file_.Write(written_.data(), size); });
}

std::string_view ScriptWriter::Encoded(std::string_view text) {
    if (!encoder_) return text;
    encoded_.clear();
    encoder_->Append(text, encoded_);
    return encoded_;
}

// What does not fit: the buffer is written out first, and bytes larger than the whole buffer go
// straight to the file.
void ScriptWriter::AppendAfterFlush(std::string_view bytes) {
    Flush();
    if (bytes.size() >= buffer_.size()) {
        WaitForWrite();
        return file_.Write(bytes.data(), bytes.size());
    }
    std::memcpy(buffer_.data(), bytes.data(), bytes.size());
    used_ = bytes.size();
}

void ScriptWriter::WriteHeaderLine(std::string_view keyword, std::string_view value) {
    Append(keyword);
    Append(" = ");
    Append(value);
    Append(LineEnd);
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

// The timecodes are formatted straight into the buffer.
void ScriptWriter::WriteEntry(int32_t start, int32_t end, std::string_view text, double frameRate) {
    constexpr size_t TimecodesRoom = 2 * MaxTimecodeLength + 2;
    if (buffer_.size() - used_ < TimecodesRoom) Flush();
    char* const begin = buffer_.data() + used_;
    char* out = begin + FormatTimecode(start, frameRate, begin);
    *out++ = ',';
    out += FormatTimecode(end, frameRate, out);
    *out++ = ',';
    used_ += static_cast<size_t>(out - begin);
    Append(Encoded(text));
    Append(LineEnd);
}

void ScriptWriter::Close() {
    Flush();
    WaitForWrite();
    file_.Close();
}

}  // namespace quintara
