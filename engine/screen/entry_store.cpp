// The screen rule's entries, held in slots used again (see entry_store.h).
#include "screen/entry_store.h"

namespace quintara {

void EntryStore::AddSlot() {
    slots_.push_back(std::make_unique<HeldEntry>());
    free_.push_back(slots_.back().get());
}

// A changed text, and its formatting, are built in the slot itself.
void EntryStore::Tidy(HeldEntry& held) {
    SubtitleEntry entry{held.Start, held.End, held.Text, held.Formatting};
    TidyText(entry, held.ownText_, held.ownFormatting_);
    held.Text = entry.Text;
    held.Formatting = entry.Formatting;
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
