// Parsing and running the quintara-convert command line (see command_line.h).
#include "command_line.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <new>
#include <optional>
#include <sstream>

#include "batch.h"
#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "quintara/file_names.h"
#include "quintara/formats.h"
#include "quintara/retiming.h"
#include "quintara/script_target.h"
#include "quintara_version.h"

namespace quintara {

constexpr const char* ProgramName = "quintara-convert";

static bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// 0 to 15 for a hexadecimal digit, -1 for any other character.
static int HexDigitValue(char character) {
    if (IsDigit(character)) return character - '0';
    const char lower = static_cast<char>(character | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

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

// An option's lines in --help: "  --name VALUE" in a column of 26, then what it does.
static std::string OptionHelp(const std::string& option, const std::string& help) {
    constexpr size_t Column = 26;
    std::string start = "  " + option;
    start.append(start.size() < Column ? Column - start.size() : 1, ' ');
    return Wrapped(start + help, Column);
}

// The options formats declare for themselves.
static std::string FormatOptionsHelp() {
    std::string text;
    for (const FormatOption* option : FormatOptions())
        text += OptionHelp("--" + std::string(option->Name) + " " + std::string(option->Value),
                           std::string(option->Help));
    return text;
}

std::string UsageText() {
    return "Usage: quintara-convert [OPTIONS] SOURCE [SCRIPT]\n"
           "       quintara-convert [OPTIONS] --out-dir DIR SOURCE...\n" +
           Wrapped("Converts a subtitle source (" + FormatNames() +
                   ", told by its content) into a DVDMaestro subtitle script (.stl): SCRIPT, or "
                   "without it the source's name with .stl beside it; with --out-dir, every "
                   "SOURCE into DIR/NAME.stl (NAME: the source's file name without its last "
                   "extension; DIR is made if missing), all with the same settings. A script "
                   "replaces a script; a file that is no script is replaced only with --force. "
                   "Defaults are the window's starting values.") +
           "\n"
           "  --out-dir DIR           convert a batch of sources into the folder DIR\n"
           "  --force                 replace a file that is no subtitle script\n"
           "  --ntsc                  NTSC timing, 29.97 frames per second (default PAL, 25)\n"
           "  --retime FROM:TO        the source was timed for video at FROM frames a second\n"
           "                          that the disc plays at TO: every time is scaled by\n"
           "                          FROM/TO (23.976:25 a film on a PAL disc, 25:23.976\n"
           "                          back; 23.976, 29.97 and 59.94 are 24000/1001,\n"
           "                          30000/1001 and 60000/1001)\n"
           "  --shift TIME            move every time by TIME, after --retime: seconds\n"
           "                          (-1.5, +10) or h:mm:ss.mmm (+1:00:00); subtitles moved\n"
           "                          before the start are left out or cut there\n" +
           FormatOptionsHelp() +
           "  --font NAME             font name (Arial)\n"
           "  --size N                font size in points, 1 to 512 (36)\n"
           "  --bold, --italic        font style (regular)\n"
           "  --halign left|center|right    horizontal position (center)\n"
           "  --valign top|center|bottom    vertical position (bottom)\n"
           "  --xoffset TEXT          horizontal offset, written as given (0)\n"
           "  --yoffset TEXT          vertical offset, written as given (2)\n"
           "  --contrast A,B,C,D      opacity 0-15 of outline 1, outline 2, text,\n"
           "                          background (15,0,15,0)\n"
           "  --absolute              absolute timecodes: no tape-offset line\n"
           "  --palette               also write the palette file SCRIPT minus 3 chars + spf\n"
           "  --colors C1,C2,C3,C4    palette colours as RRGGBB hex: outline 1, outline 2,\n"
           "                          text, background (000000,202020,FFFFFF,FF0000)\n"
           "  --encoding NAME         write the font name and the texts in the Windows code\n"
           "                          page NAME, such as windows-1252; see --list-encodings\n"
           "                          (default: Unicode sources in this machine's code page\n"
           "                          for non-Unicode programs, or in the one that holds\n"
           "                          their letters; 8-bit sources as their bytes stand)\n"
           "  --encoding keep         the bytes of every source as they stand (UTF-16 as\n"
           "                          UTF-8)\n"
           "  --encoding auto         the default\n"
           "  --no-styles             SubRip and frame-based texts as they stand, tags and\n"
           "                          all (by default italic, bold and underline tags become\n"
           "                          the script's codes, and alignment tags alignment\n"
           "                          changes; --styles says so too)\n"
           "  --list-encodings        list the code pages and the languages they serve\n"
           "  --list-formats          list the subtitle formats read and their file names\n"
           "  -v, --verbose           after each job, say how many subtitles it wrote and\n"
           "                          what it repaired\n"
           "  -h, --help              show this help\n"
           "  --version               show the version\n";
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

static std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts(1);
    for (char character : text) {
        if (character == ',')
            parts.emplace_back();
        else
            parts.back() += character;
    }
    return parts;
}

static bool ParseDecimal(const std::string& text, int64_t limit, int64_t& value) {
    if (text.empty() || text.size() > 10) return false;
    value = 0;
    for (char character : text) {
        if (!IsDigit(character)) return false;
        value = value * 10 + (character - '0');
    }
    return value <= limit;
}

static bool ParseContrast(const std::string& text, ConversionSettings& settings) {
    const std::vector<std::string> parts = SplitAtCommas(text);
    if (parts.size() != settings.Contrast.size()) return false;
    for (size_t index = 0; index < parts.size(); ++index) {
        int64_t value = 0;
        if (!ParseDecimal(parts[index], 15, value)) return false;
        settings.Contrast[index] = static_cast<int>(value);
    }
    return true;
}

// RRGGBB as written on the web becomes 0x00BBGGRR.
static bool ParseColor(const std::string& text, ColorValue& color) {
    if (text.size() != 6) return false;
    uint32_t rgb = 0;
    for (char character : text) {
        const int digit = HexDigitValue(character);
        if (digit < 0) return false;
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return true;
}

static bool ParseColors(const std::string& text, ConversionSettings& settings) {
    const std::vector<std::string> parts = SplitAtCommas(text);
    if (parts.size() != settings.PaletteColors.size()) return false;
    for (size_t index = 0; index < parts.size(); ++index)
        if (!ParseColor(parts[index], settings.PaletteColors[index])) return false;
    return true;
}

template <typename Alignment>
static bool ParseChoice(const std::string& text, const std::map<std::string, Alignment>& choices,
                        Alignment& alignment) {
    const auto found = choices.find(text);
    if (found == choices.end()) return false;
    alignment = found->second;
    return true;
}

// An option with a value: reads it into the command line, false when it is not usable.
using ValueOption = std::function<bool(const std::string&, CommandLine&)>;

// The options of the script's look: font, place, opacity and colours.
static std::map<std::string, ValueOption> LookOptions() {
    return {
        {"--font",
         [](const std::string& v, CommandLine& c) { return c.Settings.FontName = v, true; }},
        {"--size",
         [](const std::string& v, CommandLine& c) {
             int64_t size = 0;
             if (!ParseDecimal(v, LargestFontSize, size) || size < SmallestFontSize) return false;
             c.Settings.FontSize = static_cast<int>(size);
             return true;
         }},
        {"--halign",
         [](const std::string& v, CommandLine& c) {
             return ParseChoice<HorizontalAlignment>(v,
                                                     {{"left", HorizontalAlignment::Left},
                                                      {"center", HorizontalAlignment::Center},
                                                      {"right", HorizontalAlignment::Right}},
                                                     c.Settings.HorzAlign);
         }},
        {"--valign",
         [](const std::string& v, CommandLine& c) {
             return ParseChoice<VerticalAlignment>(v,
                                                   {{"top", VerticalAlignment::Top},
                                                    {"center", VerticalAlignment::Center},
                                                    {"bottom", VerticalAlignment::Bottom}},
                                                   c.Settings.VertAlign);
         }},
        {"--xoffset",
         [](const std::string& v, CommandLine& c) { return c.Settings.XOffsetText = v, true; }},
        {"--yoffset",
         [](const std::string& v, CommandLine& c) { return c.Settings.YOffsetText = v, true; }},
        {"--contrast",
         [](const std::string& v, CommandLine& c) { return ParseContrast(v, c.Settings); }},
        {"--colors",
         [](const std::string& v, CommandLine& c) { return ParseColors(v, c.Settings); }},
    };
}

// The options of every job, and those the formats declare for themselves.
static std::map<std::string, ValueOption> MakeValueOptions() {
    std::map<std::string, ValueOption> options = LookOptions();
    options.insert({
        {"--encoding",
         [](const std::string& v, CommandLine& c) {
             if (v == "keep" || v == "auto") {
                 c.Settings.Encoding = v == "keep" ? EncodingRule::Keep : EncodingRule::Auto;
                 c.Settings.ScriptCodePage = nullptr;
                 return true;
             }
             c.Settings.Encoding = EncodingRule::Every;
             c.Settings.ScriptCodePage = FindCodePage(v);
             return c.Settings.ScriptCodePage != nullptr;
         }},
        {"--retime",
         [](const std::string& v, CommandLine& c) {
             const std::optional<Retiming> speed = ReadSpeedChange(v);
             if (!speed) return false;
             c.Settings.Timing.TimedFor = speed->TimedFor;
             c.Settings.Timing.PlayedAt = speed->PlayedAt;
             return true;
         }},
        {"--shift",
         [](const std::string& v, CommandLine& c) {
             const std::optional<int64_t> shift = ReadShift(v);
             if (!shift) return false;
             c.Settings.Timing.ShiftMilliseconds = *shift;
             return true;
         }},
        {"--out-dir", [](const std::string& v,
                         CommandLine& c) { return !v.empty() && (c.OutputFolder = v, true); }},
    });
    for (const FormatOption* option : FormatOptions()) {
        options.emplace("--" + std::string(option->Name),
                        [option](const std::string& v, CommandLine& c) {
                            if (!option->Accepts(v)) return false;
                            c.Settings.FormatOptions[std::string(option->Name)] = v;
                            return true;
                        });
    }
    return options;
}

static const std::map<std::string, ValueOption>& ValueOptions() {
    static const std::map<std::string, ValueOption> options = MakeValueOptions();
    return options;
}

// The options without a value; those that ask for a list or a text end the reading.
using FlagOption = std::function<void(CommandLine&)>;

static const std::map<std::string, FlagOption>& FlagOptions() {
    using Action = CommandLine::Action;
    const auto asks = [](Action action) {
        return [action](CommandLine& c) { c.Requested = action; };
    };
    static const std::map<std::string, FlagOption> flags = {
        {"-h", asks(Action::Help)},
        {"--help", asks(Action::Help)},
        {"--list-encodings", asks(Action::ListEncodings)},
        {"--list-formats", asks(Action::ListFormats)},
        {"--version", asks(Action::Version)},
        {"-v", [](CommandLine& c) { c.Verbose = true; }},
        {"--verbose", [](CommandLine& c) { c.Verbose = true; }},
        {"--force", [](CommandLine& c) { c.Force = true; }},
        {"--ntsc", [](CommandLine& c) { c.Settings.TvSystem = TelevisionSystem::NTSC; }},
        {"--bold", [](CommandLine& c) { c.Settings.Bold = true; }},
        {"--italic", [](CommandLine& c) { c.Settings.Italic = true; }},
        {"--absolute", [](CommandLine& c) { c.Settings.AbsoluteTimecode = true; }},
        {"--palette", [](CommandLine& c) { c.Settings.SavePalette = true; }},
        {"--styles", [](CommandLine& c) { c.Settings.Styles = true; }},
        {"--no-styles", [](CommandLine& c) { c.Settings.Styles = false; }},
    };
    return flags;
}

// Reads an option with a value ("--name VALUE" or "--name=VALUE"), moving index past its value.
static void ReadValueOption(std::string argument, const std::vector<std::string>& arguments,
                            size_t& index, CommandLine& result) {
    std::string value;
    bool hasValue = false;
    if (const size_t equals = argument.find('='); equals != std::string::npos) {
        value = argument.substr(equals + 1);
        argument.resize(equals);
        hasValue = true;
    }
    const auto option = ValueOptions().find(argument);
    if (option == ValueOptions().end()) throw UsageError("unknown option " + argument);
    if (!hasValue) {
        if (++index == arguments.size()) throw UsageError(argument + " needs a value");
        value = arguments[index];
    }
    if (!option->second(value, result))
        throw UsageError("invalid value for " + argument + ": '" + value + "'");
}

// The files named: a source and its script, or the sources of a batch.
static void TakeFiles(const std::vector<std::string>& files, CommandLine& result) {
    // no file has an empty name
    if (std::find(files.begin(), files.end(), std::string()) != files.end())
        throw UsageError("a file name is empty");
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

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            files.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (const auto flag = FlagOptions().find(argument); flag != FlagOptions().end()) {
            flag->second(result);
            if (result.Requested != CommandLine::Action::Convert) return result;
        } else {
            ReadValueOption(argument, arguments, index, result);
        }
    }
    TakeFiles(files, result);
    return result;
}

// Which code page to ask for where characters were written as "?" that another holds.
static std::string AnotherCodePageAdvice(const ConversionReport& report) {
    if (!report.PageHoldingUnmappable)
        return "--encoding NAME writes another code page (see --list-encodings).";
    return "--encoding " + std::string(report.PageHoldingUnmappable->Name) + " holds " +
           (report.Unmappable == 1 ? "it" : "them") + " (see --list-encodings).";
}

bool ConvertAndReport(const ConversionSettings& settings, const CommandLine& command,
                      std::ostream& err) {
    const auto say = [&](const std::string& text) {
        err << ProgramName << ": " << settings.SourcePath << ": " << text << "\n";
    };
    if (!command.Force && ScriptTargetOf(settings.ScriptPath) == ScriptTarget::OtherFile) {
        err << ProgramName << ": " << NotAScriptText(settings.ScriptPath)
            << ": --force replaces it.\n";
        return false;
    }
    const std::string palette = PalettePathFor(settings.ScriptPath);
    if (!command.Force && settings.SavePalette &&
        PaletteTargetOf(palette) == PaletteTarget::OtherFile) {
        err << ProgramName << ": " << NotAPaletteText(palette) << ": --force replaces it.\n";
        return false;
    }
    try {
        const ConversionReport report = ConvertFile(settings);
        if (!report.SourceDamage.empty()) say(report.SourceDamage);
        if (const std::string chosen = CodePageChoiceText(report); !chosen.empty()) say(chosen);
        if (const std::string marks = QuestionMarksText(report); !marks.empty())
            say(AnotherCodePageHelps(report) ? marks + ": " + AnotherCodePageAdvice(report)
                                             : marks);
        if (report.EndsBeforeStart) say(EndsBeforeStartText(report));
        if (const std::string letters = FontLettersText(report); !letters.empty()) say(letters);
        if (!report.HasSubtitles()) say("no subtitles found");
        if (command.Verbose) say(ReportSummary(report));
        return true;
    } catch (const Failure& failure) {
        err << ProgramName << ": " << failure.Path() << ": " << FailureText(failure) << "\n";
        return false;
    }
}

// What the command line asked for, run; a usage error or a failure outside a job is raised.
static int Run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
               bool errIsTerminal) {
    const CommandLine command = ParseCommandLine(arguments);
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
            out << ProgramName << " " QUINTARA_VERSION "\n";
            return ExitSuccess;
        case CommandLine::Action::ConvertBatch:
            return RunBatch(command, err, errIsTerminal);
        case CommandLine::Action::Convert:
            break;
    }
    return ConvertAndReport(command.Settings, command, err) ? ExitSuccess : ExitFileFailure;
}

int RunConverter(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
                 bool errIsTerminal) {
    try {
        return Run(arguments, out, err, errIsTerminal);
    } catch (const UsageError& usage) {
        err << ProgramName << ": " << usage.what() << "\nTry '" << ProgramName << " --help'.\n";
        return ExitUsage;
    } catch (const Failure& failure) {
        err << ProgramName << ": " << (failure.Path().empty() ? "" : failure.Path() + ": ")
            << FailureText(failure) << "\n";
    } catch (const std::bad_alloc&) {
        err << ProgramName << ": Out of memory.\n";
    } catch (const std::exception& unexpected) {
        err << ProgramName << ": " << MessageWithFullStop(unexpected.what()) << "\n";
    } catch (...) {
        err << ProgramName << ": Unexpected failure.\n";
    }
    return ExitFileFailure;
}

}  // namespace quintara
