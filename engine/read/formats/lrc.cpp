// LRC song lyrics: "[mm:ss.xx]" time tags and "[ar:Artist]" tags. A lyric line has a start and no
// end, so the format is refused with what to do; a reader here would make it read.
#include "read/subtitle_format.h"
#include "text/characters.h"

namespace quintara {

namespace {

// The first text that is not white space is a time tag "[mm:" or a tag such as "[ar:".
bool IsLyrics(std::string_view start) {
    const size_t first = start.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return false;
    const std::string_view line = start.substr(first);
    if (line.size() < 4 || line[0] != '[') return false;
    if (IsDigit(line[1]) && IsDigit(line[2]) && line[3] == ':') return true;
    for (std::string_view tag : {"[ar:", "[ti:", "[al:", "[by:", "[au:", "[length:", "[offset:"})
        if (StartsWithLetters(line, tag)) return true;
    return false;
}

}  // namespace

extern const SubtitleFormat LrcFormat = [] {
    SubtitleFormat format;
    format.Name = "LRC";
    format.Patterns = "*.lrc";
    format.Probe = IsLyrics;
    format.Refusal =
        "LRC song lyrics are no subtitles for a disc: they give no end times; make subtitles of "
        "them in a subtitle editor first";
    return format;
}();

}  // namespace quintara
