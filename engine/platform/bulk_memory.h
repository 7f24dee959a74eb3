// Memory for a document read whole and the tree parsed from it: taken from the system in large
// blocks and given back all at once. On Linux the blocks are asked for in huge pages where the
// kernel has them, which cost a few page faults where small pages cost thousands.
#pragma once

#include <cstddef>
#include <vector>

namespace quintara {

class BulkMemory {
public:
    BulkMemory() = default;
    BulkMemory(const BulkMemory&) = delete;
    BulkMemory& operator=(const BulkMemory&) = delete;
    ~BulkMemory();

    // size bytes, aligned for any type, valid as long as this; std::bad_alloc where the system
    // has no more.
    void* Allocate(size_t size);

private:
    struct Block {
        void* Start;
        size_t Size;
    };
    std::vector<Block> blocks_;
    char* next_ = nullptr;
    size_t left_ = 0;
};

// The platform's side: a block of at least size bytes (its size rounded up in size), or nullptr;
// and its return.
void* MapBulkBlock(size_t& size);
void UnmapBulkBlock(void* start, size_t size);

}  // namespace quintara
