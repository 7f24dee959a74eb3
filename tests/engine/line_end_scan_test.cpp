// The line-end search: the fast path and its scalar twin agree with a plain search for every
// position of the first CR or LF, in buffers of every length around the fast path's 16 bytes.
#include "line_end_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace quintara {
namespace {

using Finder = const char* (*)(const char*, const char*);

struct Path {
    const char* name;
    Finder find;
};

const Path paths[] = {
    {"scalar", FindLineEndScalar},
#ifdef QUINTARA_LINE_END_SSE2
    {"sse2", FindLineEndSse2},
#endif
    {"chosen", FindLineEnd},
};

TEST(LineEndScan, FindsTheFirstCrOrLfWhereverItStands) {
    for (const Path& path : paths) {
        for (size_t length = 0; length <= 40; ++length) {
            // bytes next to CR and LF in value, and 0x8D/0x8A (CR and LF with the high bit set)
            std::string bytes(length, 'x');
            for (size_t index = 0; index < length; ++index)
                bytes[index] = "\x0C\x0E\x09\x0B\x8D\x8Ax"[index % 7];
            EXPECT_EQ(path.find(bytes.data(), bytes.data() + length), bytes.data() + length)
                << path.name << " none in " << length;
            for (size_t at = 0; at < length; ++at) {
                for (char end : {'\r', '\n'}) {
                    std::string line = bytes;
                    line[at] = end;
                    if (at + 1 < length) line[length - 1] = end == '\r' ? '\n' : '\r';
                    EXPECT_EQ(path.find(line.data(), line.data() + length), line.data() + at)
                        << path.name << " length " << length << " at " << at;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quintara
