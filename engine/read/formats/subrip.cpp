// The SubRip and frame-based reader (see subrip.h). Bad content never fails: missing braces and
// unreadable numbers give frame 0 or the leading digits by the lenient integer rule. The usual
// entries are read in one pass straight from the read buffer (plain_entry.h); anything else line by
// line, the same way.
#include "read/formats/subrip.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

#include "read/formats/microdvd.h"
#include "read/formats/plain_entry.h"
#include "read/markup.h"
#include "text/characters.h"
#include "text/text_lines.h"
#include "time/clock_time.h"
#include "time/lenient_integer.h"
#include "time/timing_line.h"

namespace quintara {

namespace {

// A SubRip counter: one or more digits with optional spaces around them.
bool IsCounter(std::string_view line) {
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return false;
    const size_t last = line.find_last_not_of(' ');
    for (size_t index = first; index <= last; ++index)
        if (!IsDigit(line[index])) return false;
    return true;
}

class SubRipReader : public EntryReader {
public:
    SubRipReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), options_(options), joined_(new char[LineReader::BufferSize]) {
        SkipFrameRateLine();
        ChooseFrameRule();
        const std::string_view start = lines_.BytesAtHand();
        fractions_ = FractionsOf(start);
        // arrows with "&gt;" hold no ">", which the one-pass reading looks for
        escapedArrows_ = HoldsEscapedArrow(start);
        // retimed times are all read line by line, through the timeline
        if (escapedArrows_ || options_.Time.Retimes()) options_.LineByLine = true;
    }

    // The usual entries straight from the bytes at hand, as many as follow each other there; an
    // entry of any other shape, or one that runs past the bytes at hand, is read line by line.
    size_t ReadEntries(SubtitleEntry* entries, size_t capacity) override {
        if (!options_.LineByLine && !hasPendingTiming_) {
            const PlainEntries read = ReadPlainEntries(lines_.Unread(), options_.Time.DiscRate(),
                                                       entries, capacity, joined_.get());
            lines_.Consume(read.Taken);
            if (read.Count != 0) {
                PlaceFrames(entries, read.FrameBased);
                ReadMarkup(entries, read.MayHoldMarkup);
                lastEnd_ = entries[read.Count - 1].End;
                return read.Count;
            }
        }
        frameBased_ = false;
        if (AtEnd() || !ReadEntry(entries[0])) return 0;
        entries[0].Formatting = nullptr;
        PlaceFrames(entries, frameBased_ ? 1 : 0);
        ReadMarkup(entries, 1);  // a text read line by line is asked in full
        lastEnd_ = entries[0].End;
        return 1;
    }

    void AddToReport(ConversionReport& report) const override;

private:
    bool AtEnd() { return !hasPendingTiming_ && lines_.AtEnd(); }
    void SkipFrameRateLine();
    bool ReadEntry(SubtitleEntry& entry);
    bool ReadFrameBased(std::string_view line, SubtitleEntry& entry);
    bool ReadSubRip(std::string_view lead, SubtitleEntry& entry);
    void ReadSubRipText(SubtitleEntry& entry);
    void ReadTimes(std::string_view line, int32_t endBefore, int32_t& start, int32_t& end);
    void KeepAsNextTiming(std::string_view line, int32_t endBefore);
    void ReadMarkup(SubtitleEntry* entries, uint64_t mayHoldMarkup);
    void ChooseFrameRule();
    void PlaceFrames(SubtitleEntry* entries, uint64_t frameBased) const;
    int32_t PlacedByTime(int32_t frame) const;

    // Whether the line read last holds a "{": noted by the line reader as it read the line.
    bool HasBrace() const { return lines_.Marks().Brace; }
    // Whether line, the line read last, is a timing line: only a line with a ">" can be one, but
    // in a file whose arrows are "&gt;".
    bool HasArrow(std::string_view line) const {
        return (lines_.Marks().Greater || escapedArrows_) && IsTimingLine(line);
    }

    LineReader& lines_;
    ReadOptions options_;
    std::string text_;  // an entry's text where it is not a piece of one line
    // the texts of several lines that ReadPlainEntries joins, one after the other; they take less
    // than the bytes they are read from, which are one read buffer at most
    std::unique_ptr<char[]> joined_;
    std::vector<FormattedText> styled_;  // the texts of a batch read for their markup
    // a timing line met in a block's text: the next entry starts from it
    bool hasPendingTiming_ = false;
    int32_t pendingStart_ = 0;
    int32_t pendingEnd_ = 0;
    size_t repairedBlocks_ = 0;
    size_t filledEnds_ = 0;          // end times that left out their hours, given the start's
    size_t startsLeftOut_ = 0;       // timing lines without a start, given the end before
    int32_t lastEnd_ = 0;            // the end of the entry read last
    size_t linesWithoutFrames_ = 0;  // frame-based lines with a field of no digit, skipped
    std::string declaredFrameRate_;
    Fractions fractions_ = Fractions::Decimal;
    // How a frame-based source's frames meet the disc's, when the source has a rate (declared or
    // given): taken as written (the same rate, or film frames sped up to PAL), or placed by time.
    enum class FrameRule { NoRate, AsWritten, FilmSpeedUp, PlacedByTime };
    FrameRule frameRule_ = FrameRule::NoRate;
    double sourceRate_ = 0;
    bool frameBased_ = false;  // the entry read line by line last is a frame-based line
    bool escapedArrows_ = false;
};

// A first line such as "{1}{1}23.976" declares the source's frame rate (microdvd.h): it is noted
// and taken, and the frames stay as they are written. The line must end within the first read.
void SubRipReader::SkipFrameRateLine() {
    const std::string_view bytes = lines_.BytesAtHand();
    TextLines first(bytes);
    std::string_view line;
    if (!first.Next(line) || !first.Ended()) return;
    // a CR that ends the read may have its LF in the next one
    if (first.Position() == bytes.size() && bytes.back() == '\r') return;
    const size_t taken = first.Position();
    std::string_view next;
    while (first.Next(next) && TrimBlanks(next).empty()) {
    }
    const std::optional<std::string_view> rate = DeclaredFrameRate(line, next);
    if (!rate) return;
    declaredFrameRate_ = *rate;
    lines_.Consume(taken);
}

// Only the texts that may hold markup (bit i of mayHoldMarkup for entry i: a "<", "{" or "\" in
// them) are read for it, and none with the tags as text.
void SubRipReader::ReadMarkup(SubtitleEntry* entries, uint64_t mayHoldMarkup) {
    if (options_.TagsAsText) return;
    // each text of the batch keeps its place until the next call
    if (styled_.empty()) styled_.resize(64);
    for (uint64_t bits = mayHoldMarkup; bits != 0; bits &= bits - 1) {
        const size_t index = LowestSetBit(bits);
        SubtitleEntry& entry = entries[index];
        FormattedText& styled = styled_[index];
        styled.Clear();
        if (!ReadItalicText(entry.Text, styled)) AppendMarkedUpText(entry.Text, styled);
        if (styled.Formatting() || styled.Text() != entry.Text) TakeText(styled, entry);
    }
}

bool SubRipReader::ReadEntry(SubtitleEntry& entry) {
    if (hasPendingTiming_) {
        hasPendingTiming_ = false;
        entry.Start = pendingStart_;
        entry.End = pendingEnd_;
        ReadSubRipText(entry);
        return true;
    }
    for (;;) {
        const std::string_view lead = lines_.ReadLine();
        if (!HasBrace()) return ReadSubRip(lead, entry);
        if (ReadFrameBased(lead, entry)) return true;
        if (AtEnd()) return false;
    }
}

// A frame-based source's rate (given, else declared) decides how its frames meet the disc's:
// as written at the disc's own rate (within 0.1%) and for film frames (23.976 or 24 a second) on a
// PAL disc, the usual speed-up; any other rate has each frame placed on the disc's frames by its
// time, by the exact time rule. Where the source is retimed, film frames too are placed by their
// time, and the speed change then applies to that time.
void SubRipReader::ChooseFrameRule() {
    const std::string_view given = options_.Option(SourceFrameRateOption);
    const std::optional<double> rate = ReadFrameRate(given.empty() ? declaredFrameRate_ : given);
    if (!rate) return;
    sourceRate_ = *rate;
    const auto near = [this](double other) {
        return std::abs(sourceRate_ - other) <= other * 0.001;
    };
    const double discRate = options_.Time.DiscRate();
    if (near(discRate))
        frameRule_ = FrameRule::AsWritten;
    else if (discRate == PalFrameRate && !options_.Time.ChangesSpeed() &&
             (near(24000.0 / 1001) || near(24)))
        frameRule_ = FrameRule::FilmSpeedUp;
    else
        frameRule_ = FrameRule::PlacedByTime;
}

void SubRipReader::AddToReport(ConversionReport& report) const {
    if (!declaredFrameRate_.empty())
        report.SourceNotes.push_back("frame rate " + declaredFrameRate_ + " declared");
    if (frameRule_ == FrameRule::FilmSpeedUp)
        report.SourceNotes.push_back("film frames taken as PAL frames (sped up)");
    if (frameRule_ == FrameRule::PlacedByTime) {
        std::ostringstream rate;
        rate << sourceRate_;
        report.SourceNotes.push_back("frames placed by their time at " + rate.str() + " a second");
    }
    if (fractions_ == Fractions::Milliseconds)
        report.SourceNotes.push_back(
            "fractions read as milliseconds written without leading zeros");
    if (repairedBlocks_)
        report.SourceRepairs.push_back(Counted(repairedBlocks_, "SubRip block", "SubRip blocks") +
                                       " repaired");
    if (linesWithoutFrames_)
        report.SourceRepairs.push_back(
            Counted(linesWithoutFrames_, "frame-based line", "frame-based lines") +
            " without a frame number skipped");
    if (filledEnds_)
        report.SourceRepairs.push_back(Counted(filledEnds_, "end time", "end times") +
                                       " without hours given the start's");
    if (startsLeftOut_)
        report.SourceRepairs.push_back(Counted(startsLeftOut_, "timing line", "timing lines") +
                                       " without a start time started at the end before");
}

// The disc's frame at the time of a frame of the source: its milliseconds at the source's rate,
// then frames by the exact rule every time takes.
int32_t SubRipReader::PlacedByTime(int32_t frame) const {
    const int64_t magnitude = frame < 0 ? -int64_t{frame} : frame;
    const auto milliseconds = static_cast<int64_t>(std::llround(magnitude * 1000.0 / sourceRate_));
    ClockTime time;
    time.Seconds = static_cast<uint32_t>(milliseconds / 1000 & 0xFFFFFFFF);
    time.Milliseconds = static_cast<int32_t>(milliseconds % 1000);
    const int32_t placed = options_.Time.FramesOf(time);
    return frame < 0 ? WrapToInt32(0u - static_cast<uint32_t>(placed)) : placed;
}

void SubRipReader::PlaceFrames(SubtitleEntry* entries, uint64_t frameBased) const {
    const bool byTime = frameRule_ == FrameRule::PlacedByTime;
    if (!byTime && !options_.Time.Retimes()) return;
    for (uint64_t bits = frameBased; bits != 0; bits &= bits - 1) {
        SubtitleEntry& entry = entries[LowestSetBit(bits)];
        entry.Start =
            byTime ? PlacedByTime(entry.Start) : options_.Time.FramesAsWritten(entry.Start);
        entry.End = byTime ? PlacedByTime(entry.End) : options_.Time.FramesAsWritten(entry.End);
    }
}

// Reads a frame-based line into entry; false (the line skipped and counted) where it is no
// subtitle line.
bool SubRipReader::ReadFrameBased(std::string_view line, SubtitleEntry& entry) {
    text_.resize(line.size());
    if (!ReadFrameLine(line, text_.data(), entry)) {
        ++linesWithoutFrames_;
        return false;
    }
    frameBased_ = true;
    return true;
}

// The lead line is the counter and is dropped, unless it is itself the timing line (a block
// without a counter). The timing line is the next timing line (an arrow line); a line with a "{"
// met before it is a frame-based entry (an empty line in a frame-based source).
bool SubRipReader::ReadSubRip(std::string_view lead, SubtitleEntry& entry) {
    std::string_view line = lead;
    if (HasArrow(lead)) {
        ++repairedBlocks_;
    } else {
        do {
            if (lines_.AtEnd()) return false;
            line = lines_.ReadLine();
            if (!HasArrow(line) && HasBrace() && ReadFrameBased(line, entry)) return true;
        } while (!HasArrow(line));
    }
    ReadTimes(line, lastEnd_, entry.Start, entry.End);
    ReadSubRipText(entry);
    return true;
}

// A timing line that leaves out its start ("   --> 00:10,901") starts where the entry before it
// ends, the place it stands in: read as frame 0 it would show over everything before it.
void SubRipReader::ReadTimes(std::string_view line, int32_t endBefore, int32_t& start,
                             int32_t& end) {
    filledEnds_ += ReadTimingLine(line, options_.Time, start, end, fractions_);
    if (StartLeftOut(line)) {
        start = endBefore;
        ++startsLeftOut_;
    }
}

void SubRipReader::KeepAsNextTiming(std::string_view line, int32_t endBefore) {
    ReadTimes(line, endBefore, pendingStart_, pendingEnd_);
    hasPendingTiming_ = true;
    ++repairedBlocks_;
}

// The first text line is taken as it is, even when empty; further lines follow up to the first
// empty line. A text line that is a timing line is the next block's, and a counter line just
// before it belongs to that block too.
void SubRipReader::ReadSubRipText(SubtitleEntry& entry) {
    std::string_view line = lines_.ReadLine();
    if (HasArrow(line)) {
        KeepAsNextTiming(line, entry.End);
        entry.Text = {};
        return;
    }
    if (lines_.SkipEmptyLine()) {  // the usual one-line text stays where it was read
        entry.Text = line;
        return;
    }
    text_.assign(line.data(), line.size());
    size_t lastLineStart = 0;
    for (;;) {
        line = lines_.ReadLine();
        if (line.empty()) break;
        if (HasArrow(line)) {
            if (IsCounter(std::string_view(text_).substr(lastLineStart)))
                text_.resize(lastLineStart == 0 ? 0 : lastLineStart - 1);
            KeepAsNextTiming(line, entry.End);
            break;
        }
        text_ += '|';
        lastLineStart = text_.size();
        text_.append(line.data(), line.size());
    }
    entry.Text = text_;
}

// A blank text (an empty source, which gets its header), or a text with a timing line or a
// frame-based subtitle line (a "{" whose frame fields hold digits).
bool IsSubRip(std::string_view start) {
    TextLines lines(start);
    std::string_view line;
    bool blank = true;
    while (lines.Next(line)) {
        const std::string_view trimmed = TrimBlanks(line);
        if (trimmed.empty()) continue;
        blank = false;
        if (IsSubtitleFrameLine(trimmed) || IsTimingLine(trimmed)) return true;
    }
    return blank;
}

}  // namespace

std::unique_ptr<EntryReader> MakeSubRipReader(LineReader& lines, const ReadOptions& options) {
    return MakeReader<SubRipReader>(lines, options);
}

extern const SubtitleFormat SubRipFormat{
    {"SubRip", "*.srt", {}}, /*NamedInReport=*/false, /*Unicode=*/false, IsSubRip,
    MakeSubRipReader,        /*Refusal=*/nullptr,     IsTimingLine,
};

}  // namespace quintara
