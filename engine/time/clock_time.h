// Clock times as subtitle formats write them, "h:mm:ss,mmm" and its kin: two or three runs of
// digits separated by ":" (blanks allowed after each ":"), then optionally "," or "." and a
// decimal fraction of a second, or a lone ",", "." or ":". The timing lines of SubRip, WebVTT,
// SubViewer and ASS are read with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quintara {

// A time read field by field: the values as written (wrapping modulo 2^32), the fraction cut to
// milliseconds ("5" is 500, "04" is 40, "4567" is 456).
struct ClockTime {
    uint32_t Hours = 0, Minutes = 0, Seconds = 0;
    int32_t Milliseconds = 0;
};

// How a fraction of a second is read: as a decimal fraction ("5" is 500 ms, "04" is 40), or, for
// files whose writer left out the leading zeros of the milliseconds, as a count of milliseconds
// ("39" is 39 ms). Beyond three digits both cut it to milliseconds.
enum class Fractions { Decimal, Milliseconds };

// The time at `at` in text; at moves past it. No time there: nothing, and at is left as it was.
// Where runs is given, it gets how many runs of digits the time has before its fraction (2 or 3).
std::optional<ClockTime> ReadClockTime(std::string_view text, size_t& at,
                                       Fractions fractions = Fractions::Decimal,
                                       size_t* runs = nullptr);

// The time moved by a number of milliseconds (no earlier than 0).
ClockTime Shifted(const ClockTime& time, int64_t milliseconds);

// The frames of a time, by the exact arithmetic of every SubRip time.
int32_t ClockTimeToFrames(const ClockTime& time, double frameRate);

// The latest time a count of milliseconds gives: 2^31 - 1 seconds, past which a time's whole
// seconds would wrap round to negative ones.
constexpr int64_t LatestMilliseconds = int64_t{0x7FFFFFFF} * 1000;

// The frames of a count of milliseconds (SAMI's, TTML's): a negative count is 0, one past
// LatestMilliseconds is that.
int32_t MillisecondsToFrames(int64_t milliseconds, double frameRate);

}  // namespace quintara
