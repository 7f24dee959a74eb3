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
    return {
        {"Subtitles (*.sub,*.srt)", "*.sub;*.srt"},
        {"Every format read (" + shown + ")", patterns},
        {"All Files (*.*)", "*.*"},
    };
}

std::vector<DialogFilter> SaveDialogFilters() {
    return {{"DVDMaestro (*.stl)", "*.stl"}};
}

}  // namespace quintara::form
