// The run of ASCII bytes at the start of a text: where the first byte with its high bit set stands
// (what the script encoder copies as it is before it reads a character beyond ASCII).
#pragma once

#include "scan/instruction_sets.h"

namespace quintara {

// The first byte from begin on with its high bit set, or end when there is none.
inline const char* SkipAsciiScalar(const char* begin, const char* end) {
    while (begin != end && static_cast<unsigned char>(*begin) < 0x80)
        ++begin;
    return begin;
}

#ifdef QUINTARA_SCAN_SSE2
inline const char* SkipAsciiSse2(const char* begin, const char* end) {
    while (end - begin >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        if (const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes)))
            return begin + LowestSetBit(high);
        begin += 16;
    }
    return SkipAsciiScalar(begin, end);
}
#endif

inline const char* SkipAscii(const char* begin, const char* end) {
    return QUINTARA_VECTOR_TWIN(SkipAscii)(begin, end);
}

}  // namespace quintara
