// Clock times (see clock_time.h).
#include "time/clock_time.h"

#include <algorithm>

#include "text/characters.h"
#include "time/timecode.h"

namespace quintara {

// The digits at `at` (at least one) as a number; at moves past them.
static std::optional<uint32_t> ReadRun(std::string_view text, size_t& at) {
    if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
    uint32_t value = 0;
    for (; at < text.size() && IsDigit(text[at]); ++at)
        value = value * 10 + static_cast<uint32_t>(text[at] - '0');
    return value;
}

// Works on a copy of the position and stores it in at only on success, so a failed attempt moves
// nothing.
std::optional<ClockTime> ReadClockTime(std::string_view text, size_t& at, Fractions fractions,
                                       size_t* runsRead) {
    size_t position = at;
    uint32_t runs[3];
    size_t count = 0;
    const std::optional<uint32_t> first = ReadRun(text, position);
    if (!first) return std::nullopt;
    runs[count++] = *first;
    while (count < 3 && position < text.size() && text[position] == ':') {
        // Blanks and digits are tried from a separate index: when no digits follow, position stays
        // on the ":", which is then consumed below as the closing mark.
        size_t next = SkipBlanks(text, position + 1);
        const std::optional<uint32_t> run = ReadRun(text, next);
        if (!run) break;  // a lone ":" at the end
        runs[count++] = *run;
        position = next;
    }
    if (count < 2) return std::nullopt;
    if (runsRead) *runsRead = count;
    ClockTime time;
    time.Hours = count == 3 ? runs[0] : 0;
    // Counted from the end, so "1:02:03" gives 2 and 3, and "02:03" gives the same with zero
    // hours.
    time.Minutes = runs[count - 2];
    time.Seconds = runs[count - 1];
    const char mark = position < text.size() ? text[position] : '\0';
    if (mark == ',' || mark == '.' || mark == ':') {
        const bool fraction =
            mark != ':' && position + 1 < text.size() && IsDigit(text[position + 1]);
        ++position;
        const size_t digits = position;
        // The scale runs 100, 10, 1 and then 0, so digits after the third add nothing but are
        // still stepped over.
        for (int32_t scale = 100; fraction && position < text.size() && IsDigit(text[position]);
             ++position) {
            time.Milliseconds += scale * (text[position] - '0');
            scale /= 10;
        }
        // a count of one or two digits: 39 ms was written "39", which the decimal reading made 390
        const size_t length = position - digits;
        if (fractions == Fractions::Milliseconds && length > 0 && length < 3)
            time.Milliseconds /= length == 1 ? 100 : 10;
    }
    at = position;
    return time;
}

// Goes through one total in 64 bits, which also normalises the fields: 0:00:59,900 moved by 200 is
// 60100 ms, or 0:01:00,100, and 0:75:00 comes back as 1:15:00.
ClockTime Shifted(const ClockTime& time, int64_t milliseconds) {
    const int64_t total =
        (int64_t{time.Hours} * 3600 + int64_t{time.Minutes} * 60 + int64_t{time.Seconds}) * 1000 +
        time.Milliseconds + milliseconds;
    ClockTime shifted;
    if (total <= 0) return shifted;
    const int64_t seconds = total / 1000;
    // Division binds tighter than the mask, which keeps the low 32 bits of the hours.
    shifted.Hours = static_cast<uint32_t>(seconds / 3600 & 0xFFFFFFFF);
    shifted.Minutes = static_cast<uint32_t>(seconds / 60 % 60);
    shifted.Seconds = static_cast<uint32_t>(seconds % 60);
    shifted.Milliseconds = static_cast<int32_t>(total % 1000);
    return shifted;
}

int32_t MillisecondsToFrames(int64_t milliseconds, double frameRate) {
    // The upper limit keeps the whole seconds within 2^31 - 1.
    const int64_t time = std::clamp<int64_t>(milliseconds, 0, LatestMilliseconds);
    ClockTime clock;
    // Everything goes into the seconds, with hours and minutes left at 0: 61500 ms becomes 61 s
    // and 500 ms.
    clock.Seconds = static_cast<uint32_t>(time / 1000);
    clock.Milliseconds = static_cast<int32_t>(time % 1000);
    return ClockTimeToFrames(clock, frameRate);
}

int32_t ClockTimeToFrames(const ClockTime& time, double frameRate) {
    return ClockToFrames(time.Hours, time.Minutes, time.Seconds, time.Milliseconds, frameRate);
}

}  // namespace quintara
