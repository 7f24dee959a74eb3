// Whether a "|" (a line break of a text) stands beside a blank (space or tab): what tells a text
// whose lines have blanks at their edges, sixteen bytes at a time where SSE2 allows; and the whole
// question for a text, a usual one of up to 64 bytes in one masked load where the CPU has AVX-512.
#pragma once

#include <cstddef>
#include <cstdint>

#include "scan/instruction_sets.h"

namespace quintara {

inline bool IsBlankByte(char byte) {
    return byte == ' ' || byte == '\t';
}

inline bool HasBarBesideBlankScalar(const char* text, size_t size) {
    for (size_t at = 0; at < size; ++at)
        if (text[at] == '|' &&
            ((at > 0 && IsBlankByte(text[at - 1])) || (at + 1 < size && IsBlankByte(text[at + 1]))))
            return true;
    return false;
}

#ifdef QUINTARA_SCAN_SSE2
// Windows of sixteen bytes, each overlapping the one before by a byte so that every pair of
// neighbours shares one; the last window ends at the text's end.
inline bool HasBarBesideBlankSse2(const char* text, size_t size) {
    if (size < 16) return HasBarBesideBlankScalar(text, size);
    const __m128i bar = _mm_set1_epi8('|'), space = _mm_set1_epi8(' '), tab = _mm_set1_epi8('\t');
    for (size_t at = 0;; at += 15) {
        const bool last = at + 16 >= size;
        if (last) at = size - 16;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const auto bars = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, bar)));
        const auto blanks = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, space), _mm_cmpeq_epi8(bytes, tab))));
        if (bars & ((blanks << 1) | (blanks >> 1))) return true;
        if (last) return false;
    }
}
#endif

inline bool HasBarBesideBlank(const char* text, size_t size) {
    return QUINTARA_VECTOR_TWIN(HasBarBesideBlank)(text, size);
}

// Whether a text (lines joined with "|") has a blank at a line's edge or an empty line at its
// start or end: a blank or "|" at either end of it, or a "|" beside a blank.
inline bool HasBlankAtLineEdgeScalar(const char* text, size_t size) {
    if (size == 0) return false;
    const auto edge = [](char byte) { return IsBlankByte(byte) || byte == '|'; };
    return edge(text[0]) || edge(text[size - 1]) || HasBarBesideBlank(text, size);
}

#ifdef QUINTARA_SCAN_AVX512
// A text of up to 64 bytes in one masked load, a longer one as above.
__attribute__((target("avx512bw,bmi2"))) inline bool HasBlankAtLineEdgeAvx512(const char* text,
                                                                              size_t size) {
    if (size > 64 || size == 0) return HasBlankAtLineEdgeScalar(text, size);
    const __mmask64 inText = _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(size));
    const __m512i bytes = _mm512_maskz_loadu_epi8(inText, text);
    const uint64_t bars = _mm512_mask_cmpeq_epi8_mask(inText, bytes, _mm512_set1_epi8('|'));
    const uint64_t blanks = _mm512_mask_cmpeq_epi8_mask(inText, bytes, _mm512_set1_epi8(' ')) |
                            _mm512_mask_cmpeq_epi8_mask(inText, bytes, _mm512_set1_epi8('\t'));
    const uint64_t edges = uint64_t{1} | (uint64_t{1} << (size - 1));
    return ((bars | blanks) & edges) != 0 || (bars & ((blanks << 1) | (blanks >> 1))) != 0;
}
#endif

inline bool HasBlankAtLineEdge(const char* text, size_t size) {
#ifdef QUINTARA_SCAN_AVX512
    if (HasAvx512()) return HasBlankAtLineEdgeAvx512(text, size);
#endif
    return HasBlankAtLineEdgeScalar(text, size);
}

}  // namespace quintara
