// Writes a DVDMaestro subtitle script: the header lines that set the look of all subtitles, then
// one line per subtitle (start timecode, end timecode, text). Every line ends with CR LF and every
// text is copied byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_settings.h"
#include "file_system.h"

namespace quintara {

class ScriptWriter {
public:
    // Creates or replaces the script, refusing (as a sharing violation, before anything is
    // emptied) a script that is the source file itself.
    ScriptWriter(const std::string& path, const FileIdentity& source);
    // A job that fails before Close still gets what it buffered written out (unless writing is
    // what failed), so the script keeps every line that came before the failure.
    ~ScriptWriter();
    ScriptWriter(const ScriptWriter&) = delete;
    ScriptWriter& operator=(const ScriptWriter&) = delete;

    void WriteHeader(const ConversionSettings& settings);
    void WriteEntry(int32_t start, int32_t end, std::string_view text, double frameRate);
    const FileIdentity& Identity() const { return file_.Identity(); }
    void Close();  // writes what is buffered and closes the file

private:
    void WriteHeaderLine(std::string_view keyword, std::string_view value);
    void Append(std::string_view bytes);
    void Flush();

    OutputFile file_;
    std::vector<char> buffer_;
    size_t used_ = 0;
};

}  // namespace quintara
