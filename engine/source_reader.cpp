// The two source syntaxes (see source_reader.h). Bad content never fails: missing braces and
// unreadable numbers give frame 0 or the leading digits by the lenient integer rule.
#include "source_reader.h"

#include "lenient_integer.h"
#include "timecode.h"

namespace quintara {

SourceReader::SourceReader(const std::string& path, double frameRate)
    : file_(path), lines_(file_), frameRate_(frameRate) {}

bool SourceReader::ReadEntry(SubtitleEntry& entry) {
    lines_.ReadLine(entry.Text);
    if (entry.Text.find('{') != std::string::npos) {
        ReadFrameBased(entry);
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

// The line is worked on in place: what is left after the two fields is the text, further brace
// groups (formatting codes such as {y:i}) included.
void SourceReader::ReadFrameBased(SubtitleEntry& entry) {
    entry.Start = TakeBracedField(entry.Text);
    entry.End = TakeBracedField(entry.Text);
}

static std::string_view Columns(std::string_view line, size_t first, size_t count) {
    if (first >= line.size()) return {};
    return line.substr(first, count);
}

// The lead line (the counter) is dropped unseen; the timing line is the next line holding "-->",
// read in fixed columns; text lines follow up to the first empty line.
bool SourceReader::ReadSubRip(SubtitleEntry& entry) {
    do {
        if (lines_.AtEnd()) return false;
        lines_.ReadLine(line_);
    } while (line_.find("-->") == std::string::npos);

    entry.Start = SrtTimeToFrames(Columns(line_, 0, 12), frameRate_);
    entry.End = SrtTimeToFrames(Columns(line_, 17, 12), frameRate_);
    lines_.ReadLine(entry.Text);
    for (;;) {
        lines_.ReadLine(line_);
        if (line_.empty()) return true;
        entry.Text += '|';
        entry.Text += line_;
    }
}

}  // namespace quintara
