// Frame arithmetic: SubRip times to frame numbers, and frame numbers to HH:MM:SS:FF timecodes.
// Every rounding follows x87 extended precision exactly (see extended_float.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "quintara/frame_rates.h"
#include "scan/time_shapes.h"

namespace quintara {

// Whether text starts with hh:mm:ss,mmm with a digit in every digit place (the separators are not
// looked at).
bool HasPlainDigits(std::string_view text);

// Reads hh:mm:ss,mmm from the fixed columns of up to 12 characters (separators are not looked at)
// and converts the time to the nearest frame, ties to even.
int32_t SrtTimeToFrames(std::string_view text, double frameRate);

// A time read field by field (hours, minutes and seconds as written, wrapping modulo 2^32 as the
// fixed columns' reading does; milliseconds 0 to 999), converted like SrtTimeToFrames.
int32_t ClockToFrames(uint32_t hours, uint32_t minutes, uint32_t seconds, int32_t milliseconds,
                      double frameRate);

// Everything but the PAL shortcut of TimeToFrames.
int32_t TimeToFramesWithoutShortcut(int32_t wholeSeconds, int32_t milliseconds, double frameRate);

// For each of the milliseconds 0 to 999, the frames they add at 25 per second (1/40 s each,
// rounded to nearest), or HalfwayBetweenFrames where they lie exactly halfway.
constexpr uint8_t HalfwayBetweenFrames = 0xFF;
using PalMillisecondTable = std::array<uint8_t, 1000>;
constexpr PalMillisecondTable MakePalMillisecondFrames() {
    PalMillisecondTable table{};
    for (uint32_t ms = 0; ms < 1000; ++ms)
        table[ms] = ms % 40 == 20 ? HalfwayBetweenFrames
                                  : static_cast<uint8_t>(ms / 40 + (ms % 40 > 20 ? 1 : 0));
    return table;
}
inline constexpr PalMillisecondTable PalMillisecondFrames = MakePalMillisecondFrames();

// The same for a time already read as whole seconds and milliseconds: hh:mm:ss,mmm with digits in
// every place, so at most 99:99:99,999.
inline int32_t TimeToFrames(int32_t wholeSeconds, int32_t milliseconds, double frameRate) {
    if (frameRate == PalFrameRate && static_cast<uint32_t>(milliseconds) < 1000) {
        // whole * 25 + milliseconds / 40 exactly: the fraction is a multiple of 1/40, and only the
        // halfway one is near enough to the rounding boundary for the exact steps to matter
        const uint8_t frames = PalMillisecondFrames[static_cast<uint32_t>(milliseconds)];
        if (frames != HalfwayBetweenFrames) return wholeSeconds * 25 + frames;
    }
    return TimeToFramesWithoutShortcut(wholeSeconds, milliseconds, frameRate);
}

// hh:mm:ss,mmm at time with a digit in every digit place (each field is then its plain value),
// converted like SrtTimeToFrames.
inline int32_t PlainTimeToFrames(const char* time, double frameRate) {
    const ClockFields clock = ReadClock(time);
    const auto whole =
        static_cast<int32_t>(clock.Hours * 3600 + clock.Minutes * 60 + clock.Seconds);
    const int32_t milliseconds = (time[9] - '0') * 100 + (time[10] - '0') * 10 + (time[11] - '0');
    return TimeToFrames(whole, milliseconds, frameRate);
}

// Room for the longest timecode any rate can give (hours of up to 19 digits).
constexpr size_t MaxTimecodeLength = 32;

// "00" to "99", so that the usual two-digit fields are copied rather than divided out.
inline constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// ":MM:SS:" for every second of an hour, each in eight bytes (the last one spare), so that the
// middle of a timecode is one copy.
using MinutesAndSecondsTable = std::array<std::array<char, 8>, 3600>;
constexpr MinutesAndSecondsTable MakeMinutesAndSeconds() {
    MinutesAndSecondsTable table{};
    for (uint32_t second = 0; second < 3600; ++second) {
        auto& text = table[second];
        text[0] = text[3] = text[6] = ':';
        text[1] = DigitPairs[2 * (second / 60)];
        text[2] = DigitPairs[2 * (second / 60) + 1];
        text[4] = DigitPairs[2 * (second % 60)];
        text[5] = DigitPairs[2 * (second % 60) + 1];
    }
    return table;
}
inline constexpr MinutesAndSecondsTable MinutesAndSeconds = MakeMinutesAndSeconds();

// HH:MM:SS:FF with every field below 100 (seconds counted within the hour): three copies, the one
// of ":MM:SS:" a byte longer, which the frames then cover.
inline size_t WriteShortTimecode(uint32_t hours, uint32_t secondOfHour, uint32_t frames,
                                 char* out) {
    std::memcpy(out, DigitPairs + 2 * hours, 2);
    std::memcpy(out + 2, MinutesAndSeconds[secondOfHour].data(), 8);
    std::memcpy(out + 9, DigitPairs + 2 * frames, 2);
    return 11;
}

// Everything but the PAL shortcut of FramesToTimecode.
size_t FramesToTimecodeWithoutShortcut(int32_t frame, double frameRate, char* out);

// Writes the timecode of a frame into out (at least MaxTimecodeLength bytes) and returns its
// length. Negative frames have no time and give 00:00:00:00.
inline size_t FramesToTimecode(int32_t frame, double frameRate, char* out) {
    constexpr uint32_t FramesOf100Hours = 100 * 3600 * 25;
    if (frameRate == PalFrameRate && static_cast<uint32_t>(frame) < FramesOf100Hours) {
        const uint32_t seconds = static_cast<uint32_t>(frame) / 25;
        const uint32_t hours = seconds / 3600;
        return WriteShortTimecode(hours, seconds - hours * 3600,
                                  static_cast<uint32_t>(frame) - seconds * 25, out);
    }
    return FramesToTimecodeWithoutShortcut(frame, frameRate, out);
}

}  // namespace quintara
