// The options of quintara-convert (see option_table.h).
#include "option_table.h"

#include <cstdint>
#include <map>
#include <optional>

#include "quintara/conversion_settings.h"
#include "quintara/formats.h"
#include "quintara/retiming.h"

namespace quintara {

// Turns the words of the command line into changes to a CommandLine record. Each option pairs its
// help text with a taker, a function that reads the value, stores the result and returns false
// when the value does not fit. The builder functions each make one group of options; Options()
// joins the groups once, and FindOption() indexes that joined list by long and short word. Takers
// write straight into the record they are given, so when two options set the same field, the one
// taken later stands.
static bool IsDigit(char character) {
    return character >= '0' && character <= '9';
}

// 0 to 15 for a hexadecimal digit, -1 for any other character.
static int HexDigitValue(char character) {
    if (IsDigit(character)) return character - '0';
    // Setting bit 0x20 turns 'A' to 'F' (0x41 to 0x46) into 'a' to 'f' and leaves the small
    // letters alone, so one range test serves both cases: 'F' becomes 0x66 and gives 15.
    const char lower = static_cast<char>(character | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Gives one part more than there are commas, so an empty text is one empty part and "15,,3" keeps
// its empty middle. The callers rely on this: they compare the number of parts, and the parser of
// each part refuses an empty one.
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

// Takes plain digits only, with no sign or blank. After a false return value may hold a partial
// number ("12x" leaves 12), so callers use it only after true.
static bool ParseDecimal(const std::string& text, int64_t limit, int64_t& value) {
    // Ten digits reach at most 9,999,999,999, which an int64_t holds with room to spare, so the
    // loop needs no overflow test. Leading zeros count towards the ten.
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
    // The text must fill every place, and the same test keeps the index below within Contrast.
    if (parts.size() != settings.Contrast.size()) return false;
    for (size_t index = 0; index < parts.size(); ++index) {
        int64_t value = 0;
        if (!ParseDecimal(parts[index], 15, value)) return false;
        // Each value is stored as soon as it is read: when a later part is refused, the places
        // before it already hold their new values.
        settings.Contrast[index] = static_cast<int>(value);
    }
    return true;
}

// RRGGBB as written on the web becomes 0x00BBGGRR.
static bool ParseColor(const std::string& text, ColorValue& color) {
    // Six digits of four bits fill exactly the 24 bits used below. A leading "#" makes seven
    // characters and is refused.
    if (text.size() != 6) return false;
    uint32_t rgb = 0;
    for (char character : text) {
        const int digit = HexDigitValue(character);
        if (digit < 0) return false;
        rgb = rgb * 16 + static_cast<uint32_t>(digit);
    }
    // Red moves to the lowest byte, green stays and blue moves up: "FF8000" is read as 0xFF8000
    // and stored as 0x0080FF.
    color = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return true;
}

// Follows the pattern of ParseContrast: one part for each palette place, stored in order until one
// is refused.
static bool ParseColors(const std::string& text, ConversionSettings& settings) {
    const std::vector<std::string> parts = SplitAtCommas(text);
    if (parts.size() != settings.PaletteColors.size()) return false;
    for (size_t index = 0; index < parts.size(); ++index)
        if (!ParseColor(parts[index], settings.PaletteColors[index])) return false;
    return true;
}

// The word must match a key exactly, capitals included; on false the alignment keeps its former
// value.
template <typename Alignment>
static bool ParseChoice(const std::string& text, const std::map<std::string, Alignment>& choices,
                        Alignment& alignment) {
    const auto found = choices.find(text);
    if (found == choices.end()) return false;
    alignment = found->second;
    return true;
}

using Take = std::function<bool(const std::string&, CommandLine&)>;

// An option without a value that sets what its setter sets.
static Take Sets(std::function<void(CommandLine&)> setter) {
    // The setter is captured by value, so the returned function owns its copy and can be kept in
    // the option list after this call ends.
    return [setter](const std::string&, CommandLine& command) {
        setter(command);
        return true;
    };
}

// An option without a value that asks for a list or a text instead of a job.
static Take Asks(CommandLine::Action action) {
    // Requested holds a single action, so of several such options the last one taken decides.
    return Sets([action](CommandLine& command) { command.Requested = action; });
}

// "NAME" (every source in that page), "keep", "auto" or "auto:NAME" (preferring that page).
static bool TakeEncoding(const std::string& value, CommandLine& command) {
    TextEncoding& encoding = command.Settings.Encoding;
    // The two fixed words are dealt with before the lookup, so they are not searched for as code
    // page names. The comma expression assigns first and then yields true.
    if (value == "keep") return encoding = TextEncoding::Kept(), true;
    if (value == "auto") return encoding = TextEncoding::Chosen(), true;
    // Comparing from position 0 is valid for a value shorter than five characters too, which
    // simply does not match. For "auto:windows-1252" the page looked up is "windows-1252".
    const bool preferred = value.compare(0, 5, "auto:") == 0;
    const CodePage* page = FindCodePage(preferred ? value.substr(5) : value);
    // An unknown page leaves the encoding set so far untouched.
    if (!page) return false;
    encoding = preferred ? TextEncoding::Chosen(page) : TextEncoding::Every(*page);
    return true;
}

static bool TakeSpeedChange(const std::string& value, CommandLine& command) {
    const std::optional<Retiming> speed = ReadSpeedChange(value);
    if (!speed) return false;
    // Only the two rates are replaced, not the whole Timing record, so --shift keeps its value
    // whichever of the two options comes first.
    command.Settings.Timing.TimedFor = speed->TimedFor;
    command.Settings.Timing.PlayedAt = speed->PlayedAt;
    return true;
}

static bool TakeShift(const std::string& value, CommandLine& command) {
    const std::optional<int64_t> shift = ReadShift(value);
    // This tests whether a shift was read, not whether it is zero: a shift of 0 is accepted.
    if (!shift) return false;
    command.Settings.Timing.ShiftMilliseconds = *shift;
    return true;
}

static bool TakeSize(const std::string& value, CommandLine& command) {
    int64_t size = 0;
    // ParseDecimal checks the upper bound, and the lower one is tested only once the number has
    // been read. With the range the help gives, "513" fails the first test and "0" the second.
    if (!ParseDecimal(value, LargestFontSize, size) || size < SmallestFontSize) return false;
    command.Settings.FontSize = static_cast<int>(size);
    return true;
}

// The options of the batch and of the timing.
static std::vector<Option> JobOptions() {
    // The fields of each entry follow the order of Option: name, short form, value name, help,
    // taker. An empty value name marks an option that takes no value.
    return {
        {"--out-dir", "", "DIR", "convert a batch of sources into the folder DIR",
         [](const std::string& v, CommandLine& c) {
             // An empty folder name ends the expression before the assignment, so OutputFolder is
             // left as it was.
             return !v.empty() && (c.OutputFolder = v, true);
         }},
        {"--force", "", "", "replace a file that is no subtitle script",
         Sets([](CommandLine& c) { c.Force = true; })},
        {"--ntsc", "", "", "NTSC timing, 29.97 frames per second (default PAL, 25)",
         Sets([](CommandLine& c) { c.Settings.TvSystem = TelevisionSystem::NTSC; })},
        {"--retime", "", "FROM:TO",
         "the source was timed for video at FROM frames a second that the disc plays at TO: "
         "every time is scaled by FROM/TO (23.976:25 a film on a PAL disc, 25:23.976 back; "
         "23.976, 29.97 and 59.94 are 24000/1001, 30000/1001 and 60000/1001)",
         TakeSpeedChange},
        {"--shift", "", "TIME",
         "move every time by TIME, after --retime: seconds (-1.5, +10) or h:mm:ss.mmm "
         "(+1:00:00); subtitles moved before the start are left out or cut there",
         TakeShift},
    };
}

// The options the formats declare for themselves.
static std::vector<Option> OptionsOfTheFormats() {
    // Each taker keeps the pointer it got from FormatOptions(), so those records must live as long
    // as the list, which Options() holds until the program ends.
    std::vector<Option> options;
    for (const FormatOption* format : FormatOptions())
        options.push_back({"--" + std::string(format->Name), "", std::string(format->Value),
                           std::string(format->Help),
                           [format](const std::string& v, CommandLine& c) {
                               if (!format->Accepts(v)) return false;
                               // The value stays text, filed under the format's own name for it,
                               // without the two dashes that the command line adds.
                               c.Settings.FormatOptions[std::string(format->Name)] = v;
                               return true;
                           }});
    return options;
}

// The options of the script's look: font, place, opacity and colours.
static std::vector<Option> LookOptions() {
    // The font name and both offsets are stored as given, so their takers accept any text. The
    // options without a value can only switch their setting on.
    return {
        {"--font", "", "NAME", "font name (Arial)",
         [](const std::string& v, CommandLine& c) { return c.Settings.FontName = v, true; }},
        {"--size", "", "N", "font size in points, 1 to 512 (36)", TakeSize},
        {"--bold", "", "", "bold font (regular)",
         Sets([](CommandLine& c) { c.Settings.Bold = true; })},
        {"--italic", "", "", "italic font (regular)",
         Sets([](CommandLine& c) { c.Settings.Italic = true; })},
        {"--halign", "", "left|center|right", "horizontal position (center)",
         [](const std::string& v, CommandLine& c) {
             // These words must stay in step with the value name shown in the help,
             // "left|center|right"; the same goes for --valign.
             return ParseChoice<HorizontalAlignment>(v,
                                                     {{"left", HorizontalAlignment::Left},
                                                      {"center", HorizontalAlignment::Center},
                                                      {"right", HorizontalAlignment::Right}},
                                                     c.Settings.HorzAlign);
         }},
        {"--valign", "", "top|center|bottom", "vertical position (bottom)",
         [](const std::string& v, CommandLine& c) {
             return ParseChoice<VerticalAlignment>(v,
                                                   {{"top", VerticalAlignment::Top},
                                                    {"center", VerticalAlignment::Center},
                                                    {"bottom", VerticalAlignment::Bottom}},
                                                   c.Settings.VertAlign);
         }},
        {"--xoffset", "", "TEXT", "horizontal offset, written as given (0)",
         [](const std::string& v, CommandLine& c) { return c.Settings.XOffsetText = v, true; }},
        {"--yoffset", "", "TEXT", "vertical offset, written as given (2)",
         [](const std::string& v, CommandLine& c) { return c.Settings.YOffsetText = v, true; }},
        {"--contrast", "", "A,B,C,D",
         "opacity 0-15 of outline 1, outline 2, text, background (15,0,15,0)",
         [](const std::string& v, CommandLine& c) { return ParseContrast(v, c.Settings); }},
        {"--absolute", "", "", "absolute timecodes: no tape-offset line",
         Sets([](CommandLine& c) { c.Settings.AbsoluteTimecode = true; })},
        {"--palette", "", "", "also write the palette file SCRIPT minus 3 chars + spf",
         Sets([](CommandLine& c) { c.Settings.SavePalette = true; })},
        {"--colors", "", "C1,C2,C3,C4",
         "palette colours as RRGGBB hex: outline 1, outline 2, text, background "
         "(000000,202020,FFFFFF,FF0000)",
         [](const std::string& v, CommandLine& c) { return ParseColors(v, c.Settings); }},
    };
}

// The options of the texts: their code page and their tags.
static std::vector<Option> TextOptions() {
    // --no-styles and --styles write the same field, so a later --styles undoes an earlier
    // --no-styles.
    return {
        {"--encoding", "", "NAME|keep|auto|auto:NAME",
         "NAME: write the font name and the texts in the Windows code page NAME, such as "
         "windows-1252 (see --list-encodings); keep: the bytes of every source as they stand "
         "(UTF-16 as UTF-8); auto, the default: Unicode sources in this machine's code page for "
         "non-Unicode programs, or in the one that holds their letters, 8-bit sources as their "
         "bytes stand; auto:NAME: the same, preferring the code page NAME to this machine's",
         TakeEncoding},
        {"--no-styles", "", "",
         "SubRip and frame-based texts as they stand, tags and all (by default italic, bold and "
         "underline tags become the script's codes, and alignment tags alignment changes)",
         Sets([](CommandLine& c) { c.Settings.Styles = false; })},
        {"--styles", "", "", "the default: tags become the script's codes",
         Sets([](CommandLine& c) { c.Settings.Styles = true; })},
    };
}

// The options that ask for a list or a text, and -v.
static std::vector<Option> OtherOptions() {
    using Action = CommandLine::Action;
    // The short form -v belongs to --verbose; --version has none.
    return {
        {"--list-encodings", "", "", "list the code pages and the languages they serve",
         Asks(Action::ListEncodings)},
        {"--list-formats", "", "", "list the subtitle formats read and their file names",
         Asks(Action::ListFormats)},
        {"--verbose", "-v", "",
         "after each job, say how many subtitles it wrote and what it repaired",
         Sets([](CommandLine& c) { c.Verbose = true; })},
        {"--help", "-h", "", "show this help", Asks(Action::Help)},
        {"--version", "", "", "show the version", Asks(Action::Version)},
    };
}

const std::vector<Option>& Options() {
    // Built on the first call and constant from then on. FindOption() hands out pointers into this
    // vector, so it must not grow or be reordered later.
    static const std::vector<Option> options = [] {
        std::vector<Option> all = JobOptions();
        // The groups are appended in the order written here, which is also the order of --help.
        for (auto part : {OptionsOfTheFormats(), LookOptions(), TextOptions(), OtherOptions()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }();
    return options;
}

const Option* FindOption(std::string_view word) {
    // The transparent comparison std::less<> lets find() take the string_view as it is, without
    // building a string for each lookup.
    static const std::map<std::string, const Option*, std::less<>> byWord = [] {
        std::map<std::string, const Option*, std::less<>> words;
        for (const Option& option : Options()) {
            words[option.Name] = &option;
            // Without this test every option lacking a short form would be filed under the empty
            // word, and the last of them would answer to it.
            if (!option.Short.empty()) words[option.Short] = &option;
        }
        return words;
    }();
    // Only a whole word matches: "--font" is found, "--font=Arial" is not.
    const auto found = byWord.find(word);
    return found == byWord.end() ? nullptr : found->second;
}

}  // namespace quintara
