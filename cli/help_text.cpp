// What quintara-convert says of itself: --help made from the option table, and the lists of code
// pages and formats (see command_line.h).
#include <algorithm>
#include <string>

#include "command_line.h"
#include "option_table.h"
#include "quintara/code_pages.h"
#include "quintara/formats.h"

namespace quintara {

// "SubRip, MicroDVD, ... and WebVTT": the formats read.
static std::string FormatNames() {
    const std::vector<const FormatListing*> formats = ListedFormats();
    std::string names;
    for (size_t index = 0; index < formats.size(); ++index) {
        if (index != 0) names += index + 1 == formats.size() ? " and " : ", ";
        names += formats[index]->Name;
    }
    return names;
}

// A paragraph broken into lines of at most 78 characters at its blanks, each line after the first
// indented by `indent` blanks.
static std::string Wrapped(const std::string& paragraph, size_t indent = 0) {
    std::string text;
    size_t lineStart = 0;
    for (size_t at = 0; at < paragraph.size();) {
        size_t wordEnd = paragraph.find(' ', at);
        if (wordEnd == std::string::npos) wordEnd = paragraph.size();
        if (wordEnd - lineStart + (lineStart == 0 ? 0 : indent) > 78 && at > lineStart) {
            text.back() = '\n';
            text.append(indent, ' ');
            lineStart = at;
        }
        text.append(paragraph, at, wordEnd - at);
        if (wordEnd < paragraph.size()) text += ' ';
        at = wordEnd + 1;
    }
    return text + "\n";
}

// An option's lines in --help: "  --name VALUE" in a column of 26, then what it does (on the next
// line where the words fill the column).
static std::string OptionHelp(const std::string& words, const std::string& help) {
    constexpr size_t Column = 26;
    const std::string start = "  " + words;
    if (start.size() >= Column)
        return start + "\n" + Wrapped(std::string(Column, ' ') + help, Column);
    return Wrapped(start + std::string(Column - start.size(), ' ') + help, Column);
}

// The option's words as --help shows them: "-v, --verbose", "--font NAME".
static std::string WordsOf(const Option& option) {
    std::string words = option.Short.empty() ? option.Name : option.Short + ", " + option.Name;
    return option.Value.empty() ? words : words + " " + option.Value;
}

std::string UsageText() {
    std::string text =
        "Usage: quintara-convert [OPTIONS] SOURCE [SCRIPT]\n"
        "       quintara-convert [OPTIONS] --out-dir DIR SOURCE...\n" +
        Wrapped("Converts a subtitle source (" + FormatNames() +
                ", told by its content) into a DVDMaestro subtitle script (.stl): SCRIPT, or "
                "without it the source's name with .stl beside it; with --out-dir, every "
                "SOURCE into DIR/NAME.stl (NAME: the source's file name without its last "
                "extension; DIR is made if missing), all with the same settings. A script "
                "replaces a script; a file that is no script is replaced only with --force. "
                "Defaults are the window's starting values.") +
        "\n";
    for (const Option& option : Options())
        text += OptionHelp(WordsOf(option), option.Help);
    return text;
}

std::string EncodingsText() {
    std::string text;
    for (const CodePage& page : CodePages()) {
        text += page.Name;
        text.append(14 - page.Name.size(), ' ');
        text += std::string(page.Languages) + "\n";
    }
    return text + "\nThis machine's authoring code page: " + std::string(AuthoringCodePage().Name) +
           " (" + AuthoringCodePageOrigin() + ")\n";
}

// The formats' names in a column as wide as the longest and two blanks, then their patterns.
std::string FormatsText() {
    size_t column = 0;
    for (const FormatListing* format : ListedFormats())
        column = std::max(column, format->Name.size() + 2);
    std::string text;
    for (const FormatListing* format : ListedFormats()) {
        text += format->Name;
        text.append(column - format->Name.size(), ' ');
        text += std::string(format->Patterns) + "\n";
    }
    return text;
}

}  // namespace quintara
