// The command line of quintara-convert: options become a ConversionSettings record, and
// RunConverter runs the job, the one place where this front end catches a file failure.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "quintara/conversion_report.h"
#include "quintara/conversion_settings.h"

namespace quintara {

struct CommandLine {
    enum class Action {
        Convert,
        ConvertBatch,
        Help,
        Version,
        ListEncodings,
        ListFormats,
    };
    Action Requested = Action::Convert;
    ConversionSettings Settings;  // the window's starting values unless an option says otherwise
    std::string OutputFolder;     // --out-dir: every source goes to OutputFolder/NAME.stl
    std::vector<std::string> Sources;
    bool Verbose = false;  // -v: one line on what each job did
    bool Force = false;    // --force: a script may replace a file that is no script
};

// The command line's words as what they ask for; words that are off raise UsageError.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
// The code pages of --encoding, one a line with the languages each serves.
std::string EncodingsText();
// The formats read, one a line with their file patterns.
std::string FormatsText();

// Exit codes: 0 done, 1 a file failure, 2 bad usage (nothing touched).
constexpr int ExitSuccess = 0;
constexpr int ExitFileFailure = 1;
constexpr int ExitUsage = 2;

// Runs the command line and returns its exit code: every failure, usage errors included, ends as a
// message on err, never as an exception. A progress line is shown for larger batches when err is
// a terminal. Arguments and messages are UTF-8.
int RunConverter(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 bool errIsTerminal = false);

// Runs one job and reports its failure as one line on err, the one place where this front end
// catches a job's failure; with -v, a finished job also tells what it did. A script that would
// replace a file that is no script is refused unless --force was given. Returns whether the job
// succeeded.
bool ConvertAndReport(const ConversionSettings& settings, const CommandLine& command,
                      std::ostream& err);

}  // namespace quintara
