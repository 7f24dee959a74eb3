// Narrowing a run of UTF-16 code units below U+0080 to their bytes, the common case of a UTF-16
// source.
#pragma once

#include <cstddef>

#include "scan/instruction_sets.h"

namespace quintara {

// Writes the UTF-16 code units of in (units of them, in the given byte order) to out as single
// bytes for as long as they lie below U+0080; returns how many it wrote.
inline size_t NarrowAsciiUnitsScalar(const unsigned char* in, size_t units, bool bigEndian,
                                     char* out) {
    size_t done = 0;
    for (; done < units; ++done, in += 2) {
        const unsigned high = bigEndian ? in[0] : in[1], low = bigEndian ? in[1] : in[0];
        if (high != 0 || low >= 0x80) break;
        out[done] = static_cast<char>(low);
    }
    return done;
}

#ifdef QUINTARA_SCAN_SSE2
inline size_t NarrowAsciiUnitsSse2(const unsigned char* in, size_t units, bool bigEndian,
                                   char* out) {
    const __m128i notAscii = _mm_set1_epi16(static_cast<short>(0xFF80));
    size_t done = 0;
    for (; units - done >= 8; done += 8, in += 16) {
        __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        if (bigEndian) eight = _mm_or_si128(_mm_slli_epi16(eight, 8), _mm_srli_epi16(eight, 8));
        const __m128i outside = _mm_and_si128(eight, notAscii);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(outside, _mm_setzero_si128())) != 0xFFFF) break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + done), _mm_packus_epi16(eight, eight));
    }
    return done + NarrowAsciiUnitsScalar(in, units - done, bigEndian, out + done);
}
#endif

inline size_t NarrowAsciiUnits(const unsigned char* in, size_t units, bool bigEndian, char* out) {
    return QUINTARA_VECTOR_TWIN(NarrowAsciiUnits)(in, units, bigEndian, out);
}

}  // namespace quintara
