// TTML's time expressions: clock times ("00:00:01.500", "00:00:01:12" in frames) and offsets
// ("1.5s", "500ms", "25f", "1000t"), in seconds, by the rates a document counts frames and ticks
// at (ttp:frameRate, frameRateMultiplier, subFrameRate and tickRate on its root); and the numbers
// TTML writes them with.
#pragma once

#include <cstddef>
#include <string_view>

namespace quintara {

// How a document counts frames and ticks (ttp:frameRate, frameRateMultiplier, subFrameRate and
// tickRate on its root), for its time expressions.
struct TimeRates {
    double Frames = 30;    // frames a second, the multiplier applied
    double SubFrames = 1;  // sub-frames a frame
    double Ticks = 1;      // ticks a second
};

// The rates a document's root gives in its ttp: attributes (each empty where it gives none).
TimeRates ReadTimeRates(std::string_view frameRate, std::string_view subFrameRate,
                        std::string_view frameRateMultiplier, std::string_view tickRate);

// A time expression in seconds: a clock time "hh:mm:ss", "hh:mm:ss.fff", "hh:mm:ss:ff" or
// "hh:mm:ss:ff.s" (frames and sub-frames), or an offset "10.5s", "500ms", "25f", "1000t", "1.5h",
// "2m"; blanks around it allowed. Anything else: a negative number.
double SecondsOf(std::string_view text, const TimeRates& rates);

// A number "12" or "12.5" from text[at] on; at moves past it. No digit first: false.
bool ReadNumber(std::string_view text, size_t& at, double& number);

// A positive number an attribute gives, else the value as it was.
void TakePositive(std::string_view text, double& value);

}  // namespace quintara
