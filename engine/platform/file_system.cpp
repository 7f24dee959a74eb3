// The parts of the file-system layer that are the same on every platform.
#include "platform/file_system.h"

namespace quintara {

void OutputFile::Write(const char* data, size_t size) {
    while (size > 0) {
        const size_t written = WriteOnce(data, size);
        if (written == 0) ThrowNothingWritten();
        data += written;
        size -= written;
    }
}

}  // namespace quintara
