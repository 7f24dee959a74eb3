// What the open and save dialogs offer, for both windows: their type lists (the text shown and
// the patterns it stands for) and the extension a typed script name gets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quintara::form {

struct DialogFilter {
    std::string Text;      // "Subtitles (*.sub,*.srt)"
    std::string Patterns;  // "*.sub;*.srt"
};

// The two usual syntaxes first, as the window always listed them; then every format read, from
// the engine's list of formats; then every file.
std::vector<DialogFilter> OpenDialogFilters();
// DVDMaestro scripts.
std::vector<DialogFilter> SaveDialogFilters();
// The extension a script name typed without one gets.
constexpr std::string_view ScriptExtension = "stl";

}  // namespace quintara::form
