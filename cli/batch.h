// Batch conversion: every source of one command line into OUT_DIR/NAME.stl with the same settings.
// Sources that would share a script are refused before anything is written; a failing source
// does not stop the others.
#pragma once

#include <ostream>
#include <string>

#include "command_line.h"

namespace quintara {

// OUT_DIR/NAME.stl, NAME being the source's file name without its last extension.
std::string BatchScriptPath(const std::string& folder, const std::string& source);

// A batch this long or longer shows a progress line on a terminal.
constexpr size_t ProgressFromSources = 6;

int RunBatch(const CommandLine& command, std::ostream& err, bool errIsTerminal);

}  // namespace quintara
