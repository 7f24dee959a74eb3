// The save dialog's suggestion (see script_suggestion.h).
#include "script_suggestion.h"

#include "quintara/file_names.h"

namespace quintara::form {

std::string ScriptSuggestions::For(const std::string& sourcePath) const {
    const auto confirmed = confirmed_.find(sourcePath);
    if (confirmed != confirmed_.end()) return confirmed->second;
    return ScriptPathFor(sourcePath);
}

void ScriptSuggestions::Confirm(const std::string& sourcePath, const std::string& scriptPath) {
    confirmed_[sourcePath] = scriptPath;
}

bool ScriptSuggestions::WroteLast(const std::string& sourcePath,
                                  const std::string& scriptPath) const {
    const auto confirmed = confirmed_.find(sourcePath);
    return confirmed != confirmed_.end() && confirmed->second == scriptPath;
}

bool IsScriptName(std::string_view typedName) {
    return typedName.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace quintara::form
