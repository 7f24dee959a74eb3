// Reads a subtitle source: opens it, tells its format by its first read (format_registry.h), a kind
// of file that is refused included, and hands out the entries of that format's reader.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "quintara/conversion_report.h"
#include "read/line_reader.h"
#include "read/subtitle_format.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

class SourceReader {
public:
    SourceReader(const std::string& path, const ReadOptions& options);

    // Whether the source's first read is UTF-8 with a character beyond ASCII (ask before reading
    // entries).
    bool StartsAsUtf8BeyondAscii();

    // Reads the next subtitles into entries, at most capacity of them, and returns how many: 0
    // once the source is read. Their texts and formatting stay valid until the next call.
    size_t ReadEntries(SubtitleEntry* entries, size_t capacity);
    // The format the source is written in, told by its first read, or the kind of file it is where
    // that is refused (a format with a Refusal and no reader); nullptr where no format takes it.
    const SubtitleFormat* Format();
    // What is left of the first read before entries are read (the whole of most sources).
    std::string_view FirstRead();
    // The source's encoding, its format where -v names it, and what its reader has to tell.
    void AddToReport(ConversionReport& report) const;

    const FileIdentity& Identity() const { return file_.Identity(); }
    SourceEncoding Encoding() const { return lines_.Encoding(); }
    void Close() {
        lines_.StopReading();
        file_.Close();
    }

private:
    void Start();
    size_t KeepOnDisc(SubtitleEntry* entries, size_t count);

    InputFile file_;
    LineReader lines_;
    ReadOptions options_;
    bool started_ = false;
    const SubtitleFormat* format_ = nullptr;
    std::unique_ptr<EntryReader> reader_;
    size_t beforeTheStart_ = 0;  // entries a shift back moved wholly before the disc's start
    size_t cutAtTheStart_ = 0;   // and partly
};

}  // namespace quintara
