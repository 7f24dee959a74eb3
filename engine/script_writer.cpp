// The script format and its buffered writing (see script_writer.h).
#include "script_writer.h"

#include <cstring>

#include "timecode.h"

namespace quintara {

constexpr size_t ScriptBufferSize = 256 * 1024;
constexpr std::string_view LineEnd = "\r\n";

ScriptWriter::ScriptWriter(const std::string& path, const FileIdentity& source,
                           const CodePage* page)
    : file_(path),
      buffer_(ScriptBufferSize),
      encoder_(page ? std::make_unique<ScriptEncoder>(*page) : nullptr) {
    if (file_.Identity() == source) throw SharingViolation(path);
    file_.Empty();
}

ScriptWriter::~ScriptWriter() {
    try {
        Flush();
    } catch (const EInOutError&) {
        // the failure that ends the job is already on its way; this one adds nothing
    }
}

// The buffer counts as written before the write is tried: a write that fails is not tried again.
void ScriptWriter::Flush() {
    const size_t size = used_;
    used_ = 0;
    if (size > 0) file_.Write(buffer_.data(), size);
}

std::string_view ScriptWriter::Encoded(std::string_view text) {
    if (!encoder_) return text;
    encoded_.clear();
    encoder_->Append(text, encoded_);
    return encoded_;
}

void ScriptWriter::Append(std::string_view bytes) {
    if (bytes.empty()) return;  // an empty view may hold no pointer at all
    if (bytes.size() > buffer_.size() - used_) {
        Flush();
        if (bytes.size() >= buffer_.size()) {
            file_.Write(bytes.data(), bytes.size());
            return;
        }
    }
    std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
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

void ScriptWriter::WriteEntry(int32_t start, int32_t end, std::string_view text, double frameRate) {
    char timecodes[2 * MaxTimecodeLength + 2];
    size_t length = FormatTimecode(start, frameRate, timecodes);
    timecodes[length++] = ',';
    length += FormatTimecode(end, frameRate, timecodes + length);
    timecodes[length++] = ',';
    Append(std::string_view(timecodes, length));
    Append(Encoded(text));
    Append(LineEnd);
}

void ScriptWriter::Close() {
    Flush();
    file_.Close();
}

}  // namespace quintara
