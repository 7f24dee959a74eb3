// Which script the save dialog suggests: for a source, its name with ".stl" in its folder; once
// a script has been confirmed for that source, that script. A name that is empty or only blanks
// is never a script's name.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quintara::form {

class ScriptSuggestions {
public:
    // The path the save dialog starts on for a source.
    std::string For(const std::string& sourcePath) const;
    // A script written for a source, suggested for it from now on.
    void Confirm(const std::string& sourcePath, const std::string& scriptPath);
    // Whether scriptPath is the script written last for the source.
    bool WroteLast(const std::string& sourcePath, const std::string& scriptPath) const;

private:
    std::map<std::string, std::string> confirmed_;
};

// Whether a name typed into the save dialog can name a script: not empty and not only blanks.
bool IsScriptName(std::string_view typedName);

}  // namespace quintara::form
