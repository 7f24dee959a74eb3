// The two television systems a script is timed for, and the frame rate each counts its frames at.
#pragma once

namespace quintara {

enum class TelevisionSystem { PAL, NTSC };

constexpr double PalFrameRate = 25.0;
constexpr double NtscFrameRate = 29.97;  // the double nearest 29.97, slightly below it

// 25 frames a second for PAL, 29.97 for NTSC.
inline double FrameRateOf(TelevisionSystem system) {
    return system == TelevisionSystem::PAL ? PalFrameRate : NtscFrameRate;
}

}  // namespace quintara
