// Entries put into time order (see time_order.h).
#include "time/time_order.h"

#include <algorithm>

namespace quintara {

// The size before the push is the entry's place in reading order, which survives sorting.
void TimeOrder::Keep(const SubtitleEntry& entry) {
    kept_.push_back({entry.Start, entry.End, std::string(entry.Text), std::nullopt,
                     entry.EndsAtNextStart, kept_.size(), false});
    if (entry.Formatting) kept_.back().Formatting = *entry.Formatting;
}

void TimeOrder::Sort() {
    // Starts below 1 compare equal to 1, so stability is what keeps them in reading order.
    std::stable_sort(kept_.begin(), kept_.end(), [](const KeptEntry& a, const KeptEntry& b) {
        return ShownStart(a.Start) < ShownStart(b.Start);
    });
}

void TimeOrder::NoteTakenInReadingOrder() {
    // One slot per entry read, null where not taken, undoes the sort without moving kept_.
    std::vector<const KeptEntry*> taken(kept_.size(), nullptr);
    for (const KeptEntry& kept : kept_)
        if (kept.Taken) taken[kept.Read] = &kept;
    for (const KeptEntry* kept : taken)
        if (kept) Note({kept->Start, kept->End, {}, nullptr, false});
}

SubtitleEntry TimeOrder::Entry(size_t index) const {
    const KeptEntry& kept = kept_[index];
    // Formatting points into kept_, so a later Keep or Sort can invalidate it.
    return {kept.Start, kept.End, kept.Text, kept.Formatting ? &*kept.Formatting : nullptr,
            kept.EndsAtNextStart};
}

}  // namespace quintara
