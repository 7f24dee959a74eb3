// The screen rule's entries, held in slots used again (see entry_store.h).
#include "screen/entry_store.h"

#include "screen/tidy_text.h"

namespace quintara {

HeldEntry& EntryStore::Hold(const SubtitleEntry& given, bool tidy) {
    if (free_.empty()) {
        slots_.push_back(std::make_unique<HeldEntry>());
        free_.push_back(slots_.back().get());
    }
    HeldEntry& held = *free_.back();
    free_.pop_back();
    held.inUse_ = true;
    SubtitleEntry entry = given;
    if (tidy) TidyText(entry, held.ownText_, held.ownFormatting_);  // a changed text is the slot's
    held.Start = held.ReadStart = entry.Start;
    held.End = entry.End;
    held.Text = entry.Text;
    held.Formatting = entry.Formatting;
    held.Together = false;
    return held;
}

void EntryStore::Release(HeldEntry& held) {
    held.inUse_ = false;
    free_.push_back(&held);
}

void EntryStore::KeepTexts() {
    for (const std::unique_ptr<HeldEntry>& slot : slots_) {
        HeldEntry& held = *slot;
        if (!held.inUse_) continue;
        if (held.Text.data() != held.ownText_.data()) {
            held.ownText_.assign(held.Text.data(), held.Text.size());
            held.Text = held.ownText_;
        }
        if (held.Formatting && held.Formatting != &held.ownFormatting_) {
            held.ownFormatting_ = *held.Formatting;
            held.Formatting = &held.ownFormatting_;
        }
    }
}

}  // namespace quintara
