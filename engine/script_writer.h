// Writes a DVDMaestro subtitle script: the header lines that set the look of all subtitles, then
// one line per subtitle (start timecode, end timecode, text). Every line ends with CR LF and every
// text is copied byte for byte. Lines are gathered in a buffer, and a full buffer is written on a
// thread of its own while the next one fills.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "background_task.h"
#include "conversion_settings.h"
#include "file_system.h"
#include "script_encoder.h"

namespace quintara {

class ScriptWriter {
public:
    // Creates or replaces the script, refusing (as a sharing violation, before anything is
    // emptied) a script that is the source file itself. With a code page, the font name and the
    // texts are written in it; without, byte for byte.
    ScriptWriter(const std::string& path, const FileIdentity& source, const CodePage* page);
    // A job that fails before Close still gets what it buffered written out (unless writing is
    // what failed), so the script keeps every line that came before the failure.
    ~ScriptWriter();
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;

    void WriteHeader(const ConversionSettings& settings);
    void WriteEntry(int32_t start, int32_t end, std::string_view text, double frameRate);
    const FileIdentity& Identity() const { return file_.Identity(); }
    size_t Unmappable() const { return encoder_ ? encoder_->Unmappable() : 0; }
    void Close();  // writes what is buffered and closes the file

private:
    void WriteHeaderLine(std::string_view keyword, std::string_view value);
    void Append(std::string_view bytes) {
        if (bytes.size() > buffer_.size() - used_) return AppendAfterFlush(bytes);
        if (bytes.empty()) return;  // an empty view may hold no pointer at all
        std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
    }
    void AppendAfterFlush(std::string_view bytes);
    void Flush();
    void WaitForWrite();
    std::string_view Encoded(std::string_view text);

    OutputFile file_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    std::vector<char> written_;  // the buffer before, while it is being written
    bool writing_ = false;
    std::unique_ptr<ScriptEncoder> encoder_;
    std::string encoded_;         // the last text in the code page
    BackgroundTask writeBehind_;  // last: it ends before the buffers and the file go
};

}  // namespace quintara
