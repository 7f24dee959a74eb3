// Finding the next line end (CR or LF) in a buffer: sixteen bytes at a time with SSE2 where the
// CPU has it, and a plain byte loop (the scalar twin, also used and tested everywhere) otherwise.
#pragma once

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUINTARA_LINE_END_SSE2 1
#include <emmintrin.h>
#endif

namespace quintara {

// The first CR or LF in [begin, end), or end when there is none.
inline const char* FindLineEndScalar(const char* begin, const char* end) {
    for (; begin != end; ++begin)
        if (*begin == '\r' || *begin == '\n') return begin;
    return end;
}

#ifdef QUINTARA_LINE_END_SSE2
inline unsigned LowestSetBit(unsigned mask) {
#if defined(__GNUC__) || defined(__clang__)
    return static_cast<unsigned>(__builtin_ctz(mask));
#else
    unsigned bit = 0;
    while (!(mask & 1u))
        mask >>= 1, ++bit;
    return bit;
#endif
}

inline const char* FindLineEndSse2(const char* begin, const char* end) {
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    while (end - begin >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i hits =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturns), _mm_cmpeq_epi8(bytes, lineFeeds));
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(hits));
        if (mask) return begin + LowestSetBit(mask);
        begin += 16;
    }
    return FindLineEndScalar(begin, end);
}
#endif

inline const char* FindLineEnd(const char* begin, const char* end) {
#ifdef QUINTARA_LINE_END_SSE2
    return FindLineEndSse2(begin, end);
#else
    return FindLineEndScalar(begin, end);
#endif
}

}  // namespace quintara
