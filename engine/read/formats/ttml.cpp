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
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "read/formats/ttml_styles.h"
#include "read/formats/ttml_time.h"
#include "read/formats/ttml_timing.h"
#include "read/subtitle_format.h"
#include "read/xml_memory.h"
#include "text/characters.h"
#include "time/clock_time.h"

namespace quintara {

namespace {

constexpr double UnboundedDuration = 5;  // seconds a subtitle lasts that nothing ends
constexpr size_t MaxPieces = 64;         // of a paragraph whose spans have times of their own

TimeRates RatesOf(const pugi::xml_node& root) {
    return ReadTimeRates(AttributeOf(root, "frameRate"), AttributeOf(root, "subFrameRate"),
                         AttributeOf(root, "frameRateMultiplier"), AttributeOf(root, "tickRate"));
}

// Reads a TTML document's tree into subtitles, one <p> at a time, walking the tree without
// recursion, as deep as it goes.
class TtmlReader : public SingleEntryReader {
public:
    TtmlReader(LineReader& lines, const ReadOptions& options)
        : lines_(lines), time_(options.Time) {}

    bool ReadEntry(SubtitleEntry& entry) override {
        if (!loaded_) Load();
        Paragraph paragraph;
        while (pieces_.empty() && NextParagraph(paragraph))
            ReadPieces(paragraph);
        if (pieces_.empty()) return false;
        shown_ = std::move(pieces_.front());
        pieces_.pop_front();
        entry.Start = Frames(shown_.Begin);
        entry.End = Frames(shown_.End);
        TakeText(shown_.Text, entry);
        return true;
    }

    void AddToReport(ConversionReport& report) const override {
        if (!damage_.empty()) report.SourceDamage = damage_;
        if (neverActive_)
            report.SourceRepairs.push_back(
                Counted(neverActive_, "paragraph", "paragraphs") +
                " left out for an active time of none (ending where it begins)");
        if (neverShown_)
            report.SourceRepairs.push_back(
                Counted(neverShown_, "paragraph", "paragraphs") +
                " left out: a sequence's paragraph before them lasts for ever");
        if (const size_t circles = styles_.Circles())
            report.SourceRepairs.push_back(
                Counted(circles, "style naming itself", "styles naming themselves") +
                " (directly or through others) read without that naming");
    }

private:
    // What an element's descendants inherit from it.
    struct Context {
        ActiveInterval Interval;  // seconds
        TextStyle Style;
    };

    // A <p> and what its ancestors gave it.
    struct Paragraph {
        pugi::xml_node Node;
        Context Given;  // its interval, and its style: its own, inherited and from its region
        bool Sequence = false;  // its spans follow one another
    };

    // An element whose children are being walked: where the next child counts its begin from (its
    // begin, or in a sequence the end of the child before, which may never come).
    struct Level {
        pugi::xml_node Next;  // the child to come
        Context Inherited;
        bool Sequence;
        double From;
        bool Never = false;  // in a sequence, a child before lasts for ever

        // A child entered: in a sequence, the next one starts where it ends, and none shows after
        // one that lasts for ever.
        void Entered(const ActiveInterval& child) {
            if (!Sequence) return;
            if (child.ForEver)
                Never = true;
            else
                From = *child.End;
        }
    };

    // A piece of a paragraph's time that shows one text, and the text.
    struct Piece {
        double Begin = 0, End = 0;
        FormattedText Text;
    };

    int32_t Frames(double seconds) const {
        const double milliseconds = std::round(seconds * 1000);
        return time_.FramesOfMilliseconds(
            std::isfinite(milliseconds) ? static_cast<int64_t>(std::min(milliseconds, 1e15)) : 0);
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
            if (!HasLocalName(child, "body")) continue;
            timing_ = TimingModel(rates_);
            const Context body = Enter(child, ReadAttributes(child), Context{}, 0, false);
            levels_.push_back({child.first_child(), body, IsSequence(child), body.Interval.Begin});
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
    // What an element passes on: its interval, counted from `from` within its parent's (in a
    // sequence, with its implicit duration), its region's formatting and its own.
    Context Enter(const pugi::xml_node& node, const Attributes& attributes, const Context& parent,
                  double from, bool inSequence) {
        Context context = parent;
        context.Interval =
            IntervalOf(timing_.Of(node, attributes, inSequence), from, parent.Interval);
        if (!attributes.Region.empty())
            if (const TextStyle* region = styles_.Region(attributes.Region))
                context.Style.Take(*region);
        context.Style.Take(styles_.StyleOf(attributes));
        return context;
    }

    // The next <p> of the body, in the document's order, with its interval.
    bool NextParagraph(Paragraph& paragraph) {
        while (!levels_.empty()) {
            Level& level = levels_.back();
            const pugi::xml_node node = level.Next;
            if (!node) {
                levels_.pop_back();
                continue;
            }
            level.Next = node.next_sibling();
            const bool isParagraph = HasLocalName(node, "p");
            if (!isParagraph && (!IsTimedElement(node) || HasLocalName(node, "span"))) continue;
            if (level.Never) {
                neverShown_ += isParagraph ? 1 : ParagraphsIn(node);
                continue;
            }
            const Attributes attributes = ReadAttributes(node);
            const Context context =
                Enter(node, attributes, level.Inherited, level.From, level.Sequence);
            level.Entered(context.Interval);
            if (!isParagraph) {
                levels_.push_back({node.first_child(), context, IsSequence(node, attributes),
                                   context.Interval.Begin});
                continue;
            }
            paragraph = {node, context, IsSequence(node, attributes)};
            return true;
        }
        return false;
    }

    // How many paragraphs stand in an element.
    static size_t ParagraphsIn(const pugi::xml_node& node) {
        size_t count = 0;
        for (pugi::xml_node at = node.first_child(); at && at != node;) {
            if (HasLocalName(at, "p")) count += 1;
            if (at.first_child() && !HasLocalName(at, "p")) {
                at = at.first_child();
                continue;
            }
            while (at != node && !at.next_sibling())
                at = at.parent();
            if (at != node) at = at.next_sibling();
        }
        return count;
    }

    // The pieces of a paragraph's time that show one text each: where its spans have times of
    // their own, a piece between each two of their begins and ends (the spans shown in it), at
    // most MaxPieces of them; otherwise the whole of it. Pieces that show no text are left out,
    // and a piece that shows what the one before shows continues it.
    void ReadPieces(const Paragraph& paragraph) {
        const double begin = paragraph.Given.Interval.Begin;
        // nothing ends it: the end its spans give it, or a few seconds
        std::optional<double> given = paragraph.Given.Interval.End;
        if (!given)
            if (const std::optional<double> implicit =
                    timing_.Of(paragraph.Node, ReadAttributes(paragraph.Node), true).Duration)
                given = begin + *implicit;
        const double end = given ? *given : begin + UnboundedDuration;
        // an active time that ends where it begins holds no moment: TTML never shows it
        if (end == begin) {
            ++neverActive_;
            return;
        }
        std::vector<double> times = {begin, end};  // an end before the begin stays as written
        WalkText(paragraph, std::nullopt, end > begin ? &times : nullptr);
        if (end > begin) {
            std::sort(times.begin(), times.end());
            times.erase(std::unique(times.begin(), times.end()), times.end());
            times.erase(std::remove_if(times.begin(), times.end(),
                                       [&](double time) { return time < begin || time > end; }),
                        times.end());
            if (times.size() > MaxPieces + 1) times = {begin, end};
        }
        const bool whole = times.size() == 2;  // the text read already is the one to show
        for (size_t at = 0; at + 1 < times.size(); ++at) {
            if (!whole) WalkText(paragraph, times[at], nullptr);
            if (text_.Text().empty()) continue;
            if (!pieces_.empty() && pieces_.back().End == times[at] &&
                SameText(pieces_.back().Text, text_)) {
                pieces_.back().End = times[at + 1];
                continue;
            }
            pieces_.push_back({times[at], times[at + 1], std::move(text_)});
        }
    }

    static bool SameText(const FormattedText& a, const FormattedText& b) {
        return a.Text() == b.Text() && SameFormatting(a.Formatting(), b.Formatting());
    }

    // The text of a <p> (where `at` is given, what of it shows then; where times is given, the
    // begins and ends of its spans go to it too): its spans' styles switched where they change,
    // blanks as XML has them (runs of blanks and line ends are one blank, none at a line's start or
    // end), <br/> a new line, C1 control characters dropped (U+0085, next line, a new line).
    void WalkText(const Paragraph& paragraph, std::optional<double> at,
                  std::vector<double>* times) {
        text_.Clear();
        text_.SetDefaultAlignment(paragraph.Given.Style.Place());
        blank_ = false;
        lineStart_ = true;
        spans_.clear();
        const Context& given = paragraph.Given;
        AppendText(paragraph.Node.value(), given.Style.Styles());
        spans_.push_back(
            {paragraph.Node.first_child(), given, paragraph.Sequence, given.Interval.Begin});
        while (!spans_.empty()) {
            Level& level = spans_.back();
            const pugi::xml_node current = level.Next;
            if (!current) {
                spans_.pop_back();
                continue;
            }
            level.Next = current.next_sibling();
            const Context inherited = level.Inherited;
            if (current.type() == pugi::node_pcdata || current.type() == pugi::node_cdata) {
                AppendText(current.value(), inherited.Style.Styles());
            } else if (HasLocalName(current, "br")) {
                SwitchTo(inherited.Style.Styles());  // so that no style runs on into the next line
                text_.LineBreak();
                blank_ = false;
                lineStart_ = true;
            } else if (HasLocalName(current, "span")) {
                if (level.Never) continue;
                const Attributes attributes = ReadAttributes(current);
                Context span = Enter(current, attributes, inherited, level.From, level.Sequence);
                level.Entered(span.Interval);
                if (times) {
                    times->push_back(span.Interval.Begin);
                    if (span.Interval.End) times->push_back(*span.Interval.End);
                }
                if (at && !span.Interval.Contains(*at)) continue;
                AppendText(current.value(), span.Style.Styles());
                const bool sequence = IsSequence(current, attributes);
                spans_.push_back({current.first_child(), span, sequence, span.Interval.Begin});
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
            if (const char control = C1ControlAt(text, at)) {
                if (control == NextLine) {
                    SwitchTo(styles);
                    text_.LineBreak();
                    blank_ = false;
                    lineStart_ = true;
                }
                at += 2;
                continue;
            }
            size_t end = at + 1;
            while (end < text.size() && !IsWhiteSpace(text[end]) && !C1ControlAt(text, end))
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

    // The second byte of the C1 control character (U+0080 to U+009F) whose UTF-8 stands at
    // text[at]; 0 where there is none.
    static char C1ControlAt(std::string_view text, size_t at) {
        const bool control = text[at] == '\xC2' && at + 1 < text.size() &&
                             static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
                             static_cast<unsigned char>(text[at + 1]) <= 0x9F;
        return control ? text[at + 1] : 0;
    }
    static constexpr char NextLine = '\x85';  // U+0085

    void SwitchTo(StyleSet styles) {
        for (const Style style : Styles)
            if (text_.IsOn(style) != ((styles & style) != 0))
                text_.Switch(style, (styles & style) != 0);
    }

    LineReader& lines_;
    Timeline time_;
    bool loaded_ = false;
    BulkMemory memory_;       // before the document, which gives its memory back to it
    char* source_ = nullptr;  // the document, parsed in place
    size_t size_ = 0;
    pugi::xml_document document_;
    std::string damage_;
    TimeRates rates_;
    double rootHeight_ = -1;  // pixels, where the root gives its extent
    StyleSheet styles_;
    TimingModel timing_;
    std::vector<Level> levels_;
    std::vector<Level> spans_;
    std::deque<Piece> pieces_;  // of the paragraph read last, still to be handed out
    Piece shown_;               // handed out last
    size_t neverShown_ = 0;
    size_t neverActive_ = 0;  // paragraphs whose active time ends where it begins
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
