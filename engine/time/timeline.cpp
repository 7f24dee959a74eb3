// The timeline (see timeline.h).
#include "time/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "time/lenient_integer.h"
#include "time/timecode.h"

namespace quintara {

// Products of a time, two rates and a shift need up to about 110 bits.
__extension__ typedef __int128 WideInteger;

namespace {

ExactRate ExactRateOf(double rate) {
    if (rate == PalFrameRate) return {25, 1};
    if (rate == NtscFrameRate) return {2997, 100};  // the rate the script's timecodes count at
    // Other rates are held to the nearest thousandth of a frame per second.
    return {std::llround(rate * 1000), 1000};
}

// The integer nearest numerator / denominator (denominator above 0), ties to even, held within
// the frames an int32 counts either way.
int32_t NearestFrame(WideInteger numerator, WideInteger denominator) {
    // After flooring, the rest lies from 0 up to the denominator, so one test serves both signs:
    // 5/2 gives 2, 7/2 gives 4, and -5/2 floors to -3 with rest 1, then goes up to the even -2.
    WideInteger quotient = numerator / denominator;
    WideInteger rest = numerator % denominator;
    if (rest < 0) {  // division truncates toward zero: floor it
        --quotient;
        rest += denominator;
    }
    if (2 * rest > denominator || (2 * rest == denominator && quotient % 2 != 0)) ++quotient;
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp<WideInteger>(quotient, -most, most));
}

}  // namespace

Timeline::Timeline(double discRate, const Retiming& retiming)
    : discRate_(discRate), discExact_(ExactRateOf(discRate)), retiming_(retiming) {}

Timeline::Timeline(TelevisionSystem disc, const Retiming& retiming)
    : Timeline(FrameRateOf(disc), retiming) {}

// A shift alone goes through the clock rule on whole milliseconds; only a speed change needs the
// fraction.
int32_t Timeline::FramesOf(const ClockTime& time) const {
    if (!Retimes()) return ClockTimeToFrames(time, discRate_);
    const int32_t whole = WrapToInt32(time.Hours * 3600u + time.Minutes * 60u + time.Seconds);
    const int64_t milliseconds = int64_t{whole} * 1000 + time.Milliseconds;
    return ChangesSpeed() ? FramesOfSeconds(milliseconds, 1000) : ShiftedFrames(milliseconds);
}

int32_t Timeline::FramesOfColumns(std::string_view text) const {
    if (!Retimes()) return SrtTimeToFrames(text, discRate_);
    ClockTime time;
    // The casts keep the bits of a negative field, so FramesOf wraps the sum just as
    // SrtTimeToFrames does.
    time.Hours = static_cast<uint32_t>(LenientInteger(Columns(text, 0, 2)));
    time.Minutes = static_cast<uint32_t>(LenientInteger(Columns(text, 3, 2)));
    time.Seconds = static_cast<uint32_t>(LenientInteger(Columns(text, 6, 2)));
    time.Milliseconds = LenientInteger(Columns(text, 9, 3));
    return FramesOf(time);
}

int32_t Timeline::FramesOfMilliseconds(int64_t milliseconds) const {
    if (!Retimes()) return MillisecondsToFrames(milliseconds, discRate_);
    // The limits apply to the time as written, before the shift, so a negative shift can still
    // give a negative frame.
    const int64_t time = std::clamp<int64_t>(milliseconds, 0, LatestMilliseconds);
    return ChangesSpeed() ? FramesOfSeconds(time, 1000) : ShiftedFrames(time);
}

int32_t Timeline::FramesAsWritten(int32_t frame) const {
    if (!Retimes()) return frame;
    // Frames over rate is the time in seconds: frame 50 at 25/1 is 50/25, or 2 seconds, before
    // retiming.
    return FramesOfSeconds(int64_t{frame} * discExact_.Seconds, discExact_.Frames);
}

// There is no shortcut without retiming, as the change of rate itself needs the fraction: frame 48
// at 24/1 is 2 seconds, frame 50 on a 25 disc.
int32_t Timeline::FramesAt(int64_t frame, const ExactRate& rate) const {
    return FramesOfSeconds(frame * rate.Seconds, rate.Frames);
}

// Everything stays one fraction until NearestFrame, so rounding happens once. With 25025 ms,
// 24000/1001 to 25 and a shift of 500 ms, the time scales to 24 seconds, the shift makes it 24.5,
// and at 25 per second 612.5 ties to frame 612.
int32_t Timeline::FramesOfSeconds(int64_t numerator, int64_t denominator) const {
    // seconds on the disc: numerator / denominator * TimedFor / PlayedAt + shift / 1000
    WideInteger faster = 1, slower = 1;
    if (ChangesSpeed()) {
        faster = WideInteger{retiming_.TimedFor.Frames} * retiming_.PlayedAt.Seconds;
        slower = WideInteger{retiming_.TimedFor.Seconds} * retiming_.PlayedAt.Frames;
    }
    // The shift is added after the scaling, so it counts in disc time and is not stretched by the
    // speed change.
    const WideInteger seconds = WideInteger{numerator} * faster * 1000 +
                                WideInteger{retiming_.ShiftMilliseconds} * denominator * slower;
    const WideInteger per = WideInteger{denominator} * slower * 1000;
    return NearestFrame(seconds * discExact_.Frames, per * discExact_.Seconds);
}

int32_t Timeline::ShiftedFrames(int64_t milliseconds) const {
    const int64_t shifted = milliseconds + retiming_.ShiftMilliseconds;
    if (shifted >= 0) return MillisecondsToFrames(shifted, discRate_);
    // A time before the disc's start is placed by its size and negated, so it mirrors the positive
    // side; KeepOnDisc can then cut or drop the entry.
    return -MillisecondsToFrames(-shifted, discRate_);
}

bool Timeline::KeepOnDisc(SubtitleEntry& entry, bool& cut) {
    cut = false;
    // Start -10 with end 40 becomes 0 to 40 and sets cut; start -10 with end 0 is dropped with cut
    // left false.
    if (entry.End <= 0 && entry.Start <= 0) return false;
    if (entry.Start < 0) {
        entry.Start = 0;
        cut = true;
    }
    return true;
}

}  // namespace quintara
