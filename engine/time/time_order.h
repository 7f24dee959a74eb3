// Time order: entries are shown by start frame (frame 1 at the earliest), equal starts in reading
// order. The entries the screen takes are noted in reading order, which counts those that come
// before an entry read earlier; a source whose entries come too far out of order for the screen
// rule is kept whole and handed out in time order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vocabulary/formatting.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

// The frame an entry starts showing on: frame 1 at the earliest.
inline int32_t ShownStart(int32_t start) {
    return start < 1 ? 1 : start;
}

class TimeOrder {
public:
    // Notes the next entry taken, in reading order: one that starts before an entry read earlier
    // is taken into order.
    void Note(const SubtitleEntry& entry) {
        const int32_t start = ShownStart(entry.Start);
        if (start < latest_)
            ++takenIntoOrder_;
        else
            latest_ = start;
    }
    size_t TakenIntoOrder() const { return takenIntoOrder_; }

    // Keeps an entry whole (its text and formatting copied), for a source put into time order.
    void Keep(const SubtitleEntry& entry);
    // Puts the entries kept into time order; the i-th of them is then Entry(i), valid while this
    // order lasts.
    void Sort();
    size_t Kept() const { return kept_.size(); }
    SubtitleEntry Entry(size_t index) const;
    // Notes the i-th entry in time order as taken; NoteTakenInReadingOrder then notes those taken
    // in the order they were read.
    void Taken(size_t index) { kept_[index].Taken = true; }
    void NoteTakenInReadingOrder();

private:
    struct KeptEntry {
        int32_t Start, End;
        std::string Text;
        std::optional<EntryFormatting> Formatting;
        bool EndsAtNextStart;
        size_t Read;  // its place in reading order
        bool Taken;
    };
    int32_t latest_ = INT32_MIN;
    size_t takenIntoOrder_ = 0;
    std::vector<KeptEntry> kept_;
};

}  // namespace quintara
