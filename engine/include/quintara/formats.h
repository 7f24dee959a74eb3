// The subtitle formats the engine reads, as the front ends list them: the open dialogs' type
// lists, --list-formats, --help and the manual page. Each format also declares the options it
// alone takes (a SAMI source's class, a frame-based source's rate), which reach the command line
// from here and the job through ConversionSettings::FormatOptions. Texts are UTF-8 (ASCII).
#pragma once

#include <string_view>
#include <vector>

namespace quintara {

// An option only one format takes: --NAME VALUE on the command line.
struct FormatOption {
    std::string_view Name;   // "sami-class"
    std::string_view Value;  // what the value is called in --help: "NAME"
    std::string_view Help;   // what it does, one paragraph for --help
    // Whether text is a value the option takes.
    bool (*Accepts)(std::string_view text);
};

// A format as people see it listed.
struct FormatListing {
    std::string_view Name;      // "WebVTT"
    std::string_view Patterns;  // "*.vtt", several separated by ";"
    std::vector<FormatOption> Options;
};

// The formats read, for lists people read: the two usual ones (SubRip, MicroDVD) first.
std::vector<const FormatListing*> ListedFormats();

// The file patterns of every format read, each once, in the order of ListedFormats.
std::vector<std::string_view> EveryPattern();

// The options the formats declare, in the order the engine tries the formats.
std::vector<const FormatOption*> FormatOptions();

}  // namespace quintara
