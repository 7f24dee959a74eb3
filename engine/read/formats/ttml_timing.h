// TTML's timing model for the elements that time subtitles (body, div, p, span; elements called
// seq or par act as divisions): each is a parallel time container (the default), whose children
// begin from its begin, or a sequential one (timeContainer="seq"), whose children begin each from
// the end of the one before. An element's active duration is given by its end (from the same
// point its begin counts from) or its dur, or else is implicit: a parallel container lasts until
// its last child ends, a sequential one until its last child ends in turn; text of its own lasts
// for ever in a parallel container and no time in a sequential one. A duration that lasts for
// ever is cut where the element around it ends.
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string_view>
#include <unordered_map>

#include "read/formats/ttml_attributes.h"
#include "read/formats/ttml_time.h"

namespace quintara {

// Whether an element takes part in timing: body, div, p, span, seq, par (by its name, its local
// name given).
bool IsTimedElement(const pugi::xml_node& node);
bool IsTimedName(std::string_view localName);
// Whether an element's children follow one another (its attributes given, or read).
bool IsSequence(const pugi::xml_node& node, const Attributes& attributes);
bool IsSequence(const pugi::xml_node& node);

struct ElementTiming {
    double BeginOffset = 0;           // seconds after the point it counts from
    std::optional<double> EndOffset;  // its end, where it gives one, from the same point
    // seconds of its active duration where it gives no end (its dur, or implicit); none: for ever
    std::optional<double> Duration;
};

// The timing of elements, an element's implicit duration worked out only where it is asked for:
// in a parallel container, an element that lasts for ever cut where its parent ends is placed as
// its implicit duration would place it (its parent ends no earlier than its children), so only a
// sequence needs to know when a child that gives no end ends.
class TimingModel {
public:
    explicit TimingModel(const TimeRates& rates = {}) : rates_(rates) {}
    // The timing an element gives: its begin, and its end or dur; none, where it gives neither,
    // unless `implicit` asks for the duration its children and text give it.
    ElementTiming Of(const pugi::xml_node& element, const Attributes& attributes, bool implicit);

private:
    // The implicit duration of an element, bottom up without recursion, each element once.
    std::optional<double> Measure(const pugi::xml_node& element);
    ElementTiming Given(const Attributes& attributes) const;

    TimeRates rates_;
    std::unordered_map<const void*, std::optional<double>> implicit_;  // measured so far
};

// Where an element is active, in seconds from the document's start: its begin, and its end, none
// where it lasts for ever.
struct ActiveInterval {
    double Begin = 0;
    std::optional<double> End;
    bool ForEver = true;  // its own end never comes (End, where given, is its parent's)

    bool Contains(double time) const { return time >= Begin && (!End || time < *End); }
};

// The interval of an element whose timing is `timing`, counted from `from` (its parent's begin, or
// in a sequence the end of the sibling before), within its parent's interval.
ActiveInterval IntervalOf(const ElementTiming& timing, double from, const ActiveInterval& parent);

}  // namespace quintara
