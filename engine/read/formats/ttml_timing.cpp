// TTML's timing model (see ttml_timing.h).
#include "read/formats/ttml_timing.h"

#include <algorithm>
#include <vector>

#include "read/formats/ttml_attributes.h"
#include "text/characters.h"

namespace quintara {

bool IsTimedName(std::string_view name) {
    return name == "p" || name == "span" || name == "div" || name == "body" || name == "seq" ||
           name == "par";
}

bool IsTimedElement(const pugi::xml_node& node) {
    return node.type() == pugi::node_element && IsTimedName(LocalName(node.name()));
}

bool IsSequence(const pugi::xml_node& node, const Attributes& attributes) {
    return attributes.TimeContainer == "seq" || HasLocalName(node, "seq");
}

bool IsSequence(const pugi::xml_node& node) {
    return IsSequence(node, ReadAttributes(node));
}

namespace {

// An element being measured: how long its children take so far.
struct Measuring {
    pugi::xml_node Node;
    pugi::xml_node Next;  // the child to come
    bool Sequence;
    double Children = 0;   // the end of the last child so far, from the element's begin
    bool ForEver = false;  // a child lasts for ever
};

// Text of its own, other than white space, is an anonymous span: a text node, or the text an
// element that holds text only has as its value.
bool IsText(const pugi::xml_node& node) {
    return !TrimWhiteSpace(node.value()).empty();
}

// A child's end taken into its parent's implicit duration: the latest end in a parallel
// container, the sum in a sequence; a child for ever makes the parent last for ever.
void Fold(Measuring& parent, const std::optional<double>& childEnds) {
    if (!childEnds)
        parent.ForEver = true;
    else if (parent.Sequence)
        parent.Children += *childEnds;
    else
        parent.Children = std::max(parent.Children, *childEnds);
}

}  // namespace

ElementTiming TimingModel::Given(const Attributes& attributes) const {
    ElementTiming timing;
    timing.BeginOffset = std::max(SecondsOf(attributes.Begin, rates_), 0.0);
    const double end = SecondsOf(attributes.End, rates_);
    const double duration = SecondsOf(attributes.Duration, rates_);
    if (end >= 0) timing.EndOffset = end;
    if (duration >= 0) timing.Duration = duration;
    return timing;
}

ElementTiming TimingModel::Of(const pugi::xml_node& element, const Attributes& attributes,
                              bool implicit) {
    ElementTiming timing = Given(attributes);
    if (implicit && !timing.EndOffset && !timing.Duration) timing.Duration = Measure(element);
    return timing;
}

// Where an element with that timing ends, from the point its begin counts from; none: for ever.
static std::optional<double> EndsAt(const ElementTiming& timing) {
    std::optional<double> ends;
    if (timing.EndOffset) ends = std::max(*timing.EndOffset, timing.BeginOffset);
    if (timing.Duration) {
        const double byDuration = timing.BeginOffset + std::max(*timing.Duration, 0.0);
        ends = ends ? std::min(*ends, byDuration) : byDuration;
    }
    return ends;
}

std::optional<double> TimingModel::Measure(const pugi::xml_node& element) {
    if (const auto found = implicit_.find(element.internal_object()); found != implicit_.end())
        return found->second;
    std::vector<Measuring> stack;
    const auto start = [&](const pugi::xml_node& node) {
        const bool sequence = IsSequence(node);
        stack.push_back({node, node.first_child(), sequence});
        // an element that holds text only has it as its value, not as a child
        if (IsText(node)) stack.back().ForEver = !sequence;
    };
    start(element);
    std::optional<double> measured;
    while (!stack.empty()) {
        Measuring& top = stack.back();
        if (const pugi::xml_node child = top.Next) {
            top.Next = child.next_sibling();
            if (IsTimedElement(child)) {
                const ElementTiming given = Given(ReadAttributes(child));
                const auto known = implicit_.find(child.internal_object());
                if (given.EndOffset || given.Duration || known != implicit_.end()) {
                    ElementTiming timing = given;
                    if (!given.EndOffset && !given.Duration) timing.Duration = known->second;
                    Fold(top, EndsAt(timing));
                } else {
                    start(child);
                }
            } else if (child.type() != pugi::node_element && IsText(child) && !top.Sequence) {
                top.ForEver = true;  // in a sequence, text of its own takes no time
            }
            continue;
        }
        measured = top.ForEver ? std::nullopt : std::optional<double>(top.Children);
        implicit_[top.Node.internal_object()] = measured;
        const pugi::xml_node done = top.Node;
        stack.pop_back();
        if (stack.empty()) break;
        ElementTiming timing = Given(ReadAttributes(done));
        timing.Duration = measured;
        Fold(stack.back(), EndsAt(timing));
    }
    return measured;
}

ActiveInterval IntervalOf(const ElementTiming& timing, double from, const ActiveInterval& parent) {
    ActiveInterval interval;
    interval.Begin = from + timing.BeginOffset;
    if (timing.EndOffset) interval.End = from + *timing.EndOffset;
    if (timing.Duration) {
        const double byDuration = interval.Begin + *timing.Duration;
        interval.End = interval.End ? std::min(*interval.End, byDuration) : byDuration;
    }
    interval.ForEver = !interval.End;
    if (parent.End && (!interval.End || *interval.End > *parent.End)) interval.End = parent.End;
    return interval;
}

}  // namespace quintara
