// The save dialog's suggestion (see script_suggestion.h).
#include "script_suggestion.h"

#include "quintara/file_names.h"
#include "quintara/paths.h"

namespace quintara::form {

// Remembers the script last confirmed for each source, and the size and time a script file had
// when it was confirmed. For prefers the confirmed path to a derived one, while WroteAsItStands
// compares the record with the file on disk. Paths are compared as text, so two spellings of one
// file count as two.
std::string ScriptSuggestions::For(const std::string& sourcePath) const {
    const auto confirmed = confirmed_.find(sourcePath);
    if (confirmed != confirmed_.end()) return confirmed->second;
    return ScriptPathFor(sourcePath);
}

std::optional<ScriptSuggestions::Written> ScriptSuggestions::AsItStands(
    const std::string& scriptPath) {
    const std::filesystem::path path = PathFromUtf8(scriptPath);
    std::error_code failed;
    Written written;
    // The error_code overloads turn a missing file into nullopt instead of an exception.
    written.Size = std::filesystem::file_size(path, failed);
    if (failed) return std::nullopt;
    written.Time = std::filesystem::last_write_time(path, failed);
    if (failed) return std::nullopt;
    return written;
}

void ScriptSuggestions::Confirm(const std::string& sourcePath, const std::string& scriptPath) {
    // Stored before the file is examined, so the suggestion holds even if that fails.
    confirmed_[sourcePath] = scriptPath;
    std::optional<Written> written = AsItStands(scriptPath);
    if (!written) return;
    written->SourcePath = sourcePath;
    // One record per script: confirming it for another source replaces the record, and the earlier
    // source no longer matches.
    written_[scriptPath] = *written;
}

bool ScriptSuggestions::WroteAsItStands(const std::string& sourcePath,
                                        const std::string& scriptPath) const {
    const auto wrote = written_.find(scriptPath);
    if (wrote == written_.end() || wrote->second.SourcePath != sourcePath) return false;
    const std::optional<Written> now = AsItStands(scriptPath);
    return now && now->Size == wrote->second.Size && now->Time == wrote->second.Time;
}

bool IsScriptName(std::string_view typedName) {
    return typedName.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace quintara::form
