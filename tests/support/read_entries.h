// Reading a source's entries in tests: every entry a SourceReader gives, as values that compare
// and print, read in small batches so that batches end at every kind of entry.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "read/source_reader.h"

namespace quintara::testing {

struct Entry {
    int32_t start;
    int32_t end;
    std::string text;
    friend bool operator==(const Entry& a, const Entry& b) {
        return a.start == b.start && a.end == b.end && a.text == b.text;
    }
    friend std::ostream& operator<<(std::ostream& out, const Entry& e) {
        return out << "{" << e.start << ", " << e.end << ", \"" << e.text << "\"}";
    }
};

inline std::vector<Entry> ReadEntriesOf(SourceReader& reader) {
    std::vector<Entry> entries;
    SubtitleEntry batch[7];
    while (const size_t count = reader.ReadEntries(batch, sizeof batch / sizeof *batch))
        for (size_t index = 0; index < count; ++index)
            entries.push_back(
                {batch[index].Start, batch[index].End, std::string(batch[index].Text)});
    return entries;
}

}  // namespace quintara::testing
