// The timecode of a frame as a text, for tests that compare timecodes.
#pragma once

#include <cstdint>
#include <string>

#include "time/timecode.h"

namespace quintara::testing {

inline std::string TimecodeText(int32_t frame, double frameRate) {
    char timecode[MaxTimecodeLength];
    return std::string(timecode, FramesToTimecode(frame, frameRate, timecode));
}

}  // namespace quintara::testing
