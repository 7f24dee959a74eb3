// One subtitle as the source reader hands it to the job: its start and end frames and its text,
// the text's lines joined with "|".
#pragma once

#include <cstdint>
#include <string_view>

namespace quintara {

struct SubtitleEntry {
    int32_t Start = 0;
    int32_t End = 0;
    std::string_view Text;  // valid until the reader reads on
};

}  // namespace quintara
