// TTML's styling (see ttml_styles.h).
#include "read/formats/ttml_styles.h"

#include <algorithm>

#include "read/formats/ttml_time.h"
#include "text/characters.h"

namespace quintara {

namespace {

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

}  // namespace

std::string_view SecondLength(std::string_view lengths) {
    lengths = TrimWhiteSpace(lengths);
    const size_t blank = lengths.find_first_of(WhiteSpace);
    if (blank == std::string_view::npos) return {};
    return TrimWhiteSpace(lengths.substr(blank));
}

namespace {

// Each name of a list of names separated by white space, in turn.
template <typename Use>
void ForEachName(std::string_view names, Use use) {
    for (size_t at = 0; at < names.size();) {
        size_t end = at;
        while (end < names.size() && !IsWhiteSpace(names[end]))
            ++end;
        if (end > at) use(names.substr(at, end - at));
        at = end + 1;
    }
}

}  // namespace

void StyleSheet::Index(const pugi::xml_node& root, double rootHeight) {
    rootHeight_ = rootHeight;
    std::vector<pugi::xml_node> styles, regions;
    for (const pugi::xml_node& head : root.children()) {
        if (!HasLocalName(head, "head")) continue;
        for (const pugi::xml_node& part : head.children()) {
            for (const pugi::xml_node& item : part.children()) {
                const std::string_view id = ReadAttributes(item).Id;
                if (id.empty()) continue;
                if (HasLocalName(part, "styling") && HasLocalName(item, "style") &&
                    styles_.emplace(id, Entry{item, Entry::State::Unresolved, false, {}}).second)
                    styles.push_back(item);
                if (HasLocalName(part, "layout") && HasLocalName(item, "region"))
                    regions.push_back(item);
            }
        }
    }
    // in the document's order, so that where styles name each other in a circle, the first one
    // decides where the circle is cut
    for (const pugi::xml_node& style : styles)
        Resolve(styles_.at(ReadAttributes(style).Id));
    for (const pugi::xml_node& region : regions)
        regions_.emplace(ReadAttributes(region).Id, RegionStyle(region));
}

// Resolved without recursion, each style once: a frame a style being resolved, its names taken in
// turn; a name that leads back to a style still being resolved adds nothing.
const TextStyle& StyleSheet::Resolve(Entry& first) {
    if (first.Now == Entry::State::Resolved) return first.Style;
    struct Frame {
        Entry* Of;
        Attributes Read;
        size_t At = 0;  // in Read.StyleNames
        TextStyle Style;
    };
    std::vector<Frame> frames;
    const auto start = [&](Entry& entry) {
        entry.Now = Entry::State::Resolving;
        frames.push_back({&entry, ReadAttributes(entry.Node), 0, {}});
    };
    start(first);
    while (!frames.empty()) {
        Frame& frame = frames.back();
        const std::string_view names = frame.Read.StyleNames;
        while (frame.At < names.size() && IsWhiteSpace(names[frame.At]))
            ++frame.At;
        if (frame.At < names.size()) {
            size_t end = frame.At;
            while (end < names.size() && !IsWhiteSpace(names[end]))
                ++end;
            const auto found = styles_.find(names.substr(frame.At, end - frame.At));
            frame.At = end;
            if (found == styles_.end()) continue;
            Entry& named = found->second;
            if (named.Now == Entry::State::Resolved)
                frame.Style.Take(named.Style);
            else if (named.Now == Entry::State::Resolving)
                NoteCircle(*frame.Of);
            else
                start(named);  // frame may move: not used after this
            continue;
        }
        frame.Style.Take(frame.Read.Style);
        Entry& done = *frame.Of;
        done.Style = frame.Style;
        done.Now = Entry::State::Resolved;
        frames.pop_back();
        if (!frames.empty()) frames.back().Style.Take(done.Style);
    }
    return first.Style;
}

void StyleSheet::NoteCircle(Entry& naming) {
    if (naming.InCircle) return;
    naming.InCircle = true;
    ++circles_;
}

TextStyle StyleSheet::StyleOf(const Attributes& attributes) const {
    TextStyle style = Named(attributes.StyleNames);
    style.Take(attributes.Style);
    return style;
}

// A region's formatting: the <style> elements inside it, the styles it names and its own
// attributes, and its place: where its text stands in the picture, by the region's origin, its
// extent (down to the picture's bottom where it gives none) and its displayAlign (the region's
// top where it gives none, as TTML has it): in the top third of the picture at the top, in the
// bottom third at the bottom, else in the middle. A region without an origin places nothing.
TextStyle StyleSheet::RegionStyle(const pugi::xml_node& region) {
    TextStyle style;
    for (const pugi::xml_node& inner : region.children())
        if (HasLocalName(inner, "style")) style.Take(StyleOf(ReadAttributes(inner)));
    style.Take(StyleOf(ReadAttributes(region)));
    const double top = HeightPart(SecondLength(AttributeOf(region, "origin")), rootHeight_);
    if (top < 0) return style;
    double height = HeightPart(SecondLength(AttributeOf(region, "extent")), rootHeight_);
    if (height < 0) height = std::max(0.0, 1 - top);
    const double textAt = style.Row == 1   ? top + height  // after
                          : style.Row == 2 ? top + height / 2
                                           : top;  // before
    style.Row = textAt <= 1.0 / 3 ? 3 : textAt >= 2.0 / 3 ? 1 : 2;
    return style;
}

TextStyle StyleSheet::Named(std::string_view names) const {
    TextStyle style;
    ForEachName(names, [&](std::string_view name) {
        const auto found = styles_.find(name);
        if (found != styles_.end()) style.Take(found->second.Style);
    });
    return style;
}

const TextStyle* StyleSheet::Region(std::string_view id) const {
    const auto found = regions_.find(id);
    return found == regions_.end() ? nullptr : &found->second;
}

}  // namespace quintara
