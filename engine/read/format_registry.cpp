// The list of formats (see format_registry.h). A format is added with its file in formats/ and one
// line here.
#include "read/format_registry.h"

namespace quintara {

extern const SubtitleFormat WebVttFormat, AssFormat, Mpl2Format, SubViewerFormat, MicroDvdFormat,
    SubRipFormat;

const std::vector<const SubtitleFormat*>& SubtitleFormats() {
    static const std::vector<const SubtitleFormat*> formats = {
        &WebVttFormat, &AssFormat, &Mpl2Format, &SubViewerFormat, &MicroDvdFormat, &SubRipFormat,
    };
    return formats;
}

const SubtitleFormat& FormatOf(std::string_view start) {
    for (const SubtitleFormat* format : SubtitleFormats())
        if (format->Probe(start)) return *format;
    return SubRipFormat;
}

}  // namespace quintara
