// Which script the save dialog suggests: for a source, its name with ".stl" in its folder; once
// a script has been confirmed for that source, that script. The scripts the window wrote, and
// what they held then, are remembered file by file. A name that is empty or only blanks is never
// a script's name.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quintara::form {

class ScriptSuggestions {
public:
    // The path the save dialog starts on for a source.
    std::string For(const std::string& sourcePath) const;
    // A script just written for a source: suggested for it from now on, and noted as it stands.
    void Confirm(const std::string& sourcePath, const std::string& scriptPath);
    // Whether the file at scriptPath is one this window wrote for the source and still holds what
    // it wrote (its size and time unchanged): the only script replaced without a question.
    bool WroteAsItStands(const std::string& sourcePath, const std::string& scriptPath) const;

private:
    // A script as written: for which source, and its size and time then.
    struct Written {
        std::string SourcePath;
        uintmax_t Size = 0;
        std::filesystem::file_time_type Time;
    };
    static std::optional<Written> AsItStands(const std::string& scriptPath);

    std::map<std::string, std::string> confirmed_;  // by source
    std::map<std::string, Written> written_;        // by script
};

// Whether a name typed into the save dialog can name a script: not empty and not only blanks.
bool IsScriptName(std::string_view typedName);

}  // namespace quintara::form
