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
#include <vector>

#include "read/formats/ttml_styles.h"
#include "read/formats/ttml_time.h"
#include "read/subtitle_format.h"
#include "read/xml_memory.h"
#include "text/characters.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

constexpr double Unbounded = -1;         // an end no element gives
constexpr double UnboundedDuration = 5;  // seconds a subtitle lasts that nothing ends

TimeRates RatesOf(const pugi::xml_node& root) {
    return ReadTimeRates(AttributeOf(root, "frameRate"), AttributeOf(root, "subFrameRate"),
                         AttributeOf(root, "frameRateMultiplier"), AttributeOf(root, "tickRate"));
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
        if (const size_t circles = styles_.Circles())
            report.SourceRepairs.push_back(
                Counted(circles, "style naming itself", "styles naming themselves") +
                " (directly or through others) read without that naming");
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
        styles_.Index(root, rootHeight_);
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

    // An element's own formatting: the styles it names, then its attributes.
    TextStyle OwnStyle(const Attributes& attributes) const {
        TextStyle style = styles_.Named(attributes.StyleNames);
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
        if (!attributes.Region.empty())
            if (const TextStyle* region = styles_.Region(attributes.Region))
                context.Style.Take(*region);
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
    StyleSheet styles_;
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
