// The entries the screen rule holds, each in a slot whose room serves again once the entry is
// written. A slot's text and formatting are the reader's (or, where tidying changed them, its own
// copy) until the reader reads on: then the texts still held are copied into their slots, so that
// the usual entry, written before the reader reads on, costs neither a copy nor an allocation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "screen/tidy_text.h"
#include "vocabulary/formatting.h"
#include "vocabulary/subtitle_entry.h"

namespace quintara {

// An entry held by the screen rule.
struct HeldEntry {
    int32_t Start = 0, End = 0;  // the frames it shows, its start moved by the partial-overlap rule
    int32_t ReadStart = 0;       // its start as read (frame 1 at the earliest)
    size_t Order = 0;            // in reading order
    std::string_view Text;
    const EntryFormatting* Formatting = nullptr;  // none: the text has no formatting
    bool Together = false;                        // shown together with others, somewhere

private:
    friend class EntryStore;
    std::string ownText_;
    EntryFormatting ownFormatting_;
    bool inUse_ = false;
};

class EntryStore {
public:
    // A slot holding entry, its text tidied where tidy is set.
    HeldEntry& Hold(const SubtitleEntry& entry, bool tidy) {
        if (free_.empty()) AddSlot();
        HeldEntry& held = *free_.back();
        free_.pop_back();
        held.inUse_ = true;
        held.Start = held.ReadStart = entry.Start;
        held.End = entry.End;
        held.Text = entry.Text;
        held.Formatting = entry.Formatting;
        held.Together = false;
        if (tidy && NeedsTidying(entry.Text)) Tidy(held);
        return held;
    }
    // Gives a slot back once its entry is written or left out.
    void Release(HeldEntry& held) {
        held.inUse_ = false;
        free_.push_back(&held);
    }
    // Copies the texts held into their slots, before the reader reads on.
    void KeepTexts();

private:
    void AddSlot();
    static void Tidy(HeldEntry& held);

    std::vector<std::unique_ptr<HeldEntry>> slots_;
    std::vector<HeldEntry*> free_;
};

}  // namespace quintara
