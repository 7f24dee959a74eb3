// TTML and DFXP (.ttml, .dfxp, .xml): timed text in XML, read with a real XML parser (pugixml),
// the whole document at once (its tree takes a few times the file's size), no DTD read and no
// entity of one expanded. Each <p> is a subtitle, timed by its begin and end (or dur) from the
// begin of the element around it, as body, div and span are; <br/> ends a line; italics, bold and
// underline and the place come from tts: attributes, on the element or in the styles and regions
// it names.
#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "read/subtitle_format.h"
#include "read/xml_memory.h"
#include "text/characters.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

constexpr double Unbounded = -1;         // an end no element gives
constexpr double UnboundedDuration = 5;  // seconds a subtitle lasts that nothing ends
constexpr int MaxStyleDepth = 16;        // styles naming styles, this deep at most

// An element's or attribute's name without its namespace prefix: "tts:fontStyle" is "fontStyle".
std::string_view LocalName(const char* name) {
    const std::string_view whole(name);
    const size_t colon = whole.rfind(':');
    return colon == std::string_view::npos ? whole : whole.substr(colon + 1);
}

bool Named(const pugi::xml_node& node, std::string_view name) {
    return node.type() == pugi::node_element && LocalName(node.name()) == name;
}

// The attribute of that local name in any namespace (tts:, ttp:, or a prefix of the file's own).
std::string_view AttributeOf(const pugi::xml_node& node, std::string_view name) {
    for (const pugi::xml_attribute& attribute : node.attributes())
        if (LocalName(attribute.name()) == name) return attribute.value();
    return {};
}

// How a document counts frames and ticks (ttp:frameRate, frameRateMultiplier, subFrameRate and
// tickRate on its root), for its time expressions.
struct TimeRates {
    double Frames = 30;    // frames a second, the multiplier applied
    double SubFrames = 1;  // sub-frames a frame
    double Ticks = 1;      // ticks a second
};

// A number "12" or "12.5" from text[at] on; at moves past it. No digit first: false.
bool ReadNumber(std::string_view text, size_t& at, double& number) {
    if (at >= text.size() || !IsDigit(text[at])) return false;
    number = 0;
    while (at < text.size() && IsDigit(text[at]))
        number = number * 10 + (text[at++] - '0');
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10)
            number += (text[at] - '0') * scale;
    }
    return true;
}

// Digits from text[at] on, at least `fewest` of them.
bool ReadDigits(std::string_view text, size_t& at, double& number, size_t fewest) {
    const size_t start = at;
    number = 0;
    while (at < text.size() && IsDigit(text[at]))
        number = number * 10 + (text[at++] - '0');
    return at - start >= fewest;
}

// A clock time "hh:mm:ss", "hh:mm:ss.fff", "hh:mm:ss:ff" or "hh:mm:ss:ff.s" (frames and
// sub-frames) in seconds; a negative number where the text is none.
double ClockSeconds(std::string_view text, const TimeRates& rates) {
    size_t at = 0;
    double hours = 0, minutes = 0, seconds = 0;
    if (!ReadDigits(text, at, hours, 2) || at >= text.size() || text[at++] != ':') return -1;
    if (!ReadDigits(text, at, minutes, 2) || at >= text.size() || text[at++] != ':') return -1;
    if (!ReadDigits(text, at, seconds, 2)) return -1;
    double total = hours * 3600 + minutes * 60 + seconds;
    if (at < text.size() && text[at] == '.') {
        double scale = 0.1;
        for (++at; at < text.size() && IsDigit(text[at]); ++at, scale /= 10)
            total += (text[at] - '0') * scale;
    } else if (at < text.size() && text[at] == ':') {
        ++at;
        double frames = 0, subFrames = 0;
        if (!ReadDigits(text, at, frames, 2)) return -1;
        if (at < text.size() && text[at] == '.' && !ReadNumber(text, ++at, subFrames)) return -1;
        total += (frames + subFrames / rates.SubFrames) / rates.Frames;
    }
    return at == text.size() ? total : -1;
}

// A time expression in seconds: a clock time, or an offset "10.5s", "500ms", "25f", "1000t",
// "1.5h", "2m"; blanks around it allowed. Anything else: a negative number.
double SecondsOf(std::string_view text, const TimeRates& rates) {
    text = TrimWhiteSpace(text);
    if (text.find(':') != std::string_view::npos) return ClockSeconds(text, rates);
    size_t at = 0;
    double count = 0;
    if (!ReadNumber(text, at, count)) return -1;
    const std::string_view metric = text.substr(at);
    if (metric == "h") return count * 3600;
    if (metric == "m") return count * 60;
    if (metric == "s") return count;
    if (metric == "ms") return count / 1000;
    if (metric == "f") return count / rates.Frames;
    if (metric == "t") return count / rates.Ticks;
    return -1;
}

// A positive number an attribute gives, else the value as it was.
void TakePositive(std::string_view text, double& value) {
    text = TrimWhiteSpace(text);
    size_t at = 0;
    double number = 0;
    if (ReadNumber(text, at, number) && number > 0 && std::isfinite(number)) value = number;
}

TimeRates RatesOf(const pugi::xml_node& root) {
    TimeRates rates;
    double frameRate = 0;
    TakePositive(AttributeOf(root, "frameRate"), frameRate);
    const bool framesGiven = frameRate > 0;
    if (!framesGiven) frameRate = 30;
    TakePositive(AttributeOf(root, "subFrameRate"), rates.SubFrames);
    // "1000 1001": the rate is multiplied by 1000/1001
    const std::string_view multiplier = TrimWhiteSpace(AttributeOf(root, "frameRateMultiplier"));
    size_t at = 0;
    double numerator = 0, denominator = 0;
    if (ReadNumber(multiplier, at, numerator)) {
        at = multiplier.find_first_not_of(WhiteSpace, at);
        if (at != std::string_view::npos && ReadNumber(multiplier, at, denominator) &&
            numerator > 0 && denominator > 0)
            frameRate = frameRate * numerator / denominator;
    }
    rates.Frames = frameRate;
    // ticks: as given, else one a sub-frame where a frame rate is given, else one a second
    rates.Ticks = framesGiven ? frameRate * rates.SubFrames : 1;
    TakePositive(AttributeOf(root, "tickRate"), rates.Ticks);
    return rates;
}

// Formatting as TTML gives it: each style on (1), off (-1) or not given (0), and the place.
struct TextStyle {
    int8_t ItalicOn = 0, BoldOn = 0, UnderlineOn = 0;
    int8_t Column = 0;  // 1 left, 2 centre, 3 right; 0 not given
    int8_t Row = 0;     // 1 bottom, 2 middle, 3 top; 0 not given

    // Each value other gives, over this one's.
    void Take(const TextStyle& other) {
        const auto take = [](int8_t& mine, int8_t theirs) {
            if (theirs != 0) mine = theirs;
        };
        take(ItalicOn, other.ItalicOn);
        take(BoldOn, other.BoldOn);
        take(UnderlineOn, other.UnderlineOn);
        take(Column, other.Column);
        take(Row, other.Row);
    }
    StyleSet Styles() const {
        return static_cast<StyleSet>((ItalicOn > 0 ? Italic : 0) | (BoldOn > 0 ? Bold : 0) |
                                     (UnderlineOn > 0 ? Underline : 0));
    }
    // The keypad place; bottom centre where none is given.
    KeypadAlignment Place() const {
        return ((Row == 0 ? 1 : Row) - 1) * 3 + (Column == 0 ? 2 : Column);
    }
};

// A length of tts:origin or tts:extent as a part of the height: "80%", or "864px" of a root
// extent's height; negative where it is neither.
double HeightPart(std::string_view length, double rootHeight) {
    size_t at = 0;
    double number = 0;
    if (!ReadNumber(length, at, number)) return -1;
    const std::string_view unit = length.substr(at);
    if (unit == "%") return number / 100;
    if (unit == "px" && rootHeight > 0) return number / rootHeight;
    return -1;
}

// The second of two lengths "10% 80%".
std::string_view SecondLength(std::string_view lengths) {
    lengths = TrimWhiteSpace(lengths);
    const size_t blank = lengths.find_first_of(WhiteSpace);
    if (blank == std::string_view::npos) return {};
    return TrimWhiteSpace(lengths.substr(blank));
}

// What an element's attributes say, read in one pass over them.
struct Attributes {
    std::string_view Begin, End, Duration;  // time expressions
    std::string_view Region, StyleNames, TimeContainer, Id;
    TextStyle Style;  // of its tts: attributes
};

void ReadStyleAttribute(std::string_view name, std::string_view value, TextStyle& style) {
    value = TrimWhiteSpace(value);
    if (name == "fontStyle") {
        style.ItalicOn = value == "italic" || value == "oblique" ? 1 : -1;
    } else if (name == "fontWeight") {
        style.BoldOn = value == "bold" ? 1 : -1;
    } else if (name == "textDecoration") {
        if (value.find("noUnderline") != std::string_view::npos || value == "none")
            style.UnderlineOn = -1;
        else if (value.find("underline") != std::string_view::npos)
            style.UnderlineOn = 1;
    } else if (name == "textAlign") {
        style.Column = value == "left" || value == "start"  ? 1
                       : value == "center"                  ? 2
                       : value == "right" || value == "end" ? 3
                                                            : 0;
    } else if (name == "displayAlign") {
        style.Row = value == "before" ? 3 : value == "center" ? 2 : value == "after" ? 1 : 0;
    }
}

Attributes ReadAttributes(const pugi::xml_node& node) {
    Attributes read;
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const std::string_view name = LocalName(attribute.name());
        const std::string_view value = attribute.value();
        if (name == "begin")
            read.Begin = value;
        else if (name == "end")
            read.End = value;
        else if (name == "dur")
            read.Duration = value;
        else if (name == "region")
            read.Region = TrimWhiteSpace(value);
        else if (name == "style")
            read.StyleNames = value;
        else if (name == "timeContainer")
            read.TimeContainer = TrimWhiteSpace(value);
        else if (name == "id")
            read.Id = TrimWhiteSpace(value);
        else
            ReadStyleAttribute(name, value, read.Style);
    }
    return read;
}

// Reads a TTML document's tree into subtitles, one <p> at a time, walking the tree without
// recursion, as deep as it goes.
class TtmlReader : public SingleEntryReader {
public:
    TtmlReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), frameRate_(options.FrameRate) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        if (!loaded_) Load();
        Paragraph paragraph;
        while (NextParagraph(paragraph)) {
            ReadText(paragraph);
            if (text_.Text().empty()) continue;
            entry.Start = Frames(paragraph.Begin);
            entry.End = Frames(paragraph.End);
            TakeText(text_, entry);
            return true;
        }
        return false;
    }

    void AddToReport(ConversionReport& report) const override {
        if (!damage_.empty()) report.SourceDamage = damage_;
    }

private:
    // A <p> and what its ancestors gave it.
    struct Paragraph {
        pugi::xml_node Node;
        double Begin = 0, End = 0;  // seconds
        TextStyle Style;            // its own, inherited and from its region
    };

    // What an element's descendants inherit from it.
    struct Context {
        double Begin = 0;        // seconds
        double End = Unbounded;  // seconds
        TextStyle Style;
    };

    // An element whose children are being walked.
    struct Level {
        pugi::xml_node Next;  // the child to come
        Context Inherited;
        bool Sequence;       // a sequence: each child begins from the end of the one before
        double PreviousEnd;  // in a sequence: the end of the child before
    };

    int32_t Frames(double seconds) const {
        const double milliseconds = std::round(seconds * 1000);
        return MillisecondsToFrames(
            std::isfinite(milliseconds) ? static_cast<int64_t>(std::min(milliseconds, 1e15)) : 0,
            frameRate_);
    }

    void Load() {
        loaded_ = true;
        const XmlMemoryScope scope(memory_);
        ReadSource();
        // pcdata of blanks only is kept: it stands between two spans' words; the text of an
        // element that holds text only is its value, a node less
        const unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                                 pugi::parse_wconv_attribute | pugi::parse_ws_pcdata |
                                 pugi::parse_embed_pcdata;
        const pugi::xml_parse_result result =
            document_.load_buffer_inplace(source_, size_, options, pugi::encoding_utf8);
        if (result.status == pugi::status_out_of_memory) throw std::bad_alloc();
        if (!result) NoteDamage(result);
        const pugi::xml_node root = document_.document_element();
        rates_ = RatesOf(root);
        TakePositive(SecondLength(AttributeOf(root, "extent")), rootHeight_);
        IndexHead(root);
        for (const pugi::xml_node& child : root.children()) {
            if (!Named(child, "body")) continue;
            const Context body = Enter(ReadAttributes(child), Context{}, Unbounded);
            levels_.push_back(
                {child.first_child(), body, IsSequence(ReadAttributes(child)), body.Begin});
            break;
        }
    }

    // The whole text into one buffer of the bulk memory, sized by the file where it can be.
    void ReadSource() {
        size_t capacity = static_cast<size_t>(std::min<uint64_t>(lines_.SizeHint(), SIZE_MAX / 4));
        source_ = static_cast<char*>(memory_.Allocate(capacity + 1));
        while (!lines_.AtEnd()) {
            const std::string_view bytes = lines_.Unread().Bytes;
            if (bytes.size() > capacity - size_) {  // more than the file's size said
                capacity = std::max(capacity * 2, size_ + bytes.size());
                char* const larger = static_cast<char*>(memory_.Allocate(capacity + 1));
                std::copy(source_, source_ + size_, larger);
                source_ = larger;
            }
            std::copy(bytes.begin(), bytes.end(), source_ + size_);
            size_ += bytes.size();
            lines_.Consume(bytes.size());
        }
    }

    // Where the XML breaks off: what was read before it still counts.
    void NoteDamage(const pugi::xml_parse_result& result) {
        const size_t offset =
            std::min(static_cast<size_t>(std::max<ptrdiff_t>(result.offset, 0)), size_);
        const size_t line = 1 + static_cast<size_t>(std::count(source_, source_ + offset, '\n'));
        damage_ = "the XML breaks off at line " + std::to_string(line) + " (" +
                  result.description() + "); what stands before it was read";
    }

    // The styles and regions of the head, by their xml:id, each with what it gives.
    void IndexHead(const pugi::xml_node& root) {
        for (const pugi::xml_node& head : root.children()) {
            if (!Named(head, "head")) continue;
            for (const pugi::xml_node& part : head.children()) {
                for (const pugi::xml_node& item : part.children()) {
                    const std::string_view id = ReadAttributes(item).Id;
                    if (id.empty()) continue;
                    if (Named(part, "styling") && Named(item, "style"))
                        styleNodes_.emplace(id, item);
                    if (Named(part, "layout") && Named(item, "region"))
                        regionNodes_.emplace(id, item);
                }
            }
        }
        for (const auto& [id, node] : styleNodes_)
            styles_.emplace(id, ResolveStyle(node, 0));
        for (const auto& [id, node] : regionNodes_)
            regions_.emplace(id, RegionStyle(node));
    }

    // What a <style> gives: the styles it names (to a depth), then its own attributes.
    TextStyle ResolveStyle(const pugi::xml_node& node, int depth) const {
        const Attributes attributes = ReadAttributes(node);
        TextStyle style;
        if (depth < MaxStyleDepth) {
            ForEachName(attributes.StyleNames, [&](std::string_view name) {
                const auto found = styleNodes_.find(name);
                if (found != styleNodes_.end()) style.Take(ResolveStyle(found->second, depth + 1));
            });
        }
        style.Take(attributes.Style);
        return style;
    }

    template <typename Use>
    static void ForEachName(std::string_view names, Use use) {
        for (size_t at = 0; at < names.size();) {
            size_t end = at;
            while (end < names.size() && !IsWhiteSpace(names[end]))
                ++end;
            if (end > at) use(names.substr(at, end - at));
            at = end + 1;
        }
    }

    // A region's formatting: the <style> elements inside it, the styles it names and its own
    // attributes, and its place: a region wholly in the top or the bottom half of the picture puts
    // its text there.
    TextStyle RegionStyle(const pugi::xml_node& region) const {
        TextStyle style;
        for (const pugi::xml_node& inner : region.children())
            if (Named(inner, "style")) style.Take(ResolveStyle(inner, 0));
        style.Take(ResolveStyle(region, 0));
        const double top = HeightPart(SecondLength(AttributeOf(region, "origin")), rootHeight_);
        const double height = HeightPart(SecondLength(AttributeOf(region, "extent")), rootHeight_);
        if (top >= 0 && height >= 0) {
            if (top + height <= 0.5)
                style.Row = 3;
            else if (top >= 0.5)
                style.Row = 1;
        }
        return style;
    }

    // An element's own formatting: the styles it names, then its attributes.
    TextStyle OwnStyle(const Attributes& attributes) const {
        TextStyle style;
        ForEachName(attributes.StyleNames, [&](std::string_view name) {
            const auto found = styles_.find(name);
            if (found != styles_.end()) style.Take(found->second);
        });
        style.Take(attributes.Style);
        return style;
    }

    // What an element passes on: its timing from its parent's begin (in a sequence, from the end
    // of the element before), its region's formatting and its own.
    Context Enter(const Attributes& attributes, const Context& parent, double previousEnd) const {
        Context context = parent;
        const double begin = SecondsOf(attributes.Begin, rates_);
        const double end = SecondsOf(attributes.End, rates_);
        const double duration = SecondsOf(attributes.Duration, rates_);
        const double base = previousEnd >= 0 ? previousEnd : parent.Begin;
        context.Begin = base + std::max(begin, 0.0);
        if (end >= 0)
            context.End = base + end;
        else if (duration >= 0)
            context.End = context.Begin + duration;
        else
            context.End = parent.End;
        if (parent.End >= 0 && (context.End < 0 || context.End > parent.End))
            context.End = parent.End;
        if (!attributes.Region.empty()) {
            const auto found = regions_.find(attributes.Region);
            if (found != regions_.end()) context.Style.Take(found->second);
        }
        context.Style.Take(OwnStyle(attributes));
        return context;
    }

    static bool IsSequence(const Attributes& attributes) {
        return attributes.TimeContainer == "seq";
    }

    // The next <p> of the body, in the document's order, with its times.
    bool NextParagraph(Paragraph& paragraph) {
        while (!levels_.empty()) {
            Level& level = levels_.back();
            const pugi::xml_node node = level.Next;
            if (!node) {
                levels_.pop_back();
                continue;
            }
            level.Next = node.next_sibling();
            if (node.type() != pugi::node_element) continue;
            const bool division = Named(node, "div");
            if (!division && !Named(node, "p")) continue;
            const Attributes attributes = ReadAttributes(node);
            const Context context =
                Enter(attributes, level.Inherited, level.Sequence ? level.PreviousEnd : Unbounded);
            if (level.Sequence) level.PreviousEnd = context.End >= 0 ? context.End : context.Begin;
            if (division) {
                levels_.push_back(
                    {node.first_child(), context, IsSequence(attributes), context.Begin});
                continue;
            }
            paragraph = {node, context.Begin, context.End, context.Style};
            if (paragraph.End < 0) SpanTimes(context, paragraph);
            if (paragraph.End < 0) paragraph.End = paragraph.Begin + UnboundedDuration;
            return true;
        }
        return false;
    }

    // The times of a <p> that none is given: from the first begin to the last end of its spans.
    void SpanTimes(const Context& context, Paragraph& paragraph) const {
        double first = -1, last = -1;
        for (const pugi::xml_node& span : paragraph.Node.children()) {
            if (!Named(span, "span")) continue;
            const Context timed = Enter(ReadAttributes(span), context, Unbounded);
            if (timed.End < 0) continue;
            first = first < 0 ? timed.Begin : std::min(first, timed.Begin);
            last = std::max(last, timed.End);
        }
        if (last < 0) return;
        paragraph.Begin = first;
        paragraph.End = last;
    }

    // The text of a <p>: its spans' styles switched where they change, blanks as XML has them
    // (runs of blanks and line ends are one blank, none at a line's start or end), <br/> a new
    // line.
    void ReadText(const Paragraph& paragraph) {
        text_.Clear();
        text_.SetDefaultAlignment(paragraph.Style.Place());
        blank_ = false;
        lineStart_ = true;
        spans_.clear();
        AppendText(paragraph.Node.value(), paragraph.Style.Styles());
        spans_.emplace_back(paragraph.Node.first_child(), paragraph.Style);
        while (!spans_.empty()) {
            auto& [node, style] = spans_.back();
            if (!node) {
                spans_.pop_back();
                continue;
            }
            const pugi::xml_node current = node;
            node = node.next_sibling();
            const TextStyle inherited = style;
            if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) {
                AppendText(current.value(), inherited.Styles());
            } else if (Named(current, "br")) {
                SwitchTo(inherited.Styles());  // so that no style runs on into the next line
                text_.LineBreak();
                blank_ = false;
                lineStart_ = true;
            } else if (Named(current, "span")) {
                TextStyle spanStyle = inherited;
                spanStyle.Take(OwnStyle(ReadAttributes(current)));
                AppendText(current.value(), spanStyle.Styles());
                spans_.emplace_back(current.first_child(), spanStyle);
            }
        }
    }

    // A blank takes the styles of the text it stands in ("<span>word </span>" keeps it in the
    // span's italics, "</span> <span>" between them in neither).
    void AppendText(std::string_view text, StyleSet styles) {
        for (size_t at = 0; at < text.size();) {
            if (IsWhiteSpace(text[at])) {
                if (!blank_) blankStyles_ = styles;
                blank_ = true;
                ++at;
                continue;
            }
            size_t end = at + 1;
            while (end < text.size() && !IsWhiteSpace(text[end]))
                ++end;
            if (blank_ && !lineStart_) {
                SwitchTo(blankStyles_);
                text_.AppendWithinLine(" ");
            }
            SwitchTo(styles);
            text_.Append(text.substr(at, end - at));
            blank_ = false;
            lineStart_ = false;
            at = end;
        }
    }

    void SwitchTo(StyleSet styles) {
        for (const Style style : Styles)
            if (text_.IsOn(style) != ((styles & style) != 0))
                text_.Switch(style, (styles & style) != 0);
    }

    LineReader& lines_;
    double frameRate_;
    bool loaded_ = false;
    BulkMemory memory_;       // before the document, which gives its memory back to it
    char* source_ = nullptr;  // the document, parsed in place
    size_t size_ = 0;
    pugi::xml_document document_;
    std::string damage_;
    TimeRates rates_;
    double rootHeight_ = -1;  // pixels, where the root gives its extent
    std::unordered_map<std::string_view, pugi::xml_node> styleNodes_, regionNodes_;
    std::unordered_map<std::string_view, TextStyle> styles_, regions_;
    std::vector<Level> levels_;
    std::vector<std::pair<pugi::xml_node, TextStyle>> spans_;
    FormattedText text_;
    bool blank_ = false;  // a blank waits for the next word
    StyleSet blankStyles_ = 0;
    bool lineStart_ = true;
};

// The root element "tt" (any prefix) in the TTML namespace, or DFXP's older one, within the first
// bytes: after an XML declaration, comments and a doctype.
bool IsTtml(std::string_view start) {
    start = start.substr(0, 8192);
    size_t at = 0;
    for (;;) {
        at = start.find('<', at);
        if (at == std::string_view::npos) return false;
        if (start.compare(at, 4, "<!--") == 0) {
            at = start.find("-->", at);
            continue;
        }
        if (at + 1 < start.size() && (start[at + 1] == '?' || start[at + 1] == '!')) {
            ++at;
            continue;
        }
        break;
    }
    const size_t close = start.find('>', at);
    const std::string_view tag = start.substr(
        at + 1, close == std::string_view::npos ? std::string_view::npos : close - at - 1);
    const size_t nameEnd = std::min(tag.find_first_of(" \t\r\n/>"), tag.size());
    const std::string name(tag.substr(0, nameEnd));
    if (LocalName(name.c_str()) != "tt") return false;
    return tag.find("http://www.w3.org/ns/ttml") != std::string_view::npos ||
           tag.find("http://www.w3.org/2006/10/ttaf1") != std::string_view::npos ||
           tag.find("http://www.w3.org/2006/04/ttaf1") != std::string_view::npos;
}

}  // namespace

extern const SubtitleFormat TtmlFormat{
    {"TTML", "*.ttml;*.dfxp;*.xml", {}},
    /*NamedInReport=*/true,
    /*Unicode=*/true,
    IsTtml,
    MakeReader<TtmlReader>,
};

}  // namespace quintara
