// ASS and SSA scripts: in the [Events] section, the "Format:" line names the fields, and each
// "Dialogue:" line gives its Start and End (h:mm:ss.cc), its Style and its Text, everything after
// the field before it, commas included; "Comment:" lines are no subtitles. A style of the
// [V4+ Styles] or [V4 Styles] section gives its events' bold, italic, underline and place, which
// their inline tags override. "\n" is a line break in an SSA v4 script (ScriptType v4.00, or a
// [V4 Styles] section) and where [Script Info]'s WrapStyle is 2; elsewhere a blank. Events are
// handed out as the script lists them, one at a time: scripts list them in any order, and the job
// takes them into time order as it does any source's.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "read/markup.h"
#include "read/subtitle_format.h"
#include "text/characters.h"
#include "text/text_lines.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

// The text after "Keyword:" at the line's start, or nothing.
std::optional<std::string_view> After(std::string_view line, std::string_view keyword) {
    if (line.size() <= keyword.size() || !StartsWithLetters(line, keyword) ||
        line[keyword.size()] != ':')
        return std::nullopt;
    return line.substr(keyword.size() + 1);
}

// What a style gives the events that name it.
struct AssStyle {
    StyleSet Styles = 0;
    KeypadAlignment Alignment = 0;
};

// The fields a "Format:" line names, by their names in lower case; where a field stands.
class Fields {
public:
    explicit Fields(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names)
            names_.emplace_back(name);
    }
    void Read(std::string_view format) {
        names_.clear();
        for (size_t at = 0; at <= format.size();) {
            size_t comma = format.find(',', at);
            if (comma == std::string_view::npos) comma = format.size();
            names_.push_back(LowerCase(TrimBlanks(format.substr(at, comma - at))));
            at = comma + 1;
        }
    }
    size_t Count() const { return names_.size(); }
    // The place of the field, or Count() where there is none.
    size_t Of(std::string_view name) const {
        for (size_t index = 0; index < names_.size(); ++index)
            if (names_[index] == name) return index;
        return names_.size();
    }

private:
    std::vector<std::string> names_;
};

// The values of a line of fields: as many as the format names, the last one taking the rest of
// the line, commas included; none where the line has too few.
void ValuesOf(std::string_view line, size_t count, std::vector<std::string_view>& values) {
    values.clear();
    size_t at = 0;
    for (size_t field = 0; field + 1 < count; ++field) {
        const size_t comma = line.find(',', at);
        if (comma == std::string_view::npos) return values.clear();
        values.push_back(TrimBlanks(line.substr(at, comma - at)));
        at = comma + 1;
    }
    values.push_back(line.substr(at));
}

// A style's name as events give it: SSA writes "*Default" for "Default".
std::string_view StyleName(std::string_view name) {
    name = TrimBlanks(name);
    if (!name.empty() && name[0] == '*') name.remove_prefix(1);
    return name;
}

// A style's flag: -1 (or 1) is on.
bool IsOn(std::string_view flag) {
    flag = TrimBlanks(flag);
    return flag == "-1" || flag == "1";
}

// An event's text: "\N" ends a line, as "\n" does where the script's WrapStyle is 2 (elsewhere,
// softBreaksWrap, it is a blank), "\h" is a blank; every block "{...}" is removed, override blocks
// read (a drawing, from {\p1} to {\p0}, removed with its commands).
void AppendAssText(std::string_view text, FormattedText& out, bool softBreaksWrap) {
    int drawing = 0;  // from {\p1} to {\p0} the text is drawing commands
    BorrowedMarkup markup(text);
    size_t piece = 0;
    for (size_t at = 0; at < text.size();) {
        const char character = text[at];
        if (character != '{' && character != '\\' && character != '<') {
            ++at;
            continue;
        }
        if (drawing == 0) out.AppendPiece(text, piece, at);
        piece = at;
        if (character == '{') {
            const size_t close = markup.NextClose(at);
            if (close != std::string_view::npos) {
                // a block without a backslash is a comment
                markup.ReadOverrideBlock(at, out, &drawing);
                at = piece = close + 1;
                continue;
            }
        } else if (character == '\\' && at + 1 < text.size()) {
            const char escaped = text[at + 1];
            if (escaped == 'N' || escaped == 'n' || escaped == 'h') {
                if (drawing == 0)
                    out.Append(escaped == 'N' || (escaped == 'n' && !softBreaksWrap) ? '|' : ' ');
                at = piece = at + 2;
                continue;
            }
        } else if (const size_t length = drawing == 0 ? markup.Read(at, out) : 0) {
            at = piece = at + length;
            continue;
        }
        ++at;
    }
    if (drawing == 0) out.AppendPiece(text, piece, text.size());
}

class AssReader : public SingleEntryReader {
public:
    AssReader(LineReader& lines, const ReadOptions& options) : lines_(lines), time_(options.Time) {}

    // The next Dialogue event, as the script lists it (the job takes them into time order).
    bool ReadEntry(SubtitleEntry& entry) override {
        while (!lines_.AtEnd()) {
            const std::string_view line = TrimBlanks(lines_.ReadLine());
            if (!line.empty() && line[0] == '[') {
                EnterSection(line);
            } else if (section_ != Section::Events) {
                ReadSectionLine(line);
            } else if (const auto format = After(line, "Format")) {
                eventFields_.Read(*format);
            } else if (const auto dialogue = After(line, "Dialogue")) {
                if (ReadDialogue(*dialogue, entry)) return true;
            }
        }
        return false;
    }

private:
    enum class Section { Other, ScriptInfo, Styles, LegacyStyles, Events };

    void EnterSection(std::string_view heading) {
        section_ = SameLetters(heading, "[Script Info]")  ? Section::ScriptInfo
                   : SameLetters(heading, "[V4+ Styles]") ? Section::Styles
                   : SameLetters(heading, "[V4 Styles]")  ? Section::LegacyStyles
                   : SameLetters(heading, "[Events]")     ? Section::Events
                                                          : Section::Other;
        if (section_ == Section::LegacyStyles) ssa_ = true;
    }

    // A line of the script's information or of its styles.
    void ReadSectionLine(std::string_view line) {
        switch (section_) {
            case Section::ScriptInfo:
                if (const auto wrap = After(line, "WrapStyle"))
                    wrapStyleTwo_ = TrimBlanks(*wrap) == "2";
                if (const auto type = After(line, "ScriptType"))
                    ssa_ = SameLetters(TrimBlanks(*type), "v4.00");
                break;
            case Section::Styles:
            case Section::LegacyStyles:
                if (const auto format = After(line, "Format"))
                    styleFields_.Read(*format);
                else if (const auto style = After(line, "Style"))
                    ReadStyle(*style, section_ == Section::LegacyStyles);
                break;
            case Section::Events:
            case Section::Other:
                break;
        }
    }

    void ReadStyle(std::string_view line, bool legacy) {
        std::vector<std::string_view>& values = values_;
        ValuesOf(line, styleFields_.Count(), values);
        const auto value = [&](std::string_view name) {
            const size_t field = styleFields_.Of(name);
            return field < values.size() ? values[field] : std::string_view();
        };
        if (values.empty()) return;
        AssStyle style;
        if (IsOn(value("bold"))) style.Styles |= Bold;
        if (IsOn(value("italic"))) style.Styles |= Italic;
        if (IsOn(value("underline"))) style.Styles |= Underline;
        style.Alignment = KeypadPlace(TrimBlanks(value("alignment")), !legacy);
        styles_[std::string(StyleName(value("name")))] = style;
    }

    // An event's times and text into entry; false for a line that gives none.
    bool ReadDialogue(std::string_view line, SubtitleEntry& entry) {
        std::vector<std::string_view>& values = values_;
        ValuesOf(line, eventFields_.Count(), values);
        if (values.empty()) return false;  // too few fields: no event
        const size_t start = eventFields_.Of("start"), end = eventFields_.Of("end");
        if (start >= values.size() || end >= values.size() ||
            !ReadTime(values[start], entry.Start) || !ReadTime(values[end], entry.End))
            return false;
        const size_t styleField = eventFields_.Of("style");
        const auto found = styleField < values.size() ? styles_.find(StyleName(values[styleField]))
                                                      : styles_.end();
        const AssStyle style = found != styles_.end() ? found->second : AssStyle();
        text_.Clear(style.Styles);
        AppendAssText(values.back(), text_, !wrapStyleTwo_ && !ssa_);
        text_.SetDefaultAlignment(style.Alignment);
        TakeText(text_, entry);
        return true;
    }

    bool ReadTime(std::string_view value, int32_t& frames) const {
        size_t at = 0;
        const std::optional<ClockTime> time = ReadClockTime(value, at);
        if (!time) return false;
        frames = time_.FramesOf(*time);
        return true;
    }

    LineReader& lines_;
    Timeline time_;
    Section section_ = Section::ScriptInfo;  // where a script leaves out its heading
    FormattedText text_;
    bool wrapStyleTwo_ = false;
    bool ssa_ = false;  // an SSA v4 script, where "\n" breaks the line
    // the usual fields where a section names none
    Fields styleFields_{
        "name",       "fontname", "fontsize", "primarycolour", "secondarycolour", "outlinecolour",
        "backcolour", "bold",     "italic",   "underline",     "strikeout",       "scalex",
        "scaley",     "spacing",  "angle",    "borderstyle",   "outline",         "shadow",
        "alignment",  "marginl",  "marginr",  "marginv",       "encoding"};
    Fields eventFields_{"layer",   "start",   "end",     "style",  "name",
                        "marginl", "marginr", "marginv", "effect", "text"};
    std::map<std::string, AssStyle, std::less<>> styles_;
    std::vector<std::string_view> values_;  // of the line being read
};

// A line of the [Script Info] section without its heading: a note (";" or "!:") or a key and its
// value ("Title: Movie", "YCbCr Matrix: TV.709"); or the heading of an editor's own section
// ("[Aegisub Project Garbage]").
bool IsScriptInfoLine(std::string_view line) {
    if (line[0] == ';' || line.substr(0, 2) == "!:") return true;
    if (line[0] == '[' && line.size() > 2 && IsLetter(line[1]) && line.back() == ']')
        return std::all_of(line.begin() + 1, line.end() - 1, [](char character) {
            return IsLetter(character) || IsDigit(character) || character == ' ' ||
                   character == '+';
        });
    if (!IsLetter(line[0])) return false;
    for (const char character : line) {
        if (character == ':') return true;
        if (!IsLetter(character) && !IsDigit(character) && character != ' ' && character != '_')
            return false;
    }
    return false;
}

// A script is told by its sections: the first line that is not blank is one of their headings, or
// the [Script Info] section's lines stand without their heading (as an editor's notes and keys
// open some scripts) until one of them comes.
bool IsAss(std::string_view start) {
    TextLines lines(start);
    std::string_view line;
    while (lines.Next(line)) {
        line = TrimBlanks(line);
        if (line.empty()) continue;
        for (std::string_view heading :
             {"[Script Info]", "[V4+ Styles]", "[V4 Styles]", "[Events]"})
            if (SameLetters(line, heading)) return true;
        if (!IsScriptInfoLine(line)) return false;
    }
    return false;
}

bool IsDialogueLine(std::string_view line) {
    return After(line, "Dialogue").has_value();
}

}  // namespace

extern const SubtitleFormat AssFormat{
    {"ASS/SSA", "*.ass;*.ssa", {}}, /*NamedInReport=*/true, /*Unicode=*/false, IsAss,
    MakeReader<AssReader>,          /*Refusal=*/nullptr,    IsDialogueLine,
};

}  // namespace quintara
