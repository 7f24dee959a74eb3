// Writes a DVDMaestro subtitle script: the header lines that set the look of all subtitles, then
// one line per subtitle (start timecode, end timecode, text). Every line ends with CR LF and every
// text is copied byte for byte. The job's entries are gathered in a buffer as they come; a full
// buffer is made into lines and written on a thread of its own while the next one fills.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "background_task.h"
#include "conversion_settings.h"
#include "file_system.h"
#include "script_encoder.h"

namespace quintara {

class ScriptWriter {
public:
    // Creates or replaces the script, refusing (as a sharing violation, before anything is
    // emptied) a script that is the source file itself. With a code page, the font name and the
    // texts are written in it; without, byte for byte. Timecodes count frameRate frames a second.
    ScriptWriter(const std::string& path, const FileIdentity& source, const CodePage* page,
                 double frameRate);
    // A job that fails before Close still gets what it buffered written out (unless writing is
    // what failed), so the script keeps every line that came before the failure.
    ~ScriptWriter();
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;

    void WriteHeader(const ConversionSettings& settings);
    // The usual text, written byte for byte and fitting in what the buffer has left, is added
    // here; anything else by WriteEntryAnyway.
    void WriteEntry(int32_t start, int32_t end, std::string_view text) {
        const size_t size = sizeof(Record) + text.size();
        if (encoder_ || size > BufferSize - used_) return WriteEntryAnyway(start, end, text);
        const Record record{start, end, static_cast<uint32_t>(text.size()), true};
        std::memcpy(buffer_.get() + used_, &record, sizeof record);
        if (!text.empty())
            std::memcpy(buffer_.get() + used_ + sizeof record, text.data(), text.size());
        used_ += size;
    }
    const FileIdentity& Identity() const { return file_.Identity(); }
    size_t Unmappable() const { return encoder_ ? encoder_->Unmappable() : 0; }
    void Close();  // writes what is buffered and closes the file

private:
    // What the buffer holds for each line: an entry whose timecodes are still to be formatted,
    // or the bytes of a whole line; its bytes (the text) follow it.
    struct Record {
        int32_t Start;
        int32_t End;
        uint32_t Size;
        bool IsEntry;
    };
    static constexpr size_t BufferSize = 512 * 1024;  // of records

    void WriteEntryAnyway(int32_t start, int32_t end, std::string_view text);
    void WriteHeaderLine(std::string_view keyword, std::string_view value);
    void Append(const Record& record, std::string_view bytes);
    void WriteAtOnce(const Record& record, std::string_view bytes);
    void WriteLines(size_t recordBytes);
    size_t TakeRecords();
    void Flush();
    void FlushNow();
    void WaitForWrite();
    std::string_view Encoded(std::string_view text);

    OutputFile file_;
    std::unique_ptr<char[]> buffer_;  // records
    size_t used_ = 0;
    std::unique_ptr<char[]> written_;  // the records before, while their lines are being written
    std::unique_ptr<char[]> lines_;    // their lines
    bool writing_ = false;
    double frameRate_;
    std::unique_ptr<ScriptEncoder> encoder_;
    std::string encoded_;         // the last text in the code page
    BackgroundTask writeBehind_;  // last: it ends before the buffers and the file go
};

}  // namespace quintara
