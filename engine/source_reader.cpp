// The two source syntaxes (see source_reader.h). Bad content never fails: missing braces and
// unreadable numbers give frame 0 or the leading digits by the lenient integer rule.
#include "source_reader.h"

#include "lenient_integer.h"
#include "timecode.h"

namespace quintara {

SourceReader::SourceReader(const std::string& path, double frameRate)
    : file_(path), lines_(file_), frameRate_(frameRate) {}

bool SourceReader::ReadEntry(SubtitleEntry& entry) {
    const std::string_view lead = lines_.ReadLine();
    if (lead.find('{') != std::string_view::npos) {
        ReadFrameBased(lead, entry);
        return true;
    }
    return ReadSubRip(entry);
}

static void EraseFirst(std::string& text, char character) {
    const size_t position = text.find(character);
    if (position != std::string::npos) text.erase(position, 1);
}

// Reads the field before the first "}" and removes it with the brace; no brace gives 0.
static int32_t TakeBracedField(std::string& text) {
    EraseFirst(text, '{');
    const size_t brace = text.find('}');
    if (brace == std::string::npos) return 0;
    const int32_t value = LenientInteger(std::string_view(text).substr(0, brace));
    text.erase(0, brace + 1);
    return value;
}

// The usual {start}{end}text: both opening braces are the first ones of what is left when they
// are removed, so the fields and the text can be read where they stand.
static bool ReadPlainFrameLine(std::string_view line, SubtitleEntry& entry) {
    // the text stays a piece of the line, which the reader keeps until the next entry
    if (line.empty() || line[0] != '{') return false;
    const size_t startBrace = line.find('}');
    if (startBrace == std::string_view::npos || startBrace + 1 >= line.size() ||
        line[startBrace + 1] != '{')
        return false;
    const size_t endBrace = line.find('}', startBrace + 2);
    if (endBrace == std::string_view::npos) return false;
    entry.Start = LenientInteger(line.substr(1, startBrace - 1));
    entry.End = LenientInteger(line.substr(startBrace + 2, endBrace - startBrace - 2));
    entry.Text = line.substr(endBrace + 1);
    return true;
}

// Otherwise the line is worked on step by step: what is left after the two fields is the text,
// further brace groups (formatting codes such as {y:i}) included.
void SourceReader::ReadFrameBased(std::string_view line, SubtitleEntry& entry) {
    if (ReadPlainFrameLine(line, entry)) return;
    text_.assign(line.data(), line.size());
    entry.Start = TakeBracedField(text_);
    entry.End = TakeBracedField(text_);
    entry.Text = text_;
}

// The lead line (the counter) is dropped unseen; the timing line is the next line holding "-->",
// read in fixed columns; text lines follow up to the first empty line.
bool SourceReader::ReadSubRip(SubtitleEntry& entry) {
    std::string_view line;
    do {
        if (lines_.AtEnd()) return false;
        line = lines_.ReadLine();
    } while (line.find("-->") == std::string_view::npos);

    entry.Start = SrtTimeToFrames(Columns(line, 0, 12), frameRate_);
    entry.End = SrtTimeToFrames(Columns(line, 17, 12), frameRate_);
    line = lines_.ReadLine();
    text_.assign(line.data(), line.size());
    for (;;) {
        line = lines_.ReadLine();
        if (line.empty()) break;
        text_ += '|';
        text_.append(line.data(), line.size());
    }
    entry.Text = text_;
    return true;
}

}  // namespace quintara
