// The timeline: where every reader's times, as its source writes them (clock times, counts of
// milliseconds, frames at a stated rate or at the disc's), are placed on the disc's frames, with
// the retiming (a speed change, a shift) applied on the way. Without retiming, each kind of time
// takes the exact rule it always had; with it, the time is scaled and shifted as an exact
// fraction and rounded to the nearest frame once, ties to even.
#pragma once

#include <cstdint>
#include <string_view>

#include "quintara/frame_rates.h"
#include "quintara/retiming.h"
#include "time/clock_time.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

class Timeline {
public:
    Timeline() : Timeline(PalFrameRate) {}
    explicit Timeline(double discRate, const Retiming& retiming = {});
    Timeline(TelevisionSystem disc, const Retiming& retiming);

    double DiscRate() const { return discRate_; }
    const Retiming& Retimed() const { return retiming_; }
    // Whether any time is placed otherwise than its source's own rule places it.
    bool Retimes() const { return retiming_.Any(); }
    bool ChangesSpeed() const { return retiming_.ChangesSpeed(); }

    // A clock time (SubRip's, WebVTT's, ASS's ...), its whole seconds wrapping as a 32-bit count.
    int32_t FramesOf(const ClockTime& time) const;
    // hh:mm:ss,mmm read at the fixed columns of up to 12 characters, leniently.
    int32_t FramesOfColumns(std::string_view text) const;
    // A count of milliseconds (SAMI's, TTML's), no earlier than 0 and no later than
    // LatestMilliseconds.
    int32_t FramesOfMilliseconds(int64_t milliseconds) const;
    // A frame of a source whose frames are the disc's, as written.
    int32_t FramesAsWritten(int32_t frame) const;
    // A frame of a source counted at another rate, placed by its time.
    int32_t FramesAt(int64_t frame, const ExactRate& rate) const;

    // An entry whose end is the next one's start ends on the frame before it, so that the next
    // starts on time; one that would then show no frame is left as it is.
    static void EndBeforeTheNext(SubtitleEntry& entry) {
        if (entry.EndsAtNextStart && entry.End - 1 >= entry.Start && entry.End - 1 >= 1)
            --entry.End;
    }

    // Where a shift moved an entry before the disc's start: false where it ends there (it shows
    // nothing), else its start is moved to the first frame where it began before it.
    static bool KeepOnDisc(SubtitleEntry& entry, bool& cut);

private:
    // The frame nearest to numerator / denominator seconds, scaled and shifted.
    int32_t FramesOfSeconds(int64_t numerator, int64_t denominator) const;
    // A count of milliseconds shifted, then placed by the exact rule of clock times.
    int32_t ShiftedFrames(int64_t milliseconds) const;

    double discRate_;
    ExactRate discExact_;
    Retiming retiming_;
};

}  // namespace quintara
