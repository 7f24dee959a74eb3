// Bulk memory blocks on Windows: committed virtual memory (large pages need a privilege users do
// not have).
#include <windows.h>

#include <cstdint>

#include "platform/bulk_memory.h"

namespace quintara {

void* MapBulkBlock(size_t& size) {
    constexpr size_t Granularity = size_t{64} << 10;
    if (size > SIZE_MAX - Granularity) return nullptr;
    size = (size + Granularity - 1) / Granularity * Granularity;
    return ::VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
}

void UnmapBulkBlock(void* start, size_t) {
    ::VirtualFree(start, 0, MEM_RELEASE);
}

}  // namespace quintara
