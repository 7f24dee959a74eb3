// The XML parser's memory: while an XmlMemoryScope lives, the parser on its thread takes its memory
// from a BulkMemory, so that the tree of a large document is built with few page faults; anywhere
// else, from the heap as usual.
#pragma once

#include "platform/bulk_memory.h"

namespace quintara {

class XmlMemoryScope {
public:
    explicit XmlMemoryScope(BulkMemory& memory);
    ~XmlMemoryScope();
    XmlMemoryScope(const XmlMemoryScope&) = delete;
    XmlMemoryScope& operator=(const XmlMemoryScope&) = delete;

private:
    BulkMemory* outer_;
};

}  // namespace quintara
