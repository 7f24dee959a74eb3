// One subtitle at a time (see screen_rule.h).
#include "screen/screen_rule.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "screen/tidy_text.h"

namespace quintara {

constexpr int32_t LastFrame = std::numeric_limits<int32_t>::max();

void ScreenRule::KeepText(std::string_view& text, const EntryFormatting*& formatting,
                          std::string& keptText, EntryFormatting& keptFormatting) {
    if (text.data() == keptText.data() && text.size() == keptText.size()) return;
    keptText.assign(text.data(), text.size());
    text = keptText;
    if (formatting && formatting != &keptFormatting) {
        keptFormatting = *formatting;
        formatting = &keptFormatting;
    }
}

void ScreenRule::Add(const SubtitleEntry& given) {
    ++order_;
    SubtitleEntry entry = given;
    if (tidy_) TidyText(entry, tidied_, tidiedFormatting_);
    if (entry.Text.empty()) {
        ++withoutText_;
        return;
    }
    const int32_t start = ShownStart(entry.Start);
    const bool reversed = entry.End < entry.Start;
    if (!reversed && entry.End < start) {
        ++withoutFrame_;
        return;
    }
    if (start < latestStart_)
        ++takenIntoOrder_;
    else
        latestStart_ = start;
    if (reversed) {
        ReleaseAlone();
        return AddReversed(entry);
    }
    if (hasAlone_ && start > alone_.End) {  // the usual case: the entry before it has ended
        WriteAlone();
        written_ = start - 1;
        return HoldAlone(entry, start);
    }
    ReleaseAlone();
    if (start <= written_) {
        tooLate_ = true;
        return;
    }
    WriteUpTo(start - 1);
    if (NothingShowsFrom(start)) {
        WriteHeld();  // what it shows has ended: nothing can continue it
        spare_.splice(spare_.end(), shown_);
        return HoldAlone(entry, start);
    }
    // a partial overlap starts on the frame after the latest end of the entries showing that end
    // before it, whatever else shows; those read with the same start show together with it
    int32_t latest = 0;
    bool overlapped = false;
    for (const Shown& other : shown_) {
        const bool earlier =
            other.Start < start || (other.Start == start && other.ReadStart != start);
        if (earlier && other.End >= start && other.End < entry.End) {
            latest = overlapped ? std::max(latest, other.End) : other.End;
            overlapped = true;
        }
    }
    int32_t begin = start;
    if (overlapped) {
        begin = latest + 1;
        ++movedStarts_;
    }
    if (RepeatsOneShowing(entry, start)) {
        ++echoes_;  // the same text at the same frames adds nothing
        return;
    }
    if (TooManyShowFrom(begin)) {
        crowdedFrom_ = begin;
        return;
    }
    auto place = shown_.end();
    while (place != shown_.begin() && std::prev(place)->Start > begin)
        --place;
    // a node of an entry that ended is used again, its kept text's room with it
    if (spare_.empty()) spare_.emplace_back();
    shown_.splice(place, spare_, spare_.begin());
    Take(entry, start, begin, *std::prev(place));
}

// Notes an entry as shown from begin; a tidied text stands in a buffer the next entry reuses, and
// is kept.
void ScreenRule::Take(const SubtitleEntry& entry, int32_t start, int32_t begin, Shown& shown) {
    shown.Start = begin;
    shown.End = entry.End;
    shown.ReadStart = start;
    shown.Order = order_;
    shown.Text = entry.Text;
    shown.Formatting = entry.Formatting;
    shown.Together = false;
    if (entry.Text.data() == tidied_.data())
        KeepText(shown.Text, shown.Formatting, shown.KeptText, shown.KeptFormatting);
}

static bool SameFormatting(const EntryFormatting* a, const EntryFormatting* b) {
    if (!a || !b) return a == b;
    const auto sameSwitch = [](const StyleSwitch& x, const StyleSwitch& y) {
        return x.At == y.At && x.Which == y.Which;
    };
    return a->Subtitle == b->Subtitle && a->Alignment == b->Alignment && a->Lines == b->Lines &&
           std::equal(a->Switches.begin(), a->Switches.end(), b->Switches.begin(),
                      b->Switches.end(), sameSwitch);
}

// Whether an entry read with the same start, end, text and formatting as entry is on screen.
bool ScreenRule::RepeatsOneShowing(const SubtitleEntry& entry, int32_t start) const {
    for (const Shown& shown : shown_)
        if (shown.ReadStart == start && shown.End == entry.End && shown.Text == entry.Text &&
            SameFormatting(shown.Formatting, entry.Formatting))
            return true;
    return false;
}

// Whether more than MostShownTogether entries would show at frame with one more: the entries
// that have not ended by then are counted.
bool ScreenRule::TooManyShowFrom(int32_t frame) const {
    size_t showing = 1;
    for (const Shown& shown : shown_)
        showing += shown.End >= frame;
    return showing > MostShownTogether;
}

bool ScreenRule::NothingShowsFrom(int32_t frame) const {
    for (const Shown& shown : shown_)
        if (shown.End >= frame) return false;
    return true;
}

void ScreenRule::HoldAlone(const SubtitleEntry& entry, int32_t start) {
    Take(entry, start, start, alone_);
    hasAlone_ = true;
}

void ScreenRule::WriteAlone() {
    script_.WriteEntry(alone_.Start, alone_.End, alone_.Text, alone_.Formatting);
    lastEnd_ = alone_.End;
    written_ = alone_.End;
    hasAlone_ = false;
}

void ScreenRule::ReleaseAlone() {
    if (!hasAlone_) return;
    hasAlone_ = false;
    if (spare_.empty()) spare_.emplace_back();
    shown_.splice(shown_.end(), spare_, spare_.begin());
    Shown& shown = shown_.back();
    shown.Start = alone_.Start;
    shown.End = alone_.End;
    shown.ReadStart = alone_.ReadStart;
    shown.Order = alone_.Order;
    shown.Together = false;
    shown.Text = alone_.Text;
    shown.Formatting = alone_.Formatting;
    // what was kept changes hands
    if (alone_.Text.data() == alone_.KeptText.data()) {
        shown.KeptText.swap(alone_.KeptText);
        shown.Text = shown.KeptText;
    }
    if (alone_.Formatting == &alone_.KeptFormatting) {
        std::swap(shown.KeptFormatting, alone_.KeptFormatting);
        shown.Formatting = &shown.KeptFormatting;
    }
}

void ScreenRule::AddReversed(const SubtitleEntry& entry) {
    if (entry.Start > written_ + 1) WriteUpTo(entry.Start - 1);
    if (entry.Start > written_ && ShowsAt(entry.Start)) {
        waitingReversed_.push_back({entry.Start, entry.End, std::string(entry.Text),
                                    entry.Formatting != nullptr,
                                    entry.Formatting ? *entry.Formatting : EntryFormatting{}});
        return;
    }
    WriteHeld();
    WriteReversed(entry.Start, entry.End, entry.Text, entry.Formatting);
}

bool ScreenRule::ShowsAt(int32_t frame) const {
    for (const Shown& shown : shown_)
        if (shown.Start <= frame && shown.End >= frame) return true;
    return false;
}

// An entry that ends before it starts, after the line written last: a start not after that line's
// end moves past it.
void ScreenRule::WriteReversed(int32_t start, int32_t end, std::string_view text,
                               const EntryFormatting* formatting) {
    if (start <= lastEnd_) {
        start = lastEnd_ == LastFrame ? lastEnd_ : lastEnd_ + 1;
        ++movedStarts_;
    }
    script_.WriteEntry(start, end, text, formatting);
    lastEnd_ = end;
    ++endsBeforeStart_;
    if (endsBeforeStartLines_.size() < ConversionReport::MaxListedLines)
        endsBeforeStartLines_.push_back(script_.Lines());
}

// The entries that end before they start waiting for a line that ends at upTo or later.
void ScreenRule::WriteWaitingReversed(int32_t upTo) {
    size_t written = 0;
    for (; written < waitingReversed_.size() && waitingReversed_[written].Start <= upTo;
         ++written) {
        const Reversed& entry = waitingReversed_[written];
        WriteReversed(entry.Start, entry.End, entry.Text,
                      entry.Formatted ? &entry.Formatting : nullptr);
    }
    waitingReversed_.erase(waitingReversed_.begin(),
                           waitingReversed_.begin() + static_cast<std::ptrdiff_t>(written));
}

// Writes the stretches up to frame: where the entries showing change, a stretch ends.
void ScreenRule::WriteUpTo(int32_t frame) {
    while (written_ < frame) {
        const int32_t from = written_ + 1;
        // entries that ended are dropped, but one the stretch held still shows
        for (auto shown = shown_.begin(); shown != shown_.end();) {
            const auto next = std::next(shown);
            if (shown->End < from &&
                !(hasHeld_ &&
                  std::binary_search(held_->Orders.begin(), held_->Orders.end(), shown->Order)))
                spare_.splice(spare_.end(), shown_, shown);
            shown = next;
        }
        int32_t to = frame;
        bool any = false;
        for (const Shown& shown : shown_) {
            if (shown.End < from) continue;
            if (shown.Start <= from) {
                any = true;
                to = std::min(to, shown.End);
            } else {
                to = std::min(to, shown.Start - 1);
            }
        }
        if (any)
            Show(from, to);
        else
            WriteHeld();  // a gap: what follows continues nothing
        written_ = to;
    }
}

void ScreenRule::Show(int32_t from, int32_t to) {
    Stretch& stretch = *next_;
    stretch.Start = from;
    stretch.End = to;
    stretch.Orders.clear();
    const Shown* only = nullptr;
    for (const Shown& shown : shown_) {
        if (shown.Start > from || shown.End < from) continue;
        stretch.Orders.push_back(shown.Order);
        only = &shown;
    }
    if (stretch.Orders.size() > 1) std::sort(stretch.Orders.begin(), stretch.Orders.end());
    stretch.Composed = stretch.Orders.size() > 1;
    if (stretch.Composed) {
        stretch.Together.Clear(styles_);
        for (Shown& shown : shown_) {
            if (shown.Start > from || shown.End < from) continue;
            stretch.Together.Add(shown.Text, shown.Formatting);
            togetherEntries_ += !shown.Together;
            shown.Together = true;
        }
    } else {
        stretch.Text = only->Text;
        stretch.Formatting = only->Formatting;
    }
    if (hasHeld_ && held_->End == from - 1 && Continues(stretch)) {
        held_->End = to;
        // an entry the held line did not show, adding nothing to it, is an echo
        if (!std::includes(held_->Orders.begin(), held_->Orders.end(), stretch.Orders.begin(),
                           stretch.Orders.end())) {
            ++echoes_;
            held_->Orders.insert(held_->Orders.end(), stretch.Orders.begin(), stretch.Orders.end());
            std::sort(held_->Orders.begin(), held_->Orders.end());
            held_->Orders.erase(std::unique(held_->Orders.begin(), held_->Orders.end()),
                                held_->Orders.end());
        }
        return;
    }
    WriteHeld();
    if (stretch.Composed) {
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
    if (!held_->Composed && !stretch.Composed)
        return held_->Text == stretch.Text && held_->Formatting == stretch.Formatting;
    const auto lines = [this](const Stretch& of, ComposedText& scratch) {
        if (of.Composed) return std::make_pair(of.Together.Text(), of.Together.Alignment());
        scratch.Clear(styles_);
        scratch.Add(of.Text, of.Formatting);
        return std::make_pair(scratch.Text(), scratch.Alignment());
    };
    ComposedText heldScratch, stretchScratch;
    return lines(*held_, heldScratch) == lines(stretch, stretchScratch);
}

void ScreenRule::Write(const Stretch& stretch) {
    if (stretch.Composed)
        script_.WriteComposed(stretch.Start, stretch.End, stretch.Together.Text(),
                              stretch.Together.Alignment(), stretch.Together.Styled());
    else
        script_.WriteEntry(stretch.Start, stretch.End, stretch.Text, stretch.Formatting);
    lastEnd_ = stretch.End;
    if (!waitingReversed_.empty()) WriteWaitingReversed(stretch.End);
}

void ScreenRule::WriteHeld() {
    if (!hasHeld_) return;
    Write(*held_);
    hasHeld_ = false;
}

void ScreenRule::Keep() {
    if (hasAlone_) KeepText(alone_.Text, alone_.Formatting, alone_.KeptText, alone_.KeptFormatting);
    for (Shown& shown : shown_)
        KeepText(shown.Text, shown.Formatting, shown.KeptText, shown.KeptFormatting);
    if (!hasHeld_ || held_->Composed) return;
    for (const Shown& shown : shown_) {
        if (shown.Order != held_->Orders.front()) continue;
        held_->Text = shown.Text;
        held_->Formatting = shown.Formatting;
    }
}

void ScreenRule::Finish() {
    if (hasAlone_) WriteAlone();
    WriteUpTo(LastFrame);
    WriteHeld();
    WriteWaitingReversed(LastFrame);
}

void ScreenRule::AddToReport(ConversionReport& report) const {
    report.TakenIntoOrder = takenIntoOrder_;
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
