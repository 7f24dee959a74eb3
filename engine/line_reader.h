// Splits a source file into lines, byte for byte: a line ends at CR (an LF right after it is part
// of the line end, a lone LF is an ordinary byte), and a 0x1A byte ends the input for good.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "file_system.h"

namespace quintara {

class LineReader {
public:
    explicit LineReader(InputFile& file);

    // No byte left, or the next byte is 0x1A.
    bool AtEnd();
    // The next line, valid until the next call; at the end of the input an empty line.
    std::string_view ReadLine();

private:
    bool Fill();  // false when nothing more will ever come
    void SkipPendingLineFeed();

    static constexpr size_t BufferSize = 256 * 1024;
    InputFile& file_;
    std::unique_ptr<char[]> buffer_;
    size_t position_ = 0;
    size_t limit_ = 0;
    bool finished_ = false;
    bool lineFeedMayFollow_ = false;  // the last line ended with a CR; an LF after it is its end
    std::string spill_;               // a line that runs across reads
};

}  // namespace quintara
