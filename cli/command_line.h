// The command line of quintara-convert: options become a ConversionSettings record, and
// RunConverter runs the job, the one place where this front end catches a file failure.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "conversion_settings.h"

namespace quintara {

struct CommandLine {
    enum class Action { Convert, Help, Version, UsageError };
    Action Requested = Action::Convert;
    ConversionSettings Settings;  // the window's starting values unless an option says otherwise
    std::string Error;            // why the arguments are not usable, for UsageError
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

// Exit codes: 0 done, 1 a file failure, 2 bad usage (nothing touched).
constexpr int ExitSuccess = 0;
constexpr int ExitFileFailure = 1;
constexpr int ExitUsage = 2;

int RunConverter(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace quintara
