// The parser's allocation functions (see xml_memory.h). Each block it is given starts with a tag
// that says where the block came from, for its return: heap blocks are freed, bulk memory is
// given back with its BulkMemory.
#include "read/xml_memory.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

namespace quintara {

namespace {

thread_local BulkMemory* bulk = nullptr;

constexpr size_t TagSize = alignof(std::max_align_t);
enum Source : unsigned char { FromHeap, FromBulk };

void* AllocateForXml(size_t size) {
    if (size > SIZE_MAX - TagSize) return nullptr;
    void* block = nullptr;
    if (bulk) {
        try {
            block = bulk->Allocate(size + TagSize);
        } catch (const std::bad_alloc&) {
            return nullptr;  // the parser tells "out of memory"
        }
    } else {
        block = std::malloc(size + TagSize);
        if (!block) return nullptr;
    }
    *static_cast<unsigned char*>(block) = bulk ? FromBulk : FromHeap;
    return static_cast<unsigned char*>(block) + TagSize;
}

void DeallocateForXml(void* memory) {
    if (!memory) return;
    unsigned char* const block = static_cast<unsigned char*>(memory) - TagSize;
    if (*block == FromHeap) std::free(block);
}

}  // namespace

XmlMemoryScope::XmlMemoryScope(BulkMemory& memory) : outer_(bulk) {
    static std::once_flag installed;
    std::call_once(installed,
                   [] { pugi::set_memory_management_functions(AllocateForXml, DeallocateForXml); });
    bulk = &memory;
}

XmlMemoryScope::~XmlMemoryScope() {
    bulk = outer_;
}

}  // namespace quintara
