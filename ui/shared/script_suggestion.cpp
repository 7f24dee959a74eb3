// The save dialog's suggestion (see script_suggestion.h).
#include "script_suggestion.h"

#include "file_dialogs.h"
#include "window_texts.h"

namespace quintara::form {

std::string WithExtension(std::string_view path, std::string_view extension) {
    const size_t nameStart = path.size() - FileNamePart(path).size();
    const size_t dot = path.rfind('.');
    // a dot that starts the name ("~/.hidden") begins no extension
    const size_t stem = dot != std::string_view::npos && dot > nameStart ? dot : path.size();
    return std::string(path.substr(0, stem)) + "." + std::string(extension);
}

std::string ScriptSuggestions::For(const std::string& sourcePath) const {
    const auto confirmed = confirmed_.find(sourcePath);
    if (confirmed != confirmed_.end()) return confirmed->second;
    return WithExtension(sourcePath, ScriptExtension);
}

void ScriptSuggestions::Confirm(const std::string& sourcePath, const std::string& scriptPath) {
    confirmed_[sourcePath] = scriptPath;
}

bool IsScriptName(std::string_view typedName) {
    return typedName.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace quintara::form
