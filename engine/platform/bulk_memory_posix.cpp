// Bulk memory blocks on POSIX systems: anonymous mappings, in huge pages on Linux where the kernel
// gives them (transparent huge pages, "madvise" or "always").
#include <sys/mman.h>

#include <cstdint>

#include "platform/bulk_memory.h"

namespace quintara {

void* MapBulkBlock(size_t& size) {
    constexpr size_t HugePage = size_t{2} << 20;
    if (size > SIZE_MAX - HugePage) return nullptr;
    size = (size + HugePage - 1) / HugePage * HugePage;
    void* const start =
        ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return nullptr;
#ifdef MADV_HUGEPAGE
    ::madvise(start, size, MADV_HUGEPAGE);  // a hint: without huge pages the block still serves
#endif
    return start;
}

void UnmapBulkBlock(void* start, size_t size) {
    ::munmap(start, size);
}

}  // namespace quintara
