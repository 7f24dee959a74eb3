// Writes a DVDMaestro subtitle script: the header lines that set the look of all subtitles, then
// one line per subtitle (start timecode, end timecode, text). Every line ends with CR LF and every
// text is copied byte for byte.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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
    void Append(std::string_view bytes);
    void Flush();
    std::string_view Encoded(std::string_view text);

    OutputFile file_;
    std::vector<char> buffer_;
    size_t used_ = 0;
    std::unique_ptr<ScriptEncoder> encoder_;
    std::string encoded_;  // the last text in the code page
};

}  // namespace quintara
