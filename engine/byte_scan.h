// The reader's hot loops over bytes: finding the next line end (CR or LF), noting on the way
// whether the line holds a "{" or a ">" (what the reader asks of every line), and narrowing a run
// of UTF-16 code units below U+0080 to their bytes. Sixteen bytes at a
// time with SSE2 where the CPU has it, and a plain loop (the scalar twin, tested everywhere)
// otherwise.
#pragma once

#include <cstddef>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUINTARA_BYTE_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace quintara {

// Whether the bytes looked at held a "{" or a ">".
struct LineMarks {
    bool Brace = false;
    bool Greater = false;
};

// The first CR or LF in [begin, end), or end when there is none; marks gains what stands before
// it.
inline const char* FindLineEndScalar(const char* begin, const char* end, LineMarks& marks) {
    for (; begin != end; ++begin) {
        const char byte = *begin;
        if (byte == '\r' || byte == '\n') return begin;
        marks.Brace |= byte == '{';
        marks.Greater |= byte == '>';
    }
    return end;
}

#ifdef QUINTARA_BYTE_SCAN_SSE2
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

inline const char* FindLineEndSse2(const char* begin, const char* end, LineMarks& marks) {
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i braces = _mm_set1_epi8('{');
    const __m128i greaters = _mm_set1_epi8('>');
    unsigned brace = 0, greater = 0;
    while (end - begin >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturns), _mm_cmpeq_epi8(bytes, lineFeeds));
        const auto found = static_cast<unsigned>(_mm_movemask_epi8(ends));
        const auto braceBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, braces)));
        const auto greaterBits =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, greaters)));
        if (found) {
            const unsigned before = (found & (0u - found)) - 1;  // the bytes before the line end
            marks.Brace |= brace != 0 || (braceBits & before) != 0;
            marks.Greater |= greater != 0 || (greaterBits & before) != 0;
            return begin + LowestSetBit(found);
        }
        brace |= braceBits;
        greater |= greaterBits;
        begin += 16;
    }
    marks.Brace |= brace != 0;
    marks.Greater |= greater != 0;
    return FindLineEndScalar(begin, end, marks);
}

#endif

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

#ifdef QUINTARA_BYTE_SCAN_SSE2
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
#ifdef QUINTARA_BYTE_SCAN_SSE2
    return NarrowAsciiUnitsSse2(in, units, bigEndian, out);
#else
    return NarrowAsciiUnitsScalar(in, units, bigEndian, out);
#endif
}

inline const char* FindLineEnd(const char* begin, const char* end, LineMarks& marks) {
#ifdef QUINTARA_BYTE_SCAN_SSE2
    return FindLineEndSse2(begin, end, marks);
#else
    return FindLineEndScalar(begin, end, marks);
#endif
}

}  // namespace quintara
