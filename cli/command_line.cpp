// Reading and running the quintara-convert command line (see command_line.h): its words through the
// option table, each job run and its failure caught.
#include "command_line.h"

#include <algorithm>
#include <new>
#include <sstream>

#include "batch.h"
#include "option_table.h"
#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "quintara/file_names.h"
#include "quintara/script_target.h"
#include "quintara_version.h"

namespace quintara {

constexpr const char* ProgramName = "quintara-convert";

// Reads an option ("--name", "-v", "--name VALUE" or "--name=VALUE"), moving index past its value.
static void ReadOption(const std::vector<std::string>& arguments, size_t& index,
                       CommandLine& result) {
    std::string word = arguments[index], value;
    bool hasValue = false;
    // Splits at the first "=", so a value may contain more of them: "--name=a=b" gives the value
    // "a=b". "--name=" counts as having an empty value and does not take the next word.
    if (const size_t equals = word.find('='); equals != std::string::npos) {
        value = word.substr(equals + 1);
        word.resize(equals);
        hasValue = true;
    }
    const Option* option = FindOption(word);
    if (!option) throw UsageError("unknown option " + word);
    // An empty Value in the option table marks an option that takes none.
    if (option->Value.empty() && hasValue) throw UsageError(word + " takes no value");
    if (!option->Value.empty() && !hasValue) {
        // Moves the caller's index too, so ParseCommandLine does not read the value again as a
        // file or an option. The next word is taken as it is, even when it starts with "-".
        if (++index == arguments.size()) throw UsageError(word + " needs a value");
        value = arguments[index];
    }
    // Take stores the value in result and returns false for one it does not accept.
    if (!option->Take(value, result))
        throw UsageError("invalid value for " + word + ": '" + value + "'");
}

// The files named: a source and its script, or the sources of a batch.
static void TakeFiles(const std::vector<std::string>& files, CommandLine& result) {
    // no file has an empty name
    if (std::find(files.begin(), files.end(), std::string()) != files.end())
        throw UsageError("a file name is empty");
    // A folder given with --out-dir makes every file a source; without it, a second file is the
    // script.
    if (!result.OutputFolder.empty()) {
        if (files.empty()) throw UsageError("expected at least one SOURCE with --out-dir");
        result.Requested = CommandLine::Action::ConvertBatch;
        result.Sources = files;
        return;
    }
    if (files.empty()) throw UsageError("no SOURCE given");
    if (files.size() > 2)
        throw UsageError("expected a SOURCE and at most one SCRIPT, not " +
                         std::to_string(files.size()) + " files (--out-dir converts several)");
    result.Settings.SourcePath = files[0];
    // without SCRIPT, the source's name with .stl beside it, as the window suggests
    result.Settings.ScriptPath = files.size() == 2 ? files[1] : ScriptPathFor(files[0]);
}

// Files and options may come in any order. Files are only collected here and given their meaning
// by TakeFiles at the end, because --out-dir may follow them.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // A lone "-" and an empty word are shorter than two characters and count as files;
        // TakeFiles then refuses the empty one. After "--", words starting with "-" are files as
        // well.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else {
            ReadOption(arguments, index, result);
            // a list or a text asked for ends the reading
            if (result.Requested != CommandLine::Action::Convert) return result;
        }
    }
    TakeFiles(files, result);
    return result;
}

// Which code page to ask for where characters were written as "?" that another holds.
static std::string AnotherCodePageAdvice(const ConversionReport& report) {
    // Without a page known to hold the characters, only the general advice can be given.
    if (!report.PageHoldingUnmappable)
        return "--encoding NAME writes another code page (see --list-encodings).";
    return "--encoding " + std::string(report.PageHoldingUnmappable->Name) + " holds " +
           (report.Unmappable == 1 ? "it" : "them") + " (see --list-encodings).";
}

// Runs one job for both the single conversion and RunBatch. Returns false when the job is refused
// or raises a Failure; remarks such as damage in the source or no subtitles still count as
// success. Other exceptions pass through to RunConverter.
bool ConvertAndReport(const ConversionSettings& settings, const CommandLine& command,
                      std::ostream& err) {
    const auto say = [&](const std::string& text) {
        err << ProgramName << ": " << settings.SourcePath << ": " << text << "\n";
    };
    // Checked before ConvertFile runs, so a refused job leaves the existing file untouched.
    if (!command.Force && ScriptTargetOf(settings.ScriptPath) == ScriptTarget::OtherFile) {
        err << ProgramName << ": " << NotAScriptText(settings.ScriptPath)
            << ": --force replaces it.\n";
        return false;
    }
    const std::string palette = PalettePathFor(settings.ScriptPath);
    // The palette matters only when it is to be saved; otherwise a foreign file of that name is no
    // obstacle.
    if (!command.Force && settings.SavePalette &&
        PaletteTargetOf(palette) == PaletteTarget::OtherFile) {
        err << ProgramName << ": " << NotAPaletteText(palette) << ": --force replaces it.\n";
        return false;
    }
    try {
        const ConversionReport report = ConvertFile(settings);
        if (!report.SourceDamage.empty()) say(report.SourceDamage);
        if (const std::string chosen = CodePageChoiceText(report); !chosen.empty()) say(chosen);
        // The advice is added only where another code page would help; otherwise the question
        // marks are reported alone.
        if (const std::string marks = QuestionMarksText(report); !marks.empty())
            say(AnotherCodePageHelps(report) ? marks + ": " + AnotherCodePageAdvice(report)
                                             : marks);
        if (report.EndsBeforeStart) say(EndsBeforeStartText(report));
        if (const std::string letters = FontLettersText(report); !letters.empty()) say(letters);
        if (!report.HasSubtitles()) say("no subtitles found");
        if (command.Verbose) say(ReportSummary(report));
        return true;
    } catch (const Failure& failure) {
        // Names the path the failure carries, whereas the remarks above name the source.
        err << ProgramName << ": " << failure.Path() << ": " << FailureText(failure) << "\n";
        return false;
    }
}

// What the command line asked for, run; a usage error or a failure outside a job is raised.
static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               bool errIsTerminal) {
    const CommandLine command = ParseCommandLine(arguments);
    // Each action returns from its case except Convert, which leaves the switch for the call
    // below.
    switch (command.Requested) {
        case CommandLine::Action::Help:
            out << UsageText();
            return ExitSuccess;
        case CommandLine::Action::ListEncodings:
            out << EncodingsText();
            return ExitSuccess;
        case CommandLine::Action::ListFormats:
            out << FormatsText();
            return ExitSuccess;
        case CommandLine::Action::Version:
            // QUINTARA_VERSION must be a string literal, since it is joined to the line break by
            // the compiler.
            out << ProgramName << " " QUINTARA_VERSION "\n";
            return ExitSuccess;
        case CommandLine::Action::ConvertBatch:
            return RunBatch(command, err, errIsTerminal);
        case CommandLine::Action::Convert:
            break;
    }
    return ConvertAndReport(command.Settings, command, err) ? ExitSuccess : ExitFileFailure;
}

// Turns every exception into a message and an exit code, so none leaves this function. Wrong usage
// returns ExitUsage at once; the other handlers fall through to ExitFileFailure at the end.
int RunConverter(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 bool errIsTerminal) {
    try {
        return Run(arguments, out, err, errIsTerminal);
    } catch (const UsageError& usage) {
        err << ProgramName << ": " << usage.what() << "\nTry '" << ProgramName << " --help'.\n";
        return ExitUsage;
    } catch (const Failure& failure) {
        // A failure without a path is reported without the empty name and its colon.
        err << ProgramName << ": " << (failure.Path().empty() ? "" : failure.Path() + ": ")
            << FailureText(failure) << "\n";
    } catch (const std::bad_alloc&) {
        // Must stand before the std::exception handler, which would otherwise catch std::bad_alloc
        // as well.
        err << ProgramName << ": Out of memory.\n";
    } catch (const std::exception& unexpected) {
        err << ProgramName << ": " << MessageWithFullStop(unexpected.what()) << "\n";
    } catch (...) {
        err << ProgramName << ": Unexpected failure.\n";
    }
    return ExitFileFailure;
}

}  // namespace quintara
