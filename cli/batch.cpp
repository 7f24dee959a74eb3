// Batch conversion (see batch.h).
#include "batch.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <vector>

#include "quintara/paths.h"

namespace quintara {

namespace fs = std::filesystem;

// With the folder "out", "films/a.en.srt" becomes "out/a.en.stl". The extension is appended
// because replacing it would take ".en" for one and give "a.stl". Sources of the same name in
// different folders get the same script, which Collision finds.
std::string BatchScriptPath(const std::string& folder, const std::string& source) {
    return Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(source).filename().stem()) + ".stl";
}

// Where a path leads, for comparing: symbolic links and "." or ".." resolved where they exist;
// as written where even its absolute form cannot be had.
static std::string Resolved(const std::string& path) {
    std::error_code error;
    const fs::path absolute = fs::absolute(PathFromUtf8(path), error);
    if (error) return path;
    // Works for a script that does not exist yet: the part of the path that exists is resolved and
    // the rest only tidied. The path is made absolute first, so that a relative and an absolute
    // spelling of one file compare equal.
    const fs::path resolved = fs::weakly_canonical(absolute, error);
    return Utf8FromPath(error || resolved.empty() ? absolute.lexically_normal() : resolved);
}

// The first pair of sources that would write one script, or a script that would replace another
// source of the batch; empty when there is none.
static std::string Collision(const std::vector<std::string>& sources,
                             const std::vector<std::string>& scripts) {
    // From each resolved script to the index of the first source that writes it.
    std::map<std::string, size_t> writers;
    std::map<std::string, size_t> resolvedSources;
    for (size_t index = 0; index < sources.size(); ++index)
        resolvedSources.emplace(Resolved(sources[index]), index);
    for (size_t index = 0; index < scripts.size(); ++index) {
        const std::string script = Resolved(scripts[index]);
        // When the script is already there, emplace changes nothing and returns the earlier entry,
        // whose index names the other source. A source given twice is caught here too.
        const auto [earlier, isNew] = writers.emplace(script, index);
        if (!isNew)
            return sources[earlier->second] + " and " + sources[index] + " would both write " +
                   scripts[index];
        const auto source = resolvedSources.find(script);
        // A source whose script would be itself is not a collision between two sources and passes.
        // With "b.srt" and "out/b.stl" going to "out", the first would overwrite the second and is
        // reported.
        if (source != resolvedSources.end() && source->second != index)
            return sources[index] + " would write " + scripts[index] + ", which is the source " +
                   sources[source->second];
    }
    return {};
}

// Keeps one terminal line up to date: "\r" goes back to its start and "\x1b[K" erases what a
// longer name left behind. No line break is written, so Clear must come before any other output.
class ProgressLine {
public:
    ProgressLine(std::ostream& err, bool shown, size_t total)
        : err_(err), shown_(shown), total_(total) {}
    void Show(size_t done, const std::string& source) {
        if (shown_)
            err_ << "\r[" << done << "/" << total_ << "] " << source << "\x1b[K" << std::flush;
    }
    void Clear() {
        if (shown_) err_ << "\r\x1b[K" << std::flush;
    }

private:
    std::ostream& err_;
    bool shown_;
    size_t total_;
};

// Everything that refuses the whole batch comes before the first conversion, and the collision
// check before the folder is made, so a refused batch leaves nothing behind.
int RunBatch(const CommandLine& command, std::ostream& err, bool errIsTerminal) {
    std::error_code error;
    const fs::path folder = PathFromUtf8(command.OutputFolder);
    const bool exists = fs::exists(folder, error);
    if (exists && !fs::is_directory(folder, error)) {
        err << "quintara-convert: " << command.OutputFolder << ": not a folder\n";
        return ExitUsage;
    }
    // Runs parallel to command.Sources: the same index belongs to a source and its script.
    std::vector<std::string> scripts;
    for (const std::string& source : command.Sources)
        scripts.push_back(BatchScriptPath(command.OutputFolder, source));
    if (const std::string collision = Collision(command.Sources, scripts); !collision.empty()) {
        err << "quintara-convert: " << collision << "; nothing was converted\n";
        return ExitUsage;
    }
    // a missing folder is made, in a folder that exists
    if (!exists && !fs::create_directory(folder, error)) {
        err << "quintara-convert: " << command.OutputFolder
            << ": no such folder, and it cannot be made here (its parent folder must exist)\n";
        return ExitFileFailure;
    }

    ProgressLine progress(err, errIsTerminal && command.Sources.size() >= ProgressFromSources,
                          command.Sources.size());
    size_t failed = 0;
    for (size_t index = 0; index < command.Sources.size(); ++index) {
        progress.Show(index + 1, command.Sources[index]);
        ConversionSettings settings = command.Settings;
        settings.SourcePath = command.Sources[index];
        settings.ScriptPath = scripts[index];
        // Messages are collected first so that the progress line can be cleared before they
        // appear; a conversion with nothing to say leaves the line in place.
        std::ostringstream said;
        if (!ConvertAndReport(settings, command, said)) ++failed;
        if (!said.str().empty()) {
            progress.Clear();
            err << said.str();
        }
    }
    progress.Clear();
    err << "quintara-convert: " << command.Sources.size() - failed << " converted, " << failed
        << " failed\n";
    // One failed source is enough for the failure code, even when the others were converted.
    return failed ? ExitFileFailure : ExitSuccess;
}

}  // namespace quintara
