// The run of plain text in HTML-like markup (SAMI): up to the first tag, character reference, "|",
// tab, or a blank that is not a single one between two characters of the run. Such a run is
// copied as it stands; what ends it is read a character at a time.
#pragma once

#include "scan/instruction_sets.h"

namespace quintara {

constexpr bool EndsTextRun(char character) {
    return character == '<' || character == '&' || character == '|' || character == '\t' ||
           character == ' ';
}

// Where the run from begin (whose first character does not end a run) ends, at most end.
inline const char* TextRunEndScalar(const char* begin, const char* end) {
    const char* at = begin;
    for (;;) {
        while (at != end && !EndsTextRun(*at))
            ++at;
        if (at == end || *at != ' ' || end - at < 2 || EndsTextRun(at[1])) return at;
        at += 2;
    }
}

#ifdef QUINTARA_SCAN_SSE2
// The bytes of 16 that end a run wherever they stand ('<' '&' '|' tab), and the blanks.
inline unsigned TextRunStops(__m128i bytes, unsigned& blanks) {
    const auto is = [&](char character) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(character)); };
    blanks = static_cast<unsigned>(_mm_movemask_epi8(is(' ')));
    return static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(is('<'), is('&')), _mm_or_si128(is('|'), is('\t')))));
}

// The first byte of the 16 at `at` that ends the run (with the byte after each), or 16.
inline unsigned TextRunEndIn16(const char* at) {
    unsigned blanks = 0, nextBlanks = 0;
    const unsigned stops =
        TextRunStops(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), blanks);
    const unsigned nextStops =
        TextRunStops(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1)), nextBlanks);
    // a blank ends the run where the byte after it ends it too or is a blank
    const unsigned ends = stops | (blanks & (nextStops | nextBlanks));
    return ends ? LowestSetBit(ends) : 16;
}

inline const char* TextRunEndSse2(const char* begin, const char* end) {
    if (end - begin < 17) return TextRunEndScalar(begin, end);
    const char* at = begin;
    for (; end - at > 16; at += 16)
        if (const unsigned found = TextRunEndIn16(at); found < 16) return at + found;
    // the last 16 bytes but one, again from where the last load ended: none before at ends it
    const char* const last = end - 17;
    if (const unsigned found = TextRunEndIn16(last); found < 16) return last + found;
    return EndsTextRun(end[-1]) ? end - 1 : end;
}
#endif

inline const char* TextRunEnd(const char* begin, const char* end) {
    return QUINTARA_VECTOR_TWIN(TextRunEnd)(begin, end);
}

}  // namespace quintara
