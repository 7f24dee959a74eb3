// The script format and its buffered writing (see script_writer.h).
#include "write/script_writer.h"

#include "platform/font_letters.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "write/script_codes.h"

namespace quintara {

constexpr std::string_view LineEnd = "\r\n";

ScriptWriter::ScriptWriter(const ConversionSettings& settings, const FileIdentity& source,
                           const ScriptText& text)
    : file_(settings.ScriptPath),
      buffer_(new char[BufferSize]),
      written_(new char[BufferSize]),
      settings_(settings),
      frameRate_(FrameRateOf(settings.TvSystem)),
      encoder_(text.Page ? std::make_unique<ScriptEncoder>(*text.Page, text.OtherBytes) : nullptr) {
    if (file_.Identity() == source)
        throw SharingViolation(settings.ScriptPath, ScriptIsTheSourceAdvice(settings.ScriptPath));
    try {
        file_.StartWriting();
    } catch (...) {
        file_.Abandon();
        throw;
    }
}

// A job that does not finish its script leaves none it made, and an earlier script exactly as it
// was.
ScriptWriter::~ScriptWriter() {
    if (closed_) return;
    try {
        WaitForWrite();
    } catch (...) {
        // the failure that ends the job is already on its way; this one adds nothing
    }
    file_.Abandon();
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
    writtenEncodeFrom_ = encodeFrom_;
    encodeFrom_ = 0;
    return size;
}

// Encodes the lines taken for writing, from `from` on, where they stand, and returns their size.
size_t ScriptWriter::Encode(char* lines, size_t size, size_t from) {
    if (!encoder_ || from >= size) return size;
    return static_cast<size_t>(
        encoder_->Write(std::string_view(lines + from, size - from), lines + from) - lines);
}

void ScriptWriter::Flush() {
    const size_t size = TakeLines();
    if (size == 0) return;
    writing_ = true;
    writeBehind_.Start([this, size] {
        file_.Write(written_.get(), Encode(written_.get(), size, writtenEncodeFrom_));
    });
}

// The last lines are written in the calling thread, so that a script of less than a buffer
// needs no thread at all.
void ScriptWriter::FlushNow() {
    if (const size_t size = TakeLines())
        file_.Write(written_.get(), Encode(written_.get(), size, writtenEncodeFrom_));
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
                             std::string_view suffix, bool text) {
    const size_t size = prefix.size() + bytes.size() + suffix.size();
    if (size > BufferSize - used_) {
        Flush();
        if (size > BufferSize) {
            WaitForWrite();
            for (const std::string_view part : {prefix, text ? Encoded(bytes) : bytes, suffix})
                file_.Write(part.data(), part.size());
            return;
        }
    }
    for (const std::string_view part : {prefix, bytes, suffix}) {
        if (!part.empty()) std::memcpy(buffer_.get() + used_, part.data(), part.size());
        used_ += part.size();
    }
}

// The font name and the offsets, which the user typed (UTF-8), in the script's code page: the
// texts' one, or, where the texts keep their bytes, the authoring code page the script is read in.
// Bytes that are no UTF-8 are kept as they stand.
std::string_view ScriptWriter::HeaderText(std::string_view text) {
    if (encoder_) return Encoded(text);
    if (std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; })) return text;
    ScriptEncoder authoring(AuthoringCodePage(), ScriptEncoder::OtherBytes::Kept);
    encoded_.clear();
    authoring.Append(text, encoded_);
    return encoded_;
}

void ScriptWriter::WriteCommand(std::string_view keyword, std::string_view value) {
    std::string line;
    line.append(keyword).append(" = ").append(value);
    WriteLine({}, line, LineEnd);
    ++lines_;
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

void ScriptWriter::WriteHeader() {
    const ConversionSettings& settings = settings_;
    WriteCommand("//TVSYSTEM", settings.TvSystem == TelevisionSystem::PAL ? "PAL" : "NTSC");
    WriteCommand("$FONTNAME", HeaderText(settings.FontName));
    WriteCommand("$FONTSIZE", std::to_string(settings.FontSize));
    WriteCommand("$BOLD", TrueOrFalse(settings.Bold));
    WriteCommand("$ITALIC", TrueOrFalse(settings.Italic));
    WriteCommand("$HORZALIGN", NameOf(settings.HorzAlign));
    WriteCommand("$VERTALIGN", NameOf(settings.VertAlign));
    WriteCommand("$XOFFSET", HeaderText(settings.XOffsetText));
    WriteCommand("$YOFFSET", HeaderText(settings.YOffsetText));
    WriteCommand("$CONTRAST1", std::to_string(settings.Contrast[0]));
    WriteCommand("$CONTRAST2", std::to_string(settings.Contrast[1]));
    WriteCommand("$CONTRAST3", std::to_string(settings.Contrast[2]));
    WriteCommand("$CONTRAST4", std::to_string(settings.Contrast[3]));
    if (!settings.AbsoluteTimecode) WriteCommand("$TAPEOFFSET", "FALSE");
    // the header's texts are in the code page already
    encodeFrom_ = used_;
}

static HorizontalAlignment HorizontalOf(KeypadAlignment place, HorizontalAlignment header) {
    if (place == 0) return header;
    const int column = (place - 1) % 3;
    return column == 0   ? HorizontalAlignment::Left
           : column == 1 ? HorizontalAlignment::Center
                         : HorizontalAlignment::Right;
}

static VerticalAlignment VerticalOf(KeypadAlignment place, VerticalAlignment header) {
    if (place == 0) return header;
    const int row = (place - 1) / 3;  // from the bottom
    return row == 0   ? VerticalAlignment::Bottom
           : row == 1 ? VerticalAlignment::Center
                      : VerticalAlignment::Top;
}

// The commands that move the place in force to the one a subtitle asks for (the header's for one
// that asks for none), before its line.
void ScriptWriter::MoveAlignmentTo(KeypadAlignment alignment) {
    if (alignment == alignment_) return;
    const HorizontalAlignment fromH = HorizontalOf(alignment_, settings_.HorzAlign);
    const HorizontalAlignment toH = HorizontalOf(alignment, settings_.HorzAlign);
    const VerticalAlignment fromV = VerticalOf(alignment_, settings_.VertAlign);
    const VerticalAlignment toV = VerticalOf(alignment, settings_.VertAlign);
    alignment_ = alignment;
    if (fromH == toH && fromV == toV) return;
    ++alignmentChanges_;
    if (fromH != toH) WriteCommand("$HORZALIGN", NameOf(toH));
    if (fromV != toV) WriteCommand("$VERTALIGN", NameOf(toV));
}

void ScriptWriter::WriteStyledOrLongEntry(int32_t start, int32_t end, std::string_view text,
                                          const EntryFormatting* formatting) {
    if (settings_.Styles) {
        MoveAlignmentTo(formatting ? formatting->Alignment : 0);
        if (formatting) {
            ++styledEntries_;
            styled_.clear();
            AppendScriptCodes(text, *formatting, styled_, shownSwitches_);
            text = styled_;
        }
    }
    ++lines_;
    char timecodes[EntryRoom];
    const char* const timecodesEnd = WriteTimecodes(start, end, timecodes);
    WriteLine(std::string_view(timecodes, static_cast<size_t>(timecodesEnd - timecodes)), text,
              LineEnd, true);
}

void ScriptWriter::AddToReport(ConversionReport& report) const {
    report.Styled = styledEntries_;
    report.AlignmentChanges = alignmentChanges_;
    report.Unmappable = encoder_ ? encoder_->Unmappable() : 0;
    report.UnmappableEverywhere = encoder_ ? encoder_->UnmappableEverywhere() : 0;
    report.NotUtf8 = encoder_ ? encoder_->NotUtf8() : 0;
    report.PageHoldingUnmappable = encoder_ ? encoder_->PageHoldingUnmappable() : nullptr;
    if (encoder_) AddFontLettersToReport(report);
}

// Whether the script's face has letters for what the texts were written in.
void ScriptWriter::AddFontLettersToReport(ConversionReport& report) const {
    const std::u32string letters = encoder_->WrittenLetters();
    if (letters.empty()) return;
    const std::optional<FaceLetters> face = LettersOfFace(settings_.FontName, letters);
    if (!face || face->Lacking == 0) return;
    report.FontName = settings_.FontName;
    report.LettersFontLacks = face->Lacking;
    AppendUtf8(face->FirstLacking, report.LetterFontLacks);
    report.FaceWithLetters = face->FaceWithThem;
    report.FontStandIn = face->StandIn;
}

void ScriptWriter::Close() {
    FlushNow();
    file_.Close();
    closed_ = true;
}

}  // namespace quintara
