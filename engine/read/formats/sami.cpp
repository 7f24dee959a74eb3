// SAMI (.smi): HTML-like, read as tag soup in one pass. Each <SYNC Start=ms> starts a subtitle that
// lasts until the next SYNC of its language; a SYNC whose text is only &nbsp; or blank ends the one
// before. A SYNC holds paragraphs <P Class=KRCC> of one or more language classes: the first class
// with text is read (or the one ReadOptions names), and the classes are said in the report. What
// stands before the first SYNC (the head, its styles) is no subtitle. Memory stays flat.
#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "read/markup.h"
#include "read/subtitle_format.h"
#include "scan/text_run.h"
#include "text/characters.h"
#include "text/utf8.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

// The option that names the class to read.
constexpr std::string_view ClassOption = "sami-class";

constexpr int64_t LastDurationMilliseconds = 5000;  // a last subtitle no SYNC ends

// A tag spread over lines is given up (and removed) past this length.
constexpr size_t LongestTag = 4096;

// A character of an attribute's name.
bool InName(char character) {
    return IsLetter(character) || IsDigit(character) || character == '-' || character == '_' ||
           character == ':';
}

// The value of an attribute of a tag ("SYNC Start=1000", "P class='KRCC'"): with or without
// quotes, any case; empty where there is none.
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
    for (size_t equals = tag.find('='); equals != std::string_view::npos;
         equals = tag.find('=', equals)) {
        size_t nameEnd = equals;
        while (nameEnd > 0 && IsWhiteSpace(tag[nameEnd - 1]))
            --nameEnd;
        size_t nameStart = nameEnd;
        while (nameStart > 0 && InName(tag[nameStart - 1]))
            --nameStart;
        // the value: quoted, or up to a blank
        size_t position = equals + 1;
        while (position < tag.size() && IsWhiteSpace(tag[position]))
            ++position;
        size_t valueStart = position, valueEnd = position;
        if (position < tag.size() && (tag[position] == '"' || tag[position] == '\'')) {
            valueStart = position + 1;
            valueEnd = std::min(tag.find(tag[position], valueStart), tag.size());
            equals = std::min(valueEnd + 1, tag.size());
        } else {
            while (valueEnd < tag.size() && !IsWhiteSpace(tag[valueEnd]))
                ++valueEnd;
            equals = valueEnd;
        }
        if (SameLetters(tag.substr(nameStart, nameEnd - nameStart), name))
            return tag.substr(valueStart, valueEnd - valueStart);
    }
    return {};
}

// A SYNC's Start: its digits; a time before the start is 0, one past LatestMilliseconds is that.
int64_t StartOf(std::string_view attribute) {
    int64_t milliseconds = 0;
    size_t digits = 0;
    while (digits < attribute.size() && IsDigit(attribute[digits]))
        ++digits;
    if (digits > 13) return LatestMilliseconds;  // and the 64 bits cannot overflow below
    for (size_t at = 0; at < digits; ++at)
        milliseconds = milliseconds * 10 + (attribute[at] - '0');
    return std::min(milliseconds, LatestMilliseconds);
}

// Whether a name is one of HTML's elements, which SAMI, being HTML, may leave open or close without
// opening: such a tag is always markup. A tag of any other name is markup only with its pair.
bool IsHtmlElement(std::string_view name) {
    static const std::string_view elements[] = {
        "a",      "abbr",  "address", "b",      "big",    "blockquote", "body",  "br",   "center",
        "cite",   "code",  "dd",      "del",    "dfn",    "div",        "dl",    "dt",   "em",
        "font",   "h1",    "h2",      "h3",     "h4",     "h5",         "h6",    "head", "hr",
        "html",   "i",     "img",     "ins",    "kbd",    "li",         "link",  "meta", "ol",
        "p",      "pre",   "q",       "rp",     "rt",     "ruby",       "s",     "samp", "sami",
        "script", "small", "span",    "strike", "strong", "style",      "sub",   "sup",  "sync",
        "table",  "tbody", "td",      "tfoot",  "th",     "thead",      "title", "tr",   "tt",
        "u",      "ul",    "var",     "wbr",
    };
    for (std::string_view element : elements)
        if (SameLetters(name, element)) return true;
    return false;
}

// A tag's name, from the text after its "<" (and "/"): its letters.
std::string_view NameOf(std::string_view tag) {
    size_t end = 0;
    while (end < tag.size() && IsLetter(tag[end]))
        ++end;
    return tag.substr(0, end);
}

class SamiReader : public SingleEntryReader {
public:
    SamiReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), time_(options.Time), chosen_(options.Option(ClassOption)) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        while (!finished_) {
            const int64_t start = start_;
            const bool inBody = inBody_;  // the head is no SYNC
            finished_ = !ReadSync();
            inBody_ = true;
            if (!inBody || !forLanguage_) continue;  // a SYNC without it leaves the language
            const bool shows = nextShows_;
            const bool ended = FinishPending(start, entry);
            // a SYNC that shows a text ends the one before where it starts; a blank one is an end
            entry.EndsAtNextStart = ended && shows;
            if (shows) {
                std::swap(pending_, next_);
                pendingStart_ = start;
                hasPending_ = true;
            }
            if (ended) return true;
        }
        entry.EndsAtNextStart = false;
        return FinishPending(std::min(pendingStart_, LatestMilliseconds) + LastDurationMilliseconds,
                             entry);
    }

    void AddToReport(ConversionReport& report) const override {
        std::string classes;
        for (const std::string& name : classes_)
            classes += (classes.empty() ? "" : ", ") + name;
        if (!chosen_.empty()) classes += " (read " + chosen_ + ")";
        if (!classes.empty()) report.SourceNotes.push_back("classes " + classes);
    }

private:
    // Hands out the subtitle waiting for its end, if any.
    bool FinishPending(int64_t end, SubtitleEntry& entry) {
        if (!hasPending_) return false;
        hasPending_ = false;
        std::swap(current_, pending_);
        entry.Start = Frames(pendingStart_);
        entry.End = Frames(end);
        TakeText(current_, entry);
        return true;
    }

    int32_t Frames(int64_t milliseconds) const { return time_.FramesOfMilliseconds(milliseconds); }

    // Reads on up to the next SYNC tag (whose start becomes start_), giving what it meets to
    // next_; false when the source or its body ends first. Before the first SYNC only tags count.
    bool ReadSync() {
        next_.Clear();
        nextShows_ = false;
        // the names of the SYNC before, one by one: clearing the table would cost all it ever held
        for (const std::string& name : othersNamed_)
            openOthers_.erase(name);
        othersNamed_.clear();
        erased_.clear();
        blank_ = false;
        lineStart_ = true;
        inParagraph_ = false;
        reading_ = true;  // text in no paragraph is every language's
        forLanguage_ = false;
        const bool more = ReadUpToSync();
        EraseOtherPairs();
        if (!inParagraph_) forLanguage_ = true;
        return more;
    }

    bool ReadUpToSync() {
        for (;;) {
            if (at_ == line_.size()) {
                if (lines_.AtEnd()) return false;
                line_ = lines_.ReadLine();
                at_ = 0;
                blank_ = true;  // a line end is a blank
                continue;
            }
            if (!EndsTextRun(line_[at_])) {
                const char* const stop =
                    TextRunEnd(line_.data() + at_, line_.data() + line_.size());
                const size_t end = static_cast<size_t>(stop - line_.data());
                Write(line_.substr(at_, end - at_));
                at_ = end;
            } else if (line_[at_] == '<') {
                if (ReadTag()) return true;
                if (bodyEnded_) return false;
            } else if (line_[at_] == '&') {
                ReadReference();
            } else if (line_[at_] == '|') {  // as everywhere in a subtitle, a line break
                BreakLine();
                ++at_;
            } else {
                blank_ = true;
                ++at_;
            }
        }
    }

    void Write(std::string_view characters) {
        if (!reading_ || !inBody_) return;
        // the first class with text is read
        if (chosen_.empty() && !characters.empty()) chosen_ = paragraphClass_;
        if (blank_ && !lineStart_) next_.AppendWithinLine(" ");
        blank_ = false;
        lineStart_ = false;
        next_.AppendWithinLine(characters);
        nextShows_ = nextShows_ || characters.find_first_not_of(" |") != std::string_view::npos;
    }

    void BreakLine() {
        if (!reading_ || !inBody_) return;
        next_.LineBreak();
        blank_ = false;
        lineStart_ = true;
    }

    void ReadReference() {
        char32_t referenced = 0;
        const size_t length = CharacterReference(line_, at_, referenced);
        if (length == 0) {
            Write("&");
            ++at_;
            return;
        }
        at_ += length;
        if (referenced == U'\u00A0' || referenced == U' ') {
            blank_ = true;
            return;
        }
        std::string bytes;
        AppendUtf8(referenced, bytes);
        Write(bytes);
    }

    // The tag at line_[at_] == '<', read and done: true when it is a SYNC, which ends the one
    // read (or the head). A "<" before no letter, "/" or "!" is text.
    bool ReadTag() {
        const std::string_view after = line_.substr(at_ + 1);
        if (after.empty() || !(IsLetter(after[0]) || after[0] == '/' || after[0] == '!')) {
            Write("<");
            ++at_;
            return false;
        }
        const std::string_view tag = TakeTag();
        const bool closing = !tag.empty() && tag[0] == '/';
        const std::string_view name = NameOf(closing ? tag.substr(1) : tag);
        if (SameLetters(name, "sync")) {
            if (closing) return false;
            start_ = StartOf(AttributeOf(tag, "start"));
            return true;
        }
        if (!inBody_) return false;
        if (SameLetters(name, "p")) {
            if (!closing) StartParagraph(tag);
        } else if (SameLetters(name, "br")) {
            BreakLine();
        } else if (name.size() == 1 && StyleOf(name[0]) != 0) {
            if (!reading_) return false;
            if (blank_ && !lineStart_) Write({});
            next_.Switch(static_cast<Style>(StyleOf(name[0])), !closing);
        } else if (SameLetters(name, "font")) {
            if (reading_) next_.NoteFormatting();
        } else if (closing && SameLetters(name, "body")) {
            bodyEnded_ = true;
        } else if (!IsHtmlElement(name) && !name.empty() && reading_ &&
                   tag.data() != spill_.data() && tag.find('|') == std::string_view::npos) {
            ReadTagOfOtherName(tag, name, closing);
        }
        return false;
    }

    // A tag whose name is no HTML element's stays text unless it has its pair in the SYNC: an
    // opening one is written as text, and taken out again when its closing tag comes.
    void ReadTagOfOtherName(std::string_view tag, std::string_view name, bool closing) {
        const auto [named, isNew] = openOthers_.try_emplace(LowerCase(name));
        if (isNew) othersNamed_.push_back(named->first);
        std::vector<std::pair<size_t, size_t>>& open = named->second;
        if (closing && !open.empty()) {
            erased_.push_back(open.back());
            open.pop_back();
            return;
        }
        Write("<" + std::string(tag) + ">");
        if (!closing) open.emplace_back(next_.Text().size() - tag.size() - 2, next_.Text().size());
    }

    // The pairs of tags of other names taken out of the SYNC's text, where it has any, a blank
    // after them going too where one stands before them.
    void EraseOtherPairs() {
        if (erased_.empty()) return;
        std::sort(erased_.begin(), erased_.end());
        const std::string_view text = next_.Text();
        for (auto& [first, last] : erased_)
            if (first > 0 && text[first - 1] == ' ' && last < text.size() && text[last] == ' ')
                ++last;
        next_.EraseWithinLines(erased_);
        nextShows_ = next_.Text().find_first_not_of(" |") != std::string_view::npos;
    }

    // The tag from line_[at_] on, without its "<" and ">", read on over lines where it runs on;
    // at_ moves past it.
    std::string_view TakeTag() {
        const size_t close = line_.find('>', at_);
        if (close != std::string_view::npos) {
            const std::string_view tag = line_.substr(at_ + 1, close - at_ - 1);
            at_ = close + 1;
            return tag;
        }
        spill_.assign(line_.substr(at_ + 1));
        for (;;) {
            if (lines_.AtEnd() || spill_.size() > LongestTag) {
                line_ = {};
                at_ = 0;
                return spill_;
            }
            line_ = lines_.ReadLine();
            at_ = std::min(line_.find('>'), line_.size());
            spill_.append("\n").append(line_.substr(0, at_));
            if (at_ < line_.size()) {
                ++at_;
                return spill_;
            }
        }
    }

    void StartParagraph(std::string_view tag) {
        const std::string_view name = AttributeOf(tag, "class");
        if (!name.empty() && knownClasses_.insert(LowerCase(name)).second)
            classes_.emplace_back(name);
        paragraphClass_.assign(name);
        inParagraph_ = true;
        // a class is read from its first text on, unless one is named
        reading_ = name.empty() || chosen_.empty() || SameLetters(name, chosen_);
        if (!reading_) return;
        if (forLanguage_ && nextShows_) BreakLine();
        forLanguage_ = true;
    }

    LineReader& lines_;
    Timeline time_;
    std::string chosen_;                            // the class read
    std::vector<std::string> classes_;              // every class met, as first written
    std::unordered_set<std::string> knownClasses_;  // the same in lower case
    std::string_view line_;                         // being read, from at_ on
    size_t at_ = 0;
    std::string spill_;  // a tag that runs over lines

    bool inBody_ = false;     // a SYNC was met
    bool bodyEnded_ = false;  // at </BODY>
    bool finished_ = false;
    int64_t start_ = 0;  // of the SYNC being read

    // the SYNC being read
    std::string paragraphClass_;
    bool inParagraph_ = false;  // a <P> was met in it
    bool reading_ = true;       // its text goes to next_
    bool forLanguage_ = false;  // it holds text of the language read
    bool blank_ = false;        // a blank waits for the next character
    bool lineStart_ = true;     // nothing written on next_'s line yet
    bool nextShows_ = false;    // next_ holds more than blanks and line breaks
    // tags of other names than HTML's, opened and written as text, by name: where each stands
    std::unordered_map<std::string, std::vector<std::pair<size_t, size_t>>> openOthers_;
    std::vector<std::string> othersNamed_;           // the names openOthers_ holds
    std::vector<std::pair<size_t, size_t>> erased_;  // pieces of next_ to take out

    FormattedText current_, pending_, next_;
    int64_t pendingStart_ = 0;
    bool hasPending_ = false;
};

// "<SAMI" near the start, in any case.
bool IsSami(std::string_view start) {
    start = start.substr(0, 2048);
    for (size_t at = start.find('<'); at != std::string_view::npos; at = start.find('<', at + 1)) {
        const std::string_view after = start.substr(at + 1);
        if (SameLetters(NameOf(after), "sami")) return true;
    }
    return false;
}

}  // namespace

extern const SubtitleFormat SamiFormat{
    {"SAMI",
     "*.smi;*.sami",
     {{ClassOption, "NAME",
       "the language class of a SAMI source to read (by default the first its subtitles use; -v "
       "names them)",
       [](std::string_view text) { return !text.empty(); }}}},
    /*NamedInReport=*/true,
    /*Unicode=*/false,
    IsSami,
    MakeReader<SamiReader>,
};

}  // namespace quintara
