// The one-pass reading of the usual entries (see plain_entry.h). Every check that fails stops the
// reading before the entry is taken, so the line-by-line reader starts again from its first byte.
#include "read/formats/plain_entry.h"

#include <cstdint>
#include <cstring>

#include "read/formats/microdvd.h"
#include "scan/byte_copy.h"
#include "scan/line_ends.h"
#include "text/characters.h"
#include "time/timecode.h"
#include "time/timing_line.h"

namespace quintara {

static bool IsLineEnd(char character) {
    return character == '\r' || character == '\n';
}

// What a line's scan found besides its end: whether it holds a ">", and where it holds openers of
// markup ("<", "{"): their bits for the first 64 bytes from its start, and whether any follow.
struct LineScan {
    bool Greater = false;
    uint64_t FirstOpeners = 0;
    bool LaterOpeners = false;

    // Whether the line holds an opener from its byte `from` on.
    bool OpensMarkupFrom(size_t from) const {
        return from < ChunkSize ? (FirstOpeners >> from) != 0 || LaterOpeners : true;
    }
};

// Finds line ends (and, for SubRip texts, the ">" of an arrow) from the masks of the chunks of 64
// bytes. The 64 bytes from where a line starts lie in two chunks at most, and their masks are
// joined into one, so that the usual line costs no branch on where the chunks end.
class LineEndScanner {
public:
    explicit LineEndScanner(const ScannedBytes& bytes)
        : end_(bytes.Bytes.data() + bytes.Bytes.size()),
          origin_(bytes.Origin),
          chunkMasks_(bytes.Masks) {}

    // The end of the line at `at`, or nullptr where it ends too near the end of the bytes: a line
    // end found has at least three bytes after it, so that a CR LF and an empty line after it can
    // be read without further checks.
    const char* LineEnd(const char* at, LineScan& scan) const { return Find(at, scan); }

    // The same for a SubRip text line, or nullptr where the line is a timing line (the next
    // block's, which the line-by-line reader repairs); markup notes whether it may hold markup.
    const char* TextLineEnd(const char* at, bool& markup) const {
        LineScan scan;
        const char* const lineEnd = Find(at, scan);
        markup |= scan.OpensMarkupFrom(0);
        if (!scan.Greater || !lineEnd) return lineEnd;
        return IsTimingLine(std::string_view(at, static_cast<size_t>(lineEnd - at))) ? nullptr
                                                                                     : lineEnd;
    }

private:
    // Both chunks of the 64 bytes from `at` must lie in the bytes, and three bytes after them.
    static constexpr size_t Reach = 2 * ChunkSize + 3;

    // Bits 0 to 63 of the two chunks' masks from bit `offset` of the first one on.
    static uint64_t Joined(uint64_t first, uint64_t second, unsigned offset) {
        return first >> offset | second << (ChunkSize - 1 - offset) << 1;
    }

    // A line of up to 64 bytes takes one round; a longer one a round for each further 64.
    const char* Find(const char* at, LineScan& scan) const {
        for (bool first = true;; first = false) {
            if (static_cast<size_t>(end_ - at) < Reach) return nullptr;
            const auto distance = static_cast<size_t>(at - origin_);
            const ChunkMasks* const masks = chunkMasks_ + distance / ChunkSize;
            const auto offset = static_cast<unsigned>(distance % ChunkSize);
            const uint64_t ends = Joined(masks[0].LineEnds, masks[1].LineEnds, offset);
            const uint64_t greaters = Joined(masks[0].Greaters, masks[1].Greaters, offset);
            uint64_t openers = Joined(masks[0].Openers, masks[1].Openers, offset);
            if (ends != 0) {
                const uint64_t before = (ends & (0 - ends)) - 1;  // the bytes before the line end
                scan.Greater |= (greaters & before) != 0;
                openers &= before;
            } else {
                scan.Greater |= greaters != 0;
            }
            if (first)
                scan.FirstOpeners = openers;
            else
                scan.LaterOpeners |= openers != 0;
            if (ends != 0) return at + LowestSetBit(ends);
            at += ChunkSize;
        }
    }

    const char* end_;
    const char* origin_;
    const ChunkMasks* chunkMasks_;
};

// What follows a line end that the scanner found (CR LF, CR or LF).
static const char* SkipLineEnd(const char* lineEnd) {
    return lineEnd[0] == '\r' && lineEnd[1] == '\n' ? lineEnd + 2 : lineEnd + 1;
}

// Copies a text line to out, after a "|" unless it is the first line; returns where it ends.
static char* JoinLine(char* out, const char* line, const char* lineEnd, bool first) {
    if (!first) *out++ = '|';
    const auto length = static_cast<size_t>(lineEnd - line);
    CopyBytes(out, line, length);
    return out + length;
}

// The text lines at `at` up to the empty line, and the end of the block, or nullptr. The usual
// one-line text stays in place; a text of several lines is joined at `joined`, which moves on.
static const char* ReadText(const char* at, LineEndScanner& scanner, SubtitleEntry& entry,
                            char*& joined, bool& markup) {
    // the first text line is taken even when empty
    const char* const first = at;
    const char* const firstEnd = scanner.TextLineEnd(at, markup);
    if (!firstEnd) return nullptr;
    at = SkipLineEnd(firstEnd);
    if (IsLineEnd(*at)) {
        entry.Text = std::string_view(first, static_cast<size_t>(firstEnd - first));
        return SkipLineEnd(at);
    }
    char* out = JoinLine(joined, first, firstEnd, true);
    do {
        const char* const lineEnd = scanner.TextLineEnd(at, markup);
        if (!lineEnd) return nullptr;
        out = JoinLine(out, at, lineEnd, false);
        at = SkipLineEnd(lineEnd);
    } while (!IsLineEnd(*at));
    entry.Text = std::string_view(joined, static_cast<size_t>(out - joined));
    joined = out;
    return SkipLineEnd(at);
}

// Counter line (digits at `at`), plain timing line, text lines up to the empty line; returns the
// end of the block, or nullptr.
static const char* ReadPlainSubRipBlock(const char* at, const char* end, LineEndScanner& scanner,
                                        double frameRate, SubtitleEntry& entry, char*& joined,
                                        bool& markup) {
    uint32_t counter = 0;
    const char* const counterEnd = ReadDigits(at, end, counter);
    // the timing line's check reads further than the counter's line end and the byte after it
    if (static_cast<size_t>(end - counterEnd) < 2 + PlainTimingLineReach || !IsLineEnd(*counterEnd))
        return nullptr;
    at = SkipLineEnd(counterEnd);
    if (!IsPlainTimingLine(at)) return nullptr;
    entry.Start = PlainTimeToFrames(at, frameRate);
    entry.End = PlainTimeToFrames(at + 17, frameRate);
    return ReadText(SkipLineEnd(at + PlainTimingLineLength), scanner, entry, joined, markup);
}

// A frame-based line at `at`: returns the end of the line, or nullptr. The line end is found from
// the line's start, which the usual fields (digits and braces) cannot hold, so that where the next
// line starts does not wait for the fields to be read. A text that is not a piece of the line is
// built at `joined`, which moves on.
static const char* ReadFrameBasedLine(const char* at, const char* end, LineEndScanner& scanner,
                                      SubtitleEntry& entry, char*& joined, bool& markup) {
    LineScan scan;
    const char* const lineEnd = scanner.LineEnd(at, scan);
    const char* text = at;
    if (ReadDigitsField(text, end, entry.Start) && ReadDigitsField(text, end, entry.End)) {
        if (!lineEnd) return nullptr;
        entry.Text = std::string_view(text, static_cast<size_t>(lineEnd - text));
        markup = scan.OpensMarkupFrom(static_cast<size_t>(text - at));
        return SkipLineEnd(lineEnd);
    }
    if (!lineEnd) return nullptr;
    const std::optional<size_t> built =
        ReadFrameLine(std::string_view(at, static_cast<size_t>(lineEnd - at)), joined, entry);
    if (!built) return nullptr;  // no subtitle line: the line-by-line reading skips it
    // a text built elsewhere is asked in full; one in the line from where it starts
    markup = !entry.Text.empty() &&
             (*built != 0 || scan.OpensMarkupFrom(static_cast<size_t>(entry.Text.data() - at)));
    joined += *built;
    return SkipLineEnd(lineEnd);
}

PlainEntries ReadPlainEntries(const ScannedBytes& bytes, double frameRate, SubtitleEntry* entries,
                              size_t capacity, char* joined) {
    const char* const begin = bytes.Bytes.data();
    const char* const end = begin + bytes.Bytes.size();
    LineEndScanner scanner(bytes);
    PlainEntries read;
    if (capacity > 64) capacity = 64;
    for (const char* at = begin; read.Count < capacity && at != end; ++read.Count) {
        SubtitleEntry& entry = entries[read.Count];
        const char* next = nullptr;
        bool markup = false;
        if (*at == '{')
            next = ReadFrameBasedLine(at, end, scanner, entry, joined, markup);
        else if (IsDigit(*at))
            next = ReadPlainSubRipBlock(at, end, scanner, frameRate, entry, joined, markup);
        if (!next) break;
        entry.Formatting = nullptr;
        read.MayHoldMarkup |= static_cast<uint64_t>(markup) << read.Count;
        read.FrameBased |= static_cast<uint64_t>(*at == '{') << read.Count;
        at = next;
        read.Taken = static_cast<size_t>(at - begin);
    }
    return read;
}

}  // namespace quintara
