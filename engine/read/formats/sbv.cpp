// YouTube's SBV: "0:00:01.000,0:00:04.000" timing lines with one-digit hours, each followed by its
// text lines up to an empty line; read by the SubViewer reader, whose timing lines it shares.
#include "read/formats/subviewer.h"

namespace quintara {

namespace {

// The first line that is not blank is a timing line with one-digit hours.
bool IsSbv(std::string_view start) {
    return FirstTimingHourDigits(start) == 1;
}

}  // namespace

extern const SubtitleFormat SbvFormat{
    {"YouTube SBV", "*.sbv", {}}, /*NamedInReport=*/true, /*Unicode=*/false, IsSbv,
    MakeSubViewerReader,
};

}  // namespace quintara
