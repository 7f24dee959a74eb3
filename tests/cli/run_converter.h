// Runs quintara-convert's command line in-process and keeps what it printed and its exit code.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"

namespace quintara::testing {

struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

inline Outcome Convert(const std::vector<std::string>& arguments, bool errIsTerminal = false) {
    std::ostringstream out, err;
    const int exitCode = RunConverter(arguments, out, err, errIsTerminal);
    return {exitCode, out.str(), err.str()};
}

}  // namespace quintara::testing
