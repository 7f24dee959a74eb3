// A subtitle format as the engine knows it: its listing (name, file patterns, its own options), the
// probe that tells it by a source's first read and the reader of its entries; or, for a kind of
// file that is refused (an archive, song lyrics), the probe and the refusal's message. Each
// format's file defines one; the registry (format_registry.h) lists them in the order their probes
// run.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "quintara/conversion_report.h"
#include "quintara/formats.h"
#include "quintara/frame_rates.h"
#include "read/formatted_text.h"
#include "read/line_reader.h"
#include "time/timeline.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

// What every reader is given besides the source's lines.
struct ReadOptions {
    // Where the source's times fall on the disc's frames.
    Timeline Time;
    // SubRip and frame-based texts as they stand, their tags included (no formatting read).
    bool TagsAsText = false;
    // The usual SubRip and frame-based entries read line by line too, not in one pass straight
    // from the read buffer (the reference the one-pass reading is tested against).
    bool LineByLine = false;
    // The options formats declare for themselves, by name ("sami-class": "ENCC"), as given.
    std::map<std::string, std::string> FormatOptions;
    // The code page an 8-bit source is in where it has characters of two bytes (932, 936, 949,
    // 950): a source of such characters is read split into them (text/double_byte_text.h). 0: none.
    int DoubleBytePage = 0;

    // The value given for a format's option; empty where none was.
    std::string_view Option(std::string_view name) const {
        const auto found = FormatOptions.find(std::string(name));
        return found == FormatOptions.end() ? std::string_view() : found->second;
    }
};

// Hands out a source's subtitles in the order the script shows them.
class EntryReader {
public:
    virtual ~EntryReader() = default;
    // Reads the next subtitles into entries, at most capacity of them, and returns how many: 0
    // once the source is read. Their texts and formatting stay valid until the next call.
    virtual size_t ReadEntries(SubtitleEntry* entries, size_t capacity) = 0;
    // What the reader has to tell of the source it read, once it is read: notes on what it is
    // (a declared frame rate, its classes) and what was repaired in it.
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

struct SubtitleFormat : FormatListing {
    // Whether -v says the source was read as this format: not for the two usual syntaxes.
    bool NamedInReport = true;
    // Whether its text is Unicode by definition (WebVTT is UTF-8), whatever its first bytes.
    bool Unicode = false;
    // Whether a source whose text (after any byte-order mark) starts with these bytes (the first
    // read: most sources whole) is written in this format. A refused kind's probe is given the
    // first bytes as the file holds them instead (SourceText::Start), 0x1A and all.
    bool (*Probe)(std::string_view start) = nullptr;
    // The reader of its entries; none for a kind of file that is refused.
    std::unique_ptr<EntryReader> (*MakeReader)(LineReader& lines,
                                               const ReadOptions& options) = nullptr;
    // Why a file of this kind is not read and what to do instead, as the failure's message; none
    // for a format that is read.
    const char* Refusal = nullptr;
    // Whether a line (blanks trimmed, not empty) is one this format gives a subtitle's times on,
    // to tell what a source that gives no subtitle looks like; none for formats of another shape.
    bool (*TimesLine)(std::string_view line) = nullptr;
};

// The maker of a format's reader, a Reader(LineReader&, const ReadOptions&).
template <typename Reader>
std::unique_ptr<EntryReader> MakeReader(LineReader& lines, const ReadOptions& options) {
    return std::make_unique<Reader>(lines, options);
}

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
