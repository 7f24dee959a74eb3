// Finding line ends (CR or LF): the next one, noting on the way whether the line holds a "{" or a
// ">" (what the reader asks of every line), or all of them in chunks of 64 bytes as bit masks,
// with the ">" and the openers of markup ("<", "{") beside them (what the one-pass reader walks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scan/instruction_sets.h"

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

#ifdef QUINTARA_SCAN_SSE2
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

inline const char* FindLineEnd(const char* begin, const char* end, LineMarks& marks) {
    return QUINTARA_VECTOR_TWIN(FindLineEnd)(begin, end, marks);
}

// Bit i of each mask stands for byte i of a chunk of 64 bytes: which bytes are line ends (CR or
// LF), which are ">" and which open markup ("<", "{", or "\", which starts ASS's line break).
constexpr size_t ChunkSize = 64;
struct ChunkMasks {
    uint64_t LineEnds;
    uint64_t Greaters;
    uint64_t Openers;
};

inline ChunkMasks FindChunkMasksScalar(const char* chunk) {
    ChunkMasks masks{};
    for (size_t index = 0; index < ChunkSize; ++index) {
        const char byte = chunk[index];
        masks.LineEnds |= static_cast<uint64_t>(byte == '\r' || byte == '\n') << index;
        masks.Greaters |= static_cast<uint64_t>(byte == '>') << index;
        masks.Openers |= static_cast<uint64_t>(byte == '<' || byte == '{' || byte == '\\') << index;
    }
    return masks;
}

#ifdef QUINTARA_SCAN_SSE2
inline ChunkMasks FindChunkMasksSse2(const char* chunk) {
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i greaters = _mm_set1_epi8('>');
    const __m128i angles = _mm_set1_epi8('<');
    const __m128i braces = _mm_set1_epi8('{');
    const __m128i backslashes = _mm_set1_epi8('\\');
    ChunkMasks masks{};
    for (unsigned part = 0; part < ChunkSize / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturns), _mm_cmpeq_epi8(bytes, lineFeeds));
        const __m128i openers =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, angles), _mm_cmpeq_epi8(bytes, braces)),
                         _mm_cmpeq_epi8(bytes, backslashes));
        const auto endBits = static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ends)));
        const auto greaterBits = static_cast<uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, greaters))));
        const auto openerBits =
            static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(openers)));
        masks.LineEnds |= endBits << (16 * part);
        masks.Greaters |= greaterBits << (16 * part);
        masks.Openers |= openerBits << (16 * part);
    }
    return masks;
}
#endif

inline ChunkMasks FindChunkMasks(const char* chunk) {
    return QUINTARA_VECTOR_TWIN(FindChunkMasks)(chunk);
}

#ifdef QUINTARA_SCAN_AVX512
__attribute__((target("avx512bw"))) inline ChunkMasks FindChunkMasksAvx512(const char* chunk) {
    const __m512i bytes = _mm512_loadu_si512(chunk);
    return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')) |
                _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')),
            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('>')),
            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('<')) |
                _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('{')) |
                _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\\'))};
}

__attribute__((target("avx512bw"))) inline void FindEveryChunkMasksAvx512(const char* bytes,
                                                                          size_t chunks,
                                                                          ChunkMasks* masks) {
    for (size_t chunk = 0; chunk < chunks; ++chunk)
        masks[chunk] = FindChunkMasksAvx512(bytes + chunk * ChunkSize);
}

#endif

// The masks of each of the chunks of 64 bytes from bytes on.
inline void FindEveryChunkMasks(const char* bytes, size_t chunks, ChunkMasks* masks) {
#ifdef QUINTARA_SCAN_AVX512
    if (HasAvx512()) return FindEveryChunkMasksAvx512(bytes, chunks, masks);
#endif
    for (size_t chunk = 0; chunk < chunks; ++chunk)
        masks[chunk] = FindChunkMasks(bytes + chunk * ChunkSize);
}

// Bytes with the masks of the chunks they lie in: chunk i covers the 64 bytes from Origin + 64 i.
struct ScannedBytes {
    std::string_view Bytes;
    const char* Origin = nullptr;
    const ChunkMasks* Masks = nullptr;
};

}  // namespace quintara
