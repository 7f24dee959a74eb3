// Tidying a subtitle's text (see tidy_text.h).
#include "screen/tidy_text.h"

#include <cstring>
#include <vector>

#include "text/characters.h"

namespace quintara {

namespace {

// A line of the text: where it stands, and where its characters but its edge blanks stand.
struct Line {
    size_t Start, End;    // the line, without its "|"
    size_t First, Last;   // its characters, blanks trimmed
    size_t NewStart = 0;  // where the trimmed line starts in the tidied text
};

// Where a switch at `at` in the old text stands in the tidied one, its lines kept from first to
// last: at the trimmed line's start, within it, or at its end.
size_t NewPlace(const std::vector<Line>& lines, size_t first, size_t last, size_t at,
                size_t tidiedSize) {
    for (size_t index = first; index <= last; ++index) {
        const Line& line = lines[index];
        if (at > line.End) continue;
        if (at < line.First) return line.NewStart;
        return line.NewStart + (std::min(at, line.Last) - line.First);
    }
    return tidiedSize;
}

}  // namespace

void TidyText(SubtitleEntry& entry, std::string& text, EntryFormatting& formatting) {
    const std::string_view old = entry.Text;
    if (!NeedsTidying(old)) return;
    std::vector<Line> lines;
    for (size_t start = 0;;) {
        const size_t end = std::min(old.find('|', start), old.size());
        size_t first = start, last = end;
        while (first < last && IsBlank(old[first]))
            ++first;
        while (last > first && IsBlank(old[last - 1]))
            --last;
        lines.push_back({start, end, first, last});
        if (end == old.size()) break;
        start = end + 1;
    }
    size_t first = 0, last = lines.size() - 1;
    while (first < lines.size() && lines[first].First == lines[first].Last)
        ++first;
    while (last > first && lines[last].First == lines[last].Last)
        --last;
    text.clear();
    if (first == lines.size()) {  // blanks only: nothing to show
        entry.Text = text;
        entry.Formatting = nullptr;
        return;
    }
    for (size_t index = first; index <= last; ++index) {
        if (index != first) text += '|';
        lines[index].NewStart = text.size();
        text.append(old, lines[index].First, lines[index].Last - lines[index].First);
    }
    if (entry.Formatting) {
        const EntryFormatting& given = *entry.Formatting;
        formatting.Subtitle = given.Subtitle;
        formatting.Alignment = given.Alignment;
        formatting.Lines.clear();
        for (size_t line = first; line < given.Lines.size() && line <= last; ++line)
            formatting.Lines.push_back(given.Lines[line]);
        formatting.Switches.clear();
        for (const StyleSwitch& change : given.Switches)
            formatting.Switches.push_back(
                {static_cast<uint32_t>(NewPlace(lines, first, last, change.At, text.size())),
                 change.Which});
        entry.Formatting = &formatting;
    }
    entry.Text = text;
}

}  // namespace quintara
