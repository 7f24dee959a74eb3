// BulkMemory (see bulk_memory.h): blocks that double in size, from 2 MiB up to 256 MiB, or as
// large as a request.
#include "platform/bulk_memory.h"

#include <algorithm>
#include <new>

namespace quintara {

namespace {
constexpr size_t FirstBlock = size_t{2} << 20;
constexpr size_t LargestBlock = size_t{256} << 20;
constexpr size_t Alignment = alignof(std::max_align_t);
}  // namespace

// Blocks go back whole; no destructor runs for what callers built in them.
BulkMemory::~BulkMemory() {
    for (const Block& block : blocks_)
        UnmapBulkBlock(block.Start, block.Size);
}

void* BulkMemory::Allocate(size_t size) {
    // Rounding up keeps next_ aligned for the following request: with an alignment of 16, 20 bytes
    // take 32. A size near the top of size_t wraps to a small number here, which the next line
    // catches.
    const size_t rounded = (size + Alignment - 1) / Alignment * Alignment;
    if (rounded < size) throw std::bad_alloc();
    // What is left of the old block is given up, not searched again.
    if (rounded > left_) {
        const size_t grown =
            blocks_.empty() ? FirstBlock : std::min(blocks_.back().Size * 2, LargestBlock);
        size_t blockSize = std::max(rounded, grown);
        // Room is made before mapping, so push_back cannot throw and leak a block nobody would
        // unmap.
        blocks_.reserve(blocks_.size() + 1);
        void* const start = MapBulkBlock(blockSize);
        if (!start) throw std::bad_alloc();
        blocks_.push_back({start, blockSize});
        next_ = static_cast<char*>(start);
        left_ = blockSize;
    }
    void* const memory = next_;
    next_ += rounded;
    left_ -= rounded;
    return memory;
}

}  // namespace quintara
