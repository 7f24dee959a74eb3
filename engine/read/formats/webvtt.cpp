// WebVTT, read as browsers read it: "WEBVTT" and a header up to the first empty line (where an
// HLS segment's X-TIMESTAMP-MAP says which cue time is the segment's start); NOTE, STYLE and REGION
// blocks are skipped; a cue is an optional identifier (the line just before its timing line), a
// timing line with "-->" (its settings after the end time give the cue's place) and text lines up
// to an empty line
// or the next line with
// "-->", joined with "|". A block that is no cue is skipped on its own, and a cue whose timing
// line lacks its times is dropped.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "read/markup.h"
#include "read/subtitle_format.h"
#include "text/characters.h"
#include "text/text_lines.h"
#include "text/utf8.h"
#include "time/timing_line.h"

namespace quintara {

namespace {

// "NOTE", "STYLE" or "REGION" alone or followed by a blank.
bool StartsSkippedBlock(std::string_view line) {
    for (std::string_view keyword : {"NOTE", "STYLE", "REGION"}) {
        if (line.substr(0, keyword.size()) != keyword) continue;
        if (line.size() == keyword.size() || IsBlank(line[keyword.size()])) return true;
    }
    return false;
}

bool IsCueTimingLine(std::string_view line) {
    return line.find("-->") != std::string_view::npos;
}

// The shift of "X-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:00:00:00.000" in milliseconds: minus the cue
// time LOCAL stands for, the start of the segment; 0 for any other line. MPEGTS is the stream's
// clock, not the programme's: a file on its own is placed by LOCAL alone.
int64_t TimestampMapShift(std::string_view line) {
    constexpr std::string_view key = "X-TIMESTAMP-MAP=";
    if (line.substr(0, key.size()) != key) return 0;
    ClockTime local;
    for (std::string_view rest = line.substr(key.size()); !rest.empty();) {
        const size_t comma = std::min(rest.find(','), rest.size());
        const std::string_view part = TrimBlanks(rest.substr(0, comma));
        if (part.substr(0, 6) == "LOCAL:") {
            size_t at = 6;
            if (const std::optional<ClockTime> time = ReadClockTime(part, at)) local = *time;
        }
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return -((int64_t{local.Hours} * 3600 + local.Minutes * 60 + local.Seconds) * 1000 +
             local.Milliseconds);
}

// A number at the start of text ("10", "-1", "62.5"), and whether text holds one.
bool ReadCueNumber(std::string_view text, double& number) {
    const std::string digits(text.substr(0, text.find_first_not_of("+-.0123456789")));
    if (digits.empty()) return false;
    char* end = nullptr;
    number = std::strtod(digits.c_str(), &end);
    return end == digits.c_str() + digits.size();
}

// The place a cue's settings (after the end time: "line:0", "line:10%", "align:left",
// "position:90%") give its text, as a keypad place; 0 where they give none. A line in the top
// half of the picture (a percentage below 50, a line number from the top below 8 of the 15 or so
// lines a DVD's picture holds) puts it at the top; "align" puts it at the left or the right, and
// so does a "position" in the picture's outer thirds.
KeypadAlignment CuePlace(std::string_view timingLine) {
    int row = 0, column = 0;  // 1 bottom, 3 top; 1 left, 2 centre, 3 right; 0 not given
    double position = -1;
    std::string_view rest = timingLine.substr(timingLine.find("-->") + 3);
    while (!rest.empty()) {
        const size_t start = std::min(rest.find_first_not_of(" \t"), rest.size());
        rest.remove_prefix(start);
        const size_t end = std::min(rest.find_first_of(" \t"), rest.size());
        const std::string_view setting = rest.substr(0, end);
        rest.remove_prefix(end);
        const size_t colon = setting.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = setting.substr(0, colon);
        const std::string_view value = setting.substr(colon + 1, setting.find(',') - colon - 1);
        double number = 0;
        if (name == "line" && ReadCueNumber(value, number)) {
            const bool percent = value.back() == '%';
            const bool top = percent ? number < 50 : number >= 0 && number < 8;
            row = top ? 3 : 1;
        } else if (name == "align") {
            column = value == "start" || value == "left"      ? 1
                     : value == "end" || value == "right"     ? 3
                     : value == "center" || value == "middle" ? 2
                                                              : column;
        } else if (name == "position" && ReadCueNumber(value, number)) {
            position = number;
        }
    }
    if ((column == 0 || column == 2) && position >= 0)
        column = position < 100.0 / 3 ? 1 : position > 200.0 / 3 ? 3 : column;
    if (row == 0 && column == 0) return 0;
    return ((row == 0 ? 1 : row) - 1) * 3 + (column == 0 ? 2 : column);
}

// The WebVTT tag at line[at] == '<' up to its '>', or empty when there is none (or another '<'
// comes first).
std::string_view WebVttTagAt(std::string_view line, size_t at) {
    const size_t close = line.find_first_of("<>", at + 1);
    if (close == std::string_view::npos || line[close] != '>') return {};
    return line.substr(at, close - at + 1);
}

// The name of a WebVTT tag "<name ...>" or "</name>", in lower case; "c.class" gives "c".
std::string WebVttTagName(std::string_view tag) {
    size_t at = 1;
    if (at < tag.size() && tag[at] == '/') ++at;
    while (at < tag.size() && tag[at] == ' ')
        ++at;
    const size_t first = at;
    while (at < tag.size() && IsLetter(tag[at]))
        ++at;
    return LowerCase(tag.substr(first, at - first));
}

bool IsWebVttTag(std::string_view tag) {
    // a timestamp tag, <00:00:01.000>
    if (tag.size() > 2 && tag.find_first_not_of("0123456789:.", 1) == tag.size() - 1) return true;
    const std::string name = WebVttTagName(tag);
    for (const char* known : {"c", "v", "lang", "ruby", "rt", "i", "b", "u"})
        if (name == known) return true;
    return false;
}

// A cue text line: "&amp;" and the other character references become their characters (in UTF-8);
// <i> <b> <u> switch their styles, and <c> <v> <lang> <ruby> <rt>, timestamp tags and the closing
// tags are removed; the borrowed markup is read; a pair of other tags is removed, the text between
// kept, where pairs (over the cue's text, in which the line starts at lineStart) finds one. The
// characters between markup are appended a run at a time: only "<", "&" and "{" can start markup.
void AppendWebVttText(std::string_view line, size_t lineStart, TagPairs& pairs,
                      FormattedText& out) {
    BorrowedMarkup markup(line);
    size_t piece = 0;
    for (size_t at = 0; at < line.size();) {
        const char character = line[at];
        if (character != '<' && character != '&' && character != '{') {
            ++at;
            continue;
        }
        out.AppendPiece(line, piece, at);
        piece = at;
        if (character == '<') {
            const std::string_view tag = WebVttTagAt(line, at);
            if (!tag.empty() && IsWebVttTag(tag)) {
                const std::string name = WebVttTagName(tag);
                if (name.size() == 1 && StyleOf(name[0]))
                    out.Switch(static_cast<Style>(StyleOf(name[0])), tag[1] != '/');
                at += tag.size();
                piece = at;
                continue;
            }
            const TagOfAnyName other = ReadTagOfAnyName(line, at);
            if (!other.Name.empty() && !IsBorrowedTag(other.Name) &&
                (other.Closing ? pairs.Closes(other.Name, lineStart + at)
                               : pairs.Opens(other.Name, lineStart + at))) {
                at += other.Length;
                piece = at;
                continue;
            }
        } else if (character == '&') {
            char32_t referenced = 0;
            if (const size_t length = CharacterReference(line, at, referenced)) {
                std::string bytes;
                AppendUtf8(referenced, bytes);
                out.Append(bytes);
                at += length;
                piece = at;
                continue;
            }
        }
        if (const size_t length = markup.Read(at, out)) {
            at += length;
            piece = at;
            continue;
        }
        ++at;
    }
    out.AppendPiece(line, piece, line.size());
}

class WebVttReader : public SingleEntryReader {
public:
    WebVttReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), time_(options.Time) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        if (!headerRead_) ReadHeader();
        for (;;) {
            if (!NextLine()) return false;
            if (TrimBlanks(line_).empty()) continue;
            if (!IsCueTimingLine(line_)) {
                if (StartsSkippedBlock(line_)) {
                    SkipBlock();
                    continue;
                }
                // an identifier is the line just before a timing line; any other block is no cue
                if (!NextLine()) return false;
                if (!IsCueTimingLine(line_)) {
                    if (!TrimBlanks(line_).empty()) SkipBlock();
                    continue;
                }
            }
            const std::optional<ClockTimes> times = ReadTimes(line_);
            const KeypadAlignment place = CuePlace(line_);
            ReadCueText();
            if (!times) continue;
            text_.SetDefaultAlignment(place);
            entry.Start = Frames(times->Start);
            entry.End = Frames(times->End);
            TakeText(text_, entry);
            return true;
        }
    }

private:
    // The next line into line_, the one kept back first; false at the end.
    bool NextLine() {
        if (kept_) {
            kept_ = false;
            line_ = keptLine_;
            return true;
        }
        if (lines_.AtEnd()) return false;
        line_ = lines_.ReadLine();
        return true;
    }

    // A line with "-->" ends what is being read and starts the next cue: it is kept for it.
    void Keep() {
        if (line_.data() != keptLine_.data()) keptLine_.assign(line_.data(), line_.size());
        kept_ = true;
    }

    // The lines of a block up to an empty line (taken) or a timing line (kept).
    void SkipBlock() {
        while (NextLine()) {
            if (line_.empty()) return;
            if (IsCueTimingLine(line_)) return Keep();
        }
    }

    void ReadHeader() {
        headerRead_ = true;
        while (NextLine()) {
            if (line_.empty()) return;
            if (IsCueTimingLine(line_)) return Keep();
            if (const int64_t shift = TimestampMapShift(line_)) shift_ = shift;
        }
    }

    // The cue's lines, gathered first: a pair of tags may open on one line and close on another.
    void ReadCueText() {
        cue_.clear();
        lineStarts_.clear();
        while (NextLine()) {
            if (line_.empty()) break;
            if (IsCueTimingLine(line_)) {
                Keep();
                break;
            }
            lineStarts_.push_back(cue_.size());
            cue_.append(line_.data(), line_.size()).push_back('\n');
        }
        text_.Clear();
        TagPairs pairs(cue_);
        for (size_t line = 0; line < lineStarts_.size(); ++line) {
            if (line != 0) text_.LineBreak();
            const size_t end = line + 1 < lineStarts_.size() ? lineStarts_[line + 1] : cue_.size();
            const size_t start = lineStarts_[line];
            AppendWebVttText(std::string_view(cue_).substr(start, end - 1 - start), start, pairs,
                             text_);
        }
    }

    int32_t Frames(const ClockTime& time) const {
        return time_.FramesOf(shift_ != 0 ? Shifted(time, shift_) : time);
    }

    LineReader& lines_;
    Timeline time_;
    bool headerRead_ = false;
    int64_t shift_ = 0;  // milliseconds added to every cue time (X-TIMESTAMP-MAP)
    std::string_view line_;
    bool kept_ = false;
    std::string keptLine_;
    std::string cue_;                 // the cue's lines, each ended by "\n"
    std::vector<size_t> lineStarts_;  // where each starts in cue_
    FormattedText text_;
};

// The first line that is not blank starts with "WEBVTT".
bool IsWebVtt(std::string_view start) {
    return FirstFilledLine(start).substr(0, 6) == "WEBVTT";
}

}  // namespace

extern const SubtitleFormat WebVttFormat{
    {"WebVTT", "*.vtt", {}},  /*NamedInReport=*/true, /*Unicode=*/true, IsWebVtt,
    MakeReader<WebVttReader>, /*Refusal=*/nullptr,    IsCueTimingLine,
};

}  // namespace quintara
