// Retiming: a source timed for video at one frame rate that the disc plays at another (a film's
// subtitles on a PAL disc), and a shift of every time (a cut that starts later). Every format's
// times are retimed alike, by the timeline the readers hand their times to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quintara {

// A frame rate as an exact fraction of frames over seconds: 25/1, 24000/1001.
struct ExactRate {
    int64_t Frames = 0;
    int64_t Seconds = 1;

    bool IsSet() const { return Frames > 0; }
    bool operator==(const ExactRate& other) const {
        return Frames * other.Seconds == other.Frames * Seconds;
    }
    bool operator!=(const ExactRate& other) const { return !(*this == other); }
};

struct Retiming {
    // The rate the source was timed for and the rate the disc plays its frames at: every time is
    // scaled by TimedFor / PlayedAt. Unset (or equal): the source's speed as it is.
    ExactRate TimedFor, PlayedAt;
    // Added to every time after the scaling; negative moves subtitles earlier.
    int64_t ShiftMilliseconds = 0;

    bool ChangesSpeed() const {
        return TimedFor.IsSet() && PlayedAt.IsSet() && TimedFor != PlayedAt;
    }
    bool Shifts() const { return ShiftMilliseconds != 0; }
    bool Any() const { return ChangesSpeed() || Shifts(); }
};

// The largest shift, either way: 100 hours.
constexpr int64_t LargestShiftMilliseconds = int64_t{100} * 3600 * 1000;

// A rate as a decimal of 1 to 1000 frames a second with at most three decimals ("25", "23.976",
// "29.97"). 23.976, 29.97, 47.952 and 59.94 are the NTSC rates 24000/1001, 30000/1001,
// 48000/1001 and 60000/1001. Nothing where the text is no such rate.
std::optional<ExactRate> ReadRate(std::string_view text);

// "FROM:TO" (two rates): the speed change of a source timed at FROM played at TO.
std::optional<Retiming> ReadSpeedChange(std::string_view text);

// A signed shift: seconds with an optional fraction ("-1.5", "+10"), or a clock time
// ("-00:00:01,500", "+01:00:00.000", "1:30"); a leading "+" or none means later. At most
// LargestShiftMilliseconds either way, milliseconds beyond the third decimal cut.
std::optional<int64_t> ReadShift(std::string_view text);

// "23.976", "25": the rate as a decimal, as ReadRate reads it.
std::string RateText(const ExactRate& rate);
// "+1:00:00.000", "-1.500 s": a shift as people read it.
std::string ShiftText(int64_t milliseconds);

}  // namespace quintara
