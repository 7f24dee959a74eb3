// The list of formats (see format_registry.h). A format is added with its file in formats/ and one
// line here.
#include "read/format_registry.h"

#include <algorithm>

namespace quintara {

extern const SubtitleFormat TtmlFormat, WebVttFormat, SamiFormat, AssFormat, Mpl2Format,
    SubViewerFormat, SbvFormat, TmPlayerFormat, MicroDvdFormat, SubRipFormat;

const std::vector<const SubtitleFormat*>& SubtitleFormats() {
    static const std::vector<const SubtitleFormat*> formats = {
        &TtmlFormat,      &WebVttFormat, &SamiFormat,     &AssFormat,      &Mpl2Format,
        &SubViewerFormat, &SbvFormat,    &TmPlayerFormat, &MicroDvdFormat, &SubRipFormat,
    };
    return formats;
}

std::vector<const SubtitleFormat*> ListedFormats() {
    return {SubtitleFormats().rbegin(), SubtitleFormats().rend()};
}

std::vector<std::string_view> EveryPattern() {
    std::vector<std::string_view> patterns;
    for (const SubtitleFormat* format : ListedFormats()) {
        for (std::string_view rest = format->Patterns; !rest.empty();) {
            const size_t semicolon = std::min(rest.find(';'), rest.size());
            const std::string_view pattern = rest.substr(0, semicolon);
            if (std::find(patterns.begin(), patterns.end(), pattern) == patterns.end())
                patterns.push_back(pattern);
            rest.remove_prefix(std::min(semicolon + 1, rest.size()));
        }
    }
    return patterns;
}

const SubtitleFormat* FormatOf(std::string_view start) {
    for (const SubtitleFormat* format : SubtitleFormats())
        if (format->Probe(start)) return format;
    return nullptr;
}

}  // namespace quintara
