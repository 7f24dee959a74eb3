// One subtitle at a time (see screen_rule.h).
#include "screen/screen_rule.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "time/time_order.h"

namespace quintara {

constexpr int32_t LastFrame = std::numeric_limits<int32_t>::max();

bool ScreenRule::Add(const SubtitleEntry& given) {
    HeldEntry& entry = store_.Hold(given, tidy_);
    entry.Order = ++order_;
    if (entry.Text.empty()) {
        ++withoutText_;
        store_.Release(entry);
        return false;
    }
    if (entry.End < entry.Start) {
        LeaveTheShortWay();
        AddReversed(entry);
        return true;
    }
    entry.Start = entry.ReadStart = ShownStart(entry.Start);
    if (entry.End < entry.Start) {
        ++withoutFrame_;
        store_.Release(entry);
        return false;
    }
    if (!TakeTheShortWay(entry)) {
        LeaveTheShortWay();
        AddOnScreen(entry);
    }
    return true;
}

// The short way, while nothing but one entry shows (and the one before it, which it touches,
// waits): an entry that starts after it writes it; one that touches it or overlaps its end starts
// on the frame after it. Anything else takes the general case.
bool ScreenRule::TakeTheShortWay(HeldEntry& entry) {
    if (!shown_.empty() || hasHeld_ || !waitingReversed_.empty()) return false;
    const int32_t start = entry.Start;
    if (waiting_) {
        if (start <= waiting_->End) return false;
        Write(*waiting_);
        waiting_ = nullptr;
    }
    if (!alone_ || start > alone_->End) {
        if (start <= written_) return false;
        if (alone_) Write(*alone_);
        written_ = start - 1;
        alone_ = &entry;
        return true;
    }
    const bool startsLater =
        alone_->Start < start || (alone_->Start == start && alone_->ReadStart != start);
    if (!startsLater || entry.End <= alone_->End) return false;
    ++movedStarts_;
    entry.Start = alone_->End + 1;
    waiting_ = alone_;
    alone_ = &entry;
    return true;
}

void ScreenRule::Write(HeldEntry& entry) {
    script_.WriteEntry(entry.Start, entry.End, entry.Text, entry.Formatting);
    lastEnd_ = entry.End;
    written_ = entry.End;
    store_.Release(entry);
}

// The general case takes over the entries the short way holds, and writes the frames before the
// start of the one read last, as it does for every entry: an entry read after it that starts
// before it comes too late.
void ScreenRule::LeaveTheShortWay() {
    if (!alone_) return;
    if (waiting_) shown_.push_back(waiting_);
    shown_.push_back(alone_);
    const int32_t readStart = alone_->ReadStart;
    waiting_ = alone_ = nullptr;
    WriteUpTo(readStart - 1);
}

void ScreenRule::AddOnScreen(HeldEntry& entry) {
    const int32_t start = entry.ReadStart;
    if (start <= written_) {
        tooLate_ = true;
        return store_.Release(entry);
    }
    WriteUpTo(start - 1);
    if (ShowingFrom(start) == 0) {
        WriteHeld();  // what it shows has ended: nothing can continue it, and the short way resumes
        for (HeldEntry* shown : shown_)
            store_.Release(*shown);
        shown_.clear();
        alone_ = &entry;
        return;
    }
    const int32_t begin = MovedStart(entry);
    movedStarts_ += begin != start;
    if (RepeatsOneShowing(entry)) {
        ++echoes_;  // the same text at the same frames adds nothing
        return store_.Release(entry);
    }
    if (ShowingFrom(begin) + 1 > MostShownTogether) {
        crowdedFrom_ = begin;
        return store_.Release(entry);
    }
    entry.Start = begin;
    Insert(entry);
}

// A partial overlap starts on the frame after the latest end of the entries showing that end
// before it, whatever else shows; those read with the same start show together with it.
int32_t ScreenRule::MovedStart(const HeldEntry& entry) const {
    const int32_t start = entry.ReadStart;
    int32_t begin = start;
    for (const HeldEntry* other : shown_) {
        const bool earlier =
            other->Start < start || (other->Start == start && other->ReadStart != start);
        if (earlier && other->End >= start && other->End < entry.End)
            begin = std::max(begin, other->End + 1);
    }
    return begin;
}

// Whether an entry read with the same start, end, text and formatting as entry is on screen.
bool ScreenRule::RepeatsOneShowing(const HeldEntry& entry) const {
    for (const HeldEntry* shown : shown_)
        if (shown->ReadStart == entry.ReadStart && shown->End == entry.End &&
            shown->Text == entry.Text && SameFormatting(shown->Formatting, entry.Formatting))
            return true;
    return false;
}

// How many entries on screen have not ended by frame.
size_t ScreenRule::ShowingFrom(int32_t frame) const {
    size_t showing = 0;
    for (const HeldEntry* shown : shown_)
        showing += shown->End >= frame;
    return showing;
}

bool ScreenRule::ShowsAt(int32_t frame) const {
    for (const HeldEntry* shown : shown_)
        if (shown->Start <= frame && shown->End >= frame) return true;
    return false;
}

// Into the entries on screen, after those that start at its start or before.
void ScreenRule::Insert(HeldEntry& entry) {
    auto place = shown_.end();
    while (place != shown_.begin() && (*std::prev(place))->Start > entry.Start)
        --place;
    shown_.insert(place, &entry);
}

// Writes the stretches up to frame: where the entries showing change, a stretch ends.
void ScreenRule::WriteUpTo(int32_t frame) {
    while (written_ < frame) {
        const int32_t from = written_ + 1;
        DropEnded(from);
        int32_t to = frame;
        bool any = false;
        for (const HeldEntry* shown : shown_) {
            if (shown->End < from) continue;
            if (shown->Start <= from) {
                any = true;
                to = std::min(to, shown->End);
            } else {
                to = std::min(to, shown->Start - 1);
            }
        }
        if (any)
            Show(from, to);
        else
            WriteHeld();  // a gap: what follows continues nothing
        written_ = to;
    }
}

// Gives back the entries that ended before frame, but one the held stretch shows.
void ScreenRule::DropEnded(int32_t frame) {
    const auto ended = [this, frame](HeldEntry* shown) {
        if (shown->End >= frame ||
            (hasHeld_ &&
             std::binary_search(held_->Orders.begin(), held_->Orders.end(), shown->Order)))
            return false;
        store_.Release(*shown);
        return true;
    };
    shown_.erase(std::remove_if(shown_.begin(), shown_.end(), ended), shown_.end());
}

void ScreenRule::Show(int32_t from, int32_t to) {
    Stretch& stretch = *next_;
    stretch.Start = from;
    stretch.End = to;
    stretch.Orders.clear();
    for (const HeldEntry* shown : shown_)
        if (shown->Start <= from && shown->End >= from) {
            stretch.Orders.push_back(shown->Order);
            stretch.Only = shown;
        }
    if (stretch.Orders.size() > 1) {
        std::sort(stretch.Orders.begin(), stretch.Orders.end());
        stretch.Only = nullptr;
        stretch.Together.Clear(styles_);
        for (HeldEntry* shown : shown_) {
            if (shown->Start > from || shown->End < from) continue;
            stretch.Together.Add(shown->Text, shown->Formatting);
            togetherEntries_ += !shown->Together;
            shown->Together = true;
        }
    }
    if (hasHeld_ && held_->End == from - 1 && Continues(stretch)) {
        held_->End = to;
        // an entry the held line did not show, adding nothing to it, is an echo
        if (!std::includes(held_->Orders.begin(), held_->Orders.end(), stretch.Orders.begin(),
                           stretch.Orders.end())) {
            ++echoes_;
            std::vector<size_t>& orders = held_->Orders;
            orders.insert(orders.end(), stretch.Orders.begin(), stretch.Orders.end());
            std::sort(orders.begin(), orders.end());
            orders.erase(std::unique(orders.begin(), orders.end()), orders.end());
        }
        return;
    }
    WriteHeld();
    if (!stretch.Only) {
        ++togetherStretches_;
        placeOfLast_ += stretch.Together.PlacesDiffer();
    }
    std::swap(held_, next_);  // the stretches stay where they are
    hasHeld_ = true;
}

// Whether two ascending lists have an element in common.
static bool ShareAny(const std::vector<size_t>& a, const std::vector<size_t>& b) {
    for (auto x = a.begin(), y = b.begin(); x != a.end() && y != b.end();) {
        if (*x == *y) return true;
        if (*x < *y)
            ++x;
        else
            ++y;
    }
    return false;
}

// The same lines as the stretch held, and an entry in common with it.
bool ScreenRule::Continues(const Stretch& stretch) const {
    if (!ShareAny(held_->Orders, stretch.Orders)) return false;
    if (held_->Only && stretch.Only) return held_->Only == stretch.Only;
    // a line of one entry is composed to be compared with one of several
    const auto composed = [this](const Stretch& of, ComposedText& scratch) -> const ComposedText& {
        if (!of.Only) return of.Together;
        scratch.Clear(styles_);
        scratch.Add(of.Only->Text, of.Only->Formatting);
        return scratch;
    };
    ComposedText heldScratch, stretchScratch;
    return composed(*held_, heldScratch).SameLines(composed(stretch, stretchScratch));
}

void ScreenRule::Write(const Stretch& stretch) {
    if (stretch.Only)
        script_.WriteEntry(stretch.Start, stretch.End, stretch.Only->Text,
                           stretch.Only->Formatting);
    else
        script_.WriteEntry(stretch.Start, stretch.End, stretch.Together.Text(),
                           stretch.Together.Formatting());
    lastEnd_ = stretch.End;
    if (!waitingReversed_.empty()) WriteWaitingReversed(stretch.End);
}

void ScreenRule::WriteHeld() {
    if (!hasHeld_) return;
    Write(*held_);
    hasHeld_ = false;
}

void ScreenRule::AddReversed(HeldEntry& entry) {
    if (entry.Start > written_ + 1) WriteUpTo(entry.Start - 1);
    if (entry.Start > written_ && ShowsAt(entry.Start)) {
        waitingReversed_.push_back(&entry);
        return;
    }
    WriteHeld();
    WriteReversed(entry);
}

// An entry that ends before it starts, after the line written last: a start not after that line's
// end moves past it.
void ScreenRule::WriteReversed(HeldEntry& entry) {
    int32_t start = entry.Start;
    if (start <= lastEnd_) {
        start = lastEnd_ == LastFrame ? lastEnd_ : lastEnd_ + 1;
        ++movedStarts_;
    }
    script_.WriteEntry(start, entry.End, entry.Text, entry.Formatting);
    lastEnd_ = entry.End;
    ++endsBeforeStart_;
    if (endsBeforeStartLines_.size() < ConversionReport::MaxListedLines)
        endsBeforeStartLines_.push_back(script_.Lines());
    store_.Release(entry);
}

// The entries that end before they start waiting for a line that ends at upTo or later.
void ScreenRule::WriteWaitingReversed(int32_t upTo) {
    size_t written = 0;
    for (; written < waitingReversed_.size() && waitingReversed_[written]->Start <= upTo; ++written)
        WriteReversed(*waitingReversed_[written]);
    waitingReversed_.erase(waitingReversed_.begin(),
                           waitingReversed_.begin() + static_cast<std::ptrdiff_t>(written));
}

void ScreenRule::KeepTexts() {
    store_.KeepTexts();
}

void ScreenRule::Finish() {
    if (waiting_) Write(*waiting_);
    if (alone_) Write(*alone_);
    waiting_ = alone_ = nullptr;
    WriteUpTo(LastFrame);
    WriteHeld();
    WriteWaitingReversed(LastFrame);
}

void ScreenRule::AddToReport(ConversionReport& report) const {
    report.MovedStarts = movedStarts_;
    report.ShownTogether = togetherEntries_;
    report.TogetherStretches = togetherStretches_;
    report.EchoesFolded = echoes_;
    report.PlaceOfLastStarted = placeOfLast_;
    report.WithoutText = withoutText_;
    report.WithoutFrame = withoutFrame_;
    report.EndsBeforeStart = endsBeforeStart_;
    report.EndsBeforeStartLines = endsBeforeStartLines_;
}

}  // namespace quintara
