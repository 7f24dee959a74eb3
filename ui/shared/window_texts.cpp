// The font label's and the caption's texts (see window_texts.h).
#include "window_texts.h"

#include "form_description.h"

namespace quintara::form {

std::string FontDescription(std::string_view face, bool bold, bool italic, int points) {
    std::string description(face);
    if (bold) description += " Bold";
    if (italic) description += " Italic";
    return description + ", " + std::to_string(points) + "pt";
}

std::string FileNamePart(std::string_view path) {
#ifdef _WIN32
    const size_t separator = path.find_last_of("\\/:");
#else
    const size_t separator = path.find_last_of('/');
#endif
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string WindowCaption(std::string_view sourcePath) {
    if (sourcePath.empty()) return std::string(Caption);
    return std::string(Caption) + " - " + FileNamePart(sourcePath);
}

std::string ConversionNotice(const ConversionReport& report, std::string_view sourcePath) {
    if (report.Subtitles == 0)
        return "No subtitles found in " + FileNamePart(sourcePath) +
               ": the script holds the header only.";
    if (report.Unmappable == 0 || !report.ScriptCodePage) return {};
    const bool one = report.Unmappable == 1;
    return std::to_string(report.Unmappable) + (one ? " character" : " characters") + " of " +
           FileNamePart(sourcePath) + (one ? " has" : " have") + " no place in " +
           std::string(report.ScriptCodePage->Name) + ", the code page the authoring tool reads, " +
           (one ? "and was" : "and were") + " written as \"?\". The script is kept.";
}

}  // namespace quintara::form
