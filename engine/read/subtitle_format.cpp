// What the readers of every format share (see subtitle_format.h).
#include "read/subtitle_format.h"

namespace quintara {

void SkipBlock(LineReader& lines) {
    while (!lines.AtEnd())
        if (lines.ReadLine().empty()) return;
}

}  // namespace quintara
