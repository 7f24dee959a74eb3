// A subtitle format as the engine knows it: its name, the file patterns it is saved under, the
// probe that tells it by a source's first bytes and the reader of its entries. Each format's file
// defines one; the registry (format_registry.h) lists them in the order their probes run.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "conversion_report.h"
#include "read/formatted_text.h"
#include "read/line_reader.h"
#include "subtitle_entry.h"
#include "time/timecode.h"

namespace quintara {

// What every reader is given besides the source's lines.
struct ReadOptions {
    double FrameRate = PalFrameRate;
    // SubRip and frame-based texts as they stand, their tags included (no formatting read).
    bool TagsAsText = false;
    // The usual SubRip and frame-based entries read line by line too, not in one pass straight
    // from the read buffer (the reference the one-pass reading is tested against).
    bool LineByLine = false;
    // The frame rate of a frame-based source, over the one its first line declares; 0: none.
    double SourceFrameRate = 0;
    // The language class of a SAMI source to read; empty: the first its subtitles use.
    std::string SamiClass;
};

// Hands out a source's subtitles in the order the script shows them.
class EntryReader {
public:
    virtual ~EntryReader() = default;
    // Reads the next subtitles into entries, at most capacity of them, and returns how many: 0
    // once the source is read. Their texts and formatting stay valid until the next call.
    virtual size_t ReadEntries(SubtitleEntry* entries, size_t capacity) = 0;
    // What the reader has to tell of the source it read (repairs, a declared frame rate).
    virtual void AddToReport(ConversionReport&) const {}
};

// A reader of one subtitle at a time.
class SingleEntryReader : public EntryReader {
public:
    size_t ReadEntries(SubtitleEntry* entries, size_t) final {
        return ReadEntry(entries[0]) ? 1 : 0;
    }
    // The next subtitle; false once the source is read.
    virtual bool ReadEntry(SubtitleEntry& entry) = 0;
};

struct SubtitleFormat {
    std::string_view Name;      // "WebVTT"
    std::string_view Patterns;  // "*.vtt", several separated by ";"
    // Whether -v says the source was read as this format: not for the two usual syntaxes.
    bool NamedInReport;
    // Whether its text is Unicode by definition (WebVTT is UTF-8), whatever its first bytes.
    bool Unicode;
    // Whether a source whose text (after any byte-order mark) starts with these bytes is written
    // in this format.
    bool (*Probe)(std::string_view start);
    std::unique_ptr<EntryReader> (*MakeReader)(LineReader& lines, const ReadOptions& options);
};

// Reads lines up to an empty one (which is taken too) or the end.
void SkipBlock(LineReader& lines);

// Reads a subtitle's text lines up to an empty line or the end into text, each line added by
// append(line, text) and ended by a line break but the last.
template <typename Append>
void ReadTextLines(LineReader& lines, FormattedText& text, Append append) {
    text.Clear();
    for (bool first = true; !lines.AtEnd(); first = false) {
        const std::string_view line = lines.ReadLine();
        if (line.empty()) return;
        if (!first) text.LineBreak();
        append(line, text);
    }
}

// Hands out text as the entry's text and formatting.
inline void TakeText(const FormattedText& text, SubtitleEntry& entry) {
    entry.Text = text.Text();
    entry.Formatting = text.Formatting();
}

}  // namespace quintara
