// The options of quintara-convert, declared once: what --help says of each and how the parser
// takes it. The man page's option list is checked against --help when it is made.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace quintara {

struct Option {
    std::string Name;   // "--font"
    std::string Short;  // "-v", or empty
    std::string Value;  // what its value is called in --help ("NAME"); empty for an option
                        // without one
    std::string Help;   // one paragraph for --help
    // Takes the value (empty for an option without one) into the command line; false where the
    // value is not one the option takes.
    std::function<bool(const std::string& value, CommandLine& command)> Take;
};

// Every option, in the order --help lists them (the formats' own after the timing ones).
const std::vector<Option>& Options();
// The option a word names ("--font", "-v"), or none.
const Option* FindOption(std::string_view word);

}  // namespace quintara
