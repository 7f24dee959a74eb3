// What the open and save dialogs offer, for both windows: their type lists (the text shown and
// the patterns it stands for) and the extension a typed script name gets.
#pragma once

#include <array>
#include <string_view>

namespace quintara::form {

struct DialogFilter {
    std::string_view Text;      // "Subtitles (*.sub,*.srt)"
    std::string_view Patterns;  // "*.sub;*.srt"
};

constexpr std::array<DialogFilter, 2> OpenDialogFilters = {{
    {"Subtitles (*.sub,*.srt)", "*.sub;*.srt"},
    {"All Files (*.*)", "*.*"},
}};
constexpr std::array<DialogFilter, 1> SaveDialogFilters = {{
    {"DVDMaestro (*.stl)", "*.stl"},
}};
// The extension a script name typed without one gets.
constexpr std::string_view ScriptExtension = "stl";

}  // namespace quintara::form
