// The one-pass reading of the usual entries (see plain_entry.h). Every check that fails returns 0
// before anything is taken, so the line-by-line reader starts again from the same byte.
#include "plain_entry.h"

#include <cstdint>

#include "byte_scan.h"
#include "extended_float.h"
#include "timecode.h"

namespace quintara {

static bool IsDigit(char character) {
    return static_cast<unsigned char>(character - '0') <= 9;
}

static bool IsLineEnd(char character) {
    return character == '\r' || character == '\n';
}

// What follows the line end at `at` (CR LF, CR or LF), or nullptr where there is none, or where
// a CR is the last byte at hand and its LF could come with the next read.
static const char* AfterLineEnd(const char* at, const char* end) {
    if (at == end) return nullptr;
    if (*at == '\n') return at + 1;
    if (*at != '\r' || at + 1 == end) return nullptr;
    return at[1] == '\n' ? at + 2 : at + 1;
}

// The end of the text line at `at`, or nullptr where it runs past the bytes or holds "-->" (the
// next block's timing line, which the line-by-line reader repairs).
static const char* TextLineEnd(const char* at, const char* end) {
    LineMarks marks;
    const char* const lineEnd = FindLineEnd(at, end, marks);
    if (lineEnd == end) return nullptr;
    if (marks.Greater && std::string_view(at, static_cast<size_t>(lineEnd - at)).find("-->") !=
                             std::string_view::npos)
        return nullptr;
    return lineEnd;
}

static int32_t TwoDigits(const char* digits) {
    return (digits[0] - '0') * 10 + (digits[1] - '0');
}

// hh:mm:ss,mmm at time, all digits.
static int32_t PlainTimeToFrames(const char* time, double frameRate) {
    const int32_t whole = TwoDigits(time) * 3600 + TwoDigits(time + 3) * 60 + TwoDigits(time + 6);
    const int32_t milliseconds = (time[9] - '0') * 100 + TwoDigits(time + 10);
    return TimeToFrames(whole, milliseconds, frameRate);
}

// Counter line, plain timing line, text lines up to the empty line.
static size_t ReadPlainSubRipBlock(const char* begin, const char* end, double frameRate,
                                   SubtitleEntry& entry, std::string& joined) {
    uint32_t counter = 0;
    const char* at = AfterLineEnd(ReadDigits(begin, end, counter), end);
    if (!at || static_cast<size_t>(end - at) < PlainTimingLineReach || !IsPlainTimingLine(at))
        return 0;
    entry.Start = PlainTimeToFrames(at, frameRate);
    entry.End = PlainTimeToFrames(at + 17, frameRate);
    at = AfterLineEnd(at + PlainTimingLineLength, end);

    // the first text line is taken even when empty; the usual one-line text stays in place
    const char* lineEnd = at ? TextLineEnd(at, end) : nullptr;
    if (!lineEnd) return 0;
    const std::string_view first(at, static_cast<size_t>(lineEnd - at));
    at = AfterLineEnd(lineEnd, end);
    if (at && at != end && IsLineEnd(*at)) {
        at = AfterLineEnd(at, end);
        if (!at) return 0;
        entry.Text = first;
        return static_cast<size_t>(at - begin);
    }
    joined.assign(first.data(), first.size());
    for (;;) {
        if (!at || at == end) return 0;
        if (IsLineEnd(*at)) break;
        lineEnd = TextLineEnd(at, end);
        if (!lineEnd) return 0;
        joined += '|';
        joined.append(at, static_cast<size_t>(lineEnd - at));
        at = AfterLineEnd(lineEnd, end);
    }
    at = AfterLineEnd(at, end);
    if (!at) return 0;
    entry.Text = joined;
    return static_cast<size_t>(at - begin);
}

// "{digits}" at `at`: its value (wrapping like the lenient integer rule) and what follows it.
static const char* ReadPlainFrameField(const char* at, const char* end, int32_t& frame) {
    if (at == end || *at != '{') return nullptr;
    const char* const digits = ++at;
    uint32_t value = 0;
    at = ReadDigits(at, end, value);
    if (at == digits || at == end || *at != '}') return nullptr;
    frame = WrapToInt32(value);
    return at + 1;
}

static size_t ReadPlainFrameLine(const char* begin, const char* end, SubtitleEntry& entry) {
    const char* at = ReadPlainFrameField(begin, end, entry.Start);
    if (at) at = ReadPlainFrameField(at, end, entry.End);
    if (!at) return 0;
    LineMarks marks;
    const char* const lineEnd = FindLineEnd(at, end, marks);
    const char* const next = AfterLineEnd(lineEnd, end);
    if (!next) return 0;
    entry.Text = std::string_view(at, static_cast<size_t>(lineEnd - at));
    return static_cast<size_t>(next - begin);
}

size_t ReadPlainEntry(std::string_view bytes, double frameRate, SubtitleEntry& entry,
                      std::string& joined) {
    if (bytes.empty()) return 0;
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    if (*begin == '{') return ReadPlainFrameLine(begin, end, entry);
    if (IsDigit(*begin)) return ReadPlainSubRipBlock(begin, end, frameRate, entry, joined);
    return 0;
}

}  // namespace quintara
