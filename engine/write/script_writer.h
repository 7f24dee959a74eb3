// Writes a DVDMaestro subtitle script: the header lines that set the look of all subtitles, then
// one line per subtitle (start timecode, end timecode, text), with header commands between them
// where a subtitle's place differs from the one before. Every line ends with CR LF. The lines are
// made in a buffer as the entries come; a full buffer is written on a thread of its own while the
// next one fills.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "quintara/conversion_report.h"
#include "quintara/conversion_settings.h"
#include "scan/byte_copy.h"
#include "time/timecode.h"
#include "vocabulary/background_task.h"
#include "vocabulary/formatting.h"
#include "write/script_encoder.h"

namespace quintara {

// How the texts of a script are written: in a code page, or (none) byte for byte.
struct ScriptText {
    const CodePage* Page = nullptr;
    ScriptEncoder::OtherBytes OtherBytes = ScriptEncoder::OtherBytes::Kept;
};

class ScriptWriter {
public:
    // Creates or replaces settings.ScriptPath, refusing (as a sharing violation, before anything
    // is emptied) a script that is the source file itself. With a code page, the font name and
    // the texts are written in it; without, byte for byte. Timecodes count the frames of the
    // settings' TV system; with settings.Styles, formatting becomes the script's codes and
    // alignment commands.
    ScriptWriter(const ConversionSettings& settings, const FileIdentity& source,
                 const ScriptText& text);
    // A job that fails before Close leaves no script it made behind, and an earlier script exactly
    // as it was: the new one takes its place only whole, at Close.
    ~ScriptWriter();
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;

    void WriteHeader();
    // The usual entry, a text without formatting with its line fitting in what the buffer has
    // left, is made into a line here; anything else by WriteStyledOrLongEntry. Texts in a code page
    // are copied as they are, and every line after the header is encoded where it stands on the
    // writing thread before its buffer is written (timecodes, commands and line ends are ASCII,
    // which encoding leaves as it is).
    void WriteEntry(int32_t start, int32_t end, std::string_view text,
                    const EntryFormatting* formatting) {
        if (formatting || alignment_ != 0 || text.size() + EntryRoom > BufferSize - used_)
            return WriteStyledOrLongEntry(start, end, text, formatting);
        char* out = WriteTimecodes(start, end, buffer_.get() + used_);
        CopyBytes(out, text.data(), text.size());
        out += text.size();
        *out++ = '\r';
        *out++ = '\n';
        used_ = static_cast<size_t>(out - buffer_.get());
        ++lines_;
    }
    // The lines written so far: the one written last is the script's line number Lines().
    size_t Lines() const { return lines_; }
    // What was styled and which characters the code page lacks (ask after Close).
    void AddToReport(ConversionReport& report) const;
    const FileIdentity& Identity() const { return file_.Identity(); }
    void Close();  // writes what is buffered and closes the file

private:
    static constexpr size_t BufferSize = 512 * 1024;  // of lines, each written whole
    // A line's bytes besides its text: two timecodes, their commas and CR LF.
    static constexpr size_t EntryRoom = 2 * MaxTimecodeLength + 4;

    // "start,end," at out; returns where it ends. The rate is read once, before the bytes written
    // (which could alias it) make the compiler read it again.
    char* WriteTimecodes(int32_t start, int32_t end, char* out) const {
        const double frameRate = frameRate_;
        out += FramesToTimecode(start, frameRate, out);
        *out++ = ',';
        out += FramesToTimecode(end, frameRate, out);
        *out++ = ',';
        return out;
    }
    void WriteStyledOrLongEntry(int32_t start, int32_t end, std::string_view text,
                                const EntryFormatting* formatting);
    void MoveAlignmentTo(KeypadAlignment alignment);
    void WriteCommand(std::string_view keyword, std::string_view value);  // "$KEYWORD = value"
    // Adds prefix, bytes and suffix as one line; a text's bytes are written in the code page.
    void WriteLine(std::string_view prefix, std::string_view bytes, std::string_view suffix,
                   bool text = false);
    size_t TakeLines();
    size_t Encode(char* lines, size_t size, size_t from);
    void Flush();
    void FlushNow();
    void WaitForWrite();
    std::string_view Encoded(std::string_view text);
    std::string_view HeaderText(std::string_view text);
    void AddFontLettersToReport(ConversionReport& report) const;

    OutputFile file_;
    std::unique_ptr<char[]> buffer_;  // lines
    size_t used_ = 0;
    std::unique_ptr<char[]> written_;  // the lines before, while they are being written
    // Where the lines to encode start in buffer_ (past the header in the first buffer), and in
    // written_.
    size_t encodeFrom_ = 0;
    size_t writtenEncodeFrom_ = 0;
    bool writing_ = false;
    bool closed_ = false;  // Close succeeded: the script is whole
    const ConversionSettings& settings_;
    double frameRate_;
    std::unique_ptr<ScriptEncoder> encoder_;
    std::string styled_;                      // the last text with its formatting as codes
    std::vector<StyleSwitch> shownSwitches_;  // room for the switches of a text with formatting
    std::string encoded_;                     // the last text in the code page
    size_t lines_ = 0;
    KeypadAlignment alignment_ = 0;  // the place in force; 0: the header's
    size_t styledEntries_ = 0;
    size_t alignmentChanges_ = 0;
    BackgroundTask writeBehind_;  // last: it ends before the buffers and the file go
};

}  // namespace quintara
