// The dialogs' type lists (see file_dialogs.h).
#include "file_dialogs.h"

#include "quintara/formats.h"

namespace quintara::form {

std::vector<DialogFilter> OpenDialogFilters() {
    std::string patterns;
    for (std::string_view pattern : EveryPattern())
        patterns.append(patterns.empty() ? "" : ";").append(pattern);
    std::string shown = patterns;
    for (char& character : shown)
        if (character == ';') character = ',';
    // every format read first, so that no source is hidden at the start
    return {
        {"Every format read (" + shown + ")", patterns},
        {"Subtitles (*.sub,*.srt)", "*.sub;*.srt"},
        {"All Files (*.*)", "*.*"},
    };
}

std::vector<DialogFilter> SaveDialogFilters() {
    return {{"DVDMaestro (*.stl)", "*.stl"}};
}

}  // namespace quintara::form
