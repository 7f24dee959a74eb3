// The reader's hot loops over bytes: finding the next line end (CR or LF), noting on the way
// whether the line holds a "{" or a ">" (what the reader asks of every line), or marking both in
// chunks of 64 bytes; telling a SubRip timing line in its usual form; reading a run of decimal
// digits and the fields of a clock time; and narrowing a run of UTF-16 code units below U+0080 to
// their bytes; copying a text. Sixteen bytes at a time with SSE2 where the CPU has it (a 64-bit
// word at a time for digits, on little-endian CPUs; a whole chunk with AVX-512 for the masks of a
// read and for the usual text), and plain loops (the scalar twins, tested everywhere) otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUINTARA_BYTE_SCAN_SSE2 1
#include <emmintrin.h>
#endif

// AVX-512BW for the masks of whole reads and for copying texts, on x86-64 where the compiler can
// target it per function and the CPU has it (asked once, at run time).
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define QUINTARA_BYTE_SCAN_AVX512 1
#include <immintrin.h>
#endif

#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define QUINTARA_BYTE_SCAN_WORDS 1
#endif
#elif defined(_M_X64) || defined(_M_IX86) || defined(_M_ARM64)
#define QUINTARA_BYTE_SCAN_WORDS 1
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

// The place of the lowest set bit of a mask that is not zero.
inline unsigned LowestSetBit(uint64_t mask) {
#if defined(__GNUC__) || defined(__clang__)
    return static_cast<unsigned>(__builtin_ctzll(mask));
#else
    unsigned bit = 0;
    while (!(mask & 1u))
        mask >>= 1, ++bit;
    return bit;
#endif
}

#ifdef QUINTARA_BYTE_SCAN_SSE2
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
#ifdef QUINTARA_BYTE_SCAN_SSE2
    return FindLineEndSse2(begin, end, marks);
#else
    return FindLineEndScalar(begin, end, marks);
#endif
}

// The usual SubRip timing line, "hh:mm:ss,mmm --> hh:mm:ss,mmm" with a digit at every digit
// place, followed by its line end (CR or LF).
constexpr size_t PlainTimingLineLength = 29;
// What the check reads: the line, its line end and two bytes more.
constexpr size_t PlainTimingLineReach = 32;

// Whether the PlainTimingLineReach bytes at line start with a plain timing line and its line end.
inline bool IsPlainTimingLineScalar(const char* line) {
    static const char shape[] = "00:00:00,000 --> 00:00:00,000";  // "0" stands for a digit
    for (size_t index = 0; index < PlainTimingLineLength; ++index) {
        const char byte = line[index];
        if (shape[index] == '0' ? byte < '0' || byte > '9' : byte != shape[index]) return false;
    }
    return line[PlainTimingLineLength] == '\r' || line[PlainTimingLineLength] == '\n';
}

#ifdef QUINTARA_BYTE_SCAN_SSE2
// The digit places of the line's first and second sixteen bytes as bit masks, and the other
// characters of the shape where they stand (zero at the digit places).
inline bool IsPlainTimingLineSse2(const char* line) {
    constexpr unsigned FirstDigits = 0x0EDB;   // 0-1, 3-4, 6-7, 9-11
    constexpr unsigned FirstMarks = 0xF124;    // ":" 2, ":" 5, "," 8, " -->" 12-15
    constexpr unsigned SecondDigits = 0x1DB6;  // 17-18, 20-21, 23-24, 26-28
    constexpr unsigned SecondMarks = 0x0249;   // " " 16, ":" 19, ":" 22, "," 25
    const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + 16));
    const __m128i firstShape =
        _mm_setr_epi8(0, 0, ':', 0, 0, ':', 0, 0, ',', 0, 0, 0, ' ', '-', '-', '>');
    const __m128i secondShape =
        _mm_setr_epi8(' ', 0, 0, ':', 0, 0, ':', 0, 0, ',', 0, 0, 0, 0, 0, 0);
    const auto digits = [](__m128i bytes) {
        const __m128i isDigit = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('0' - 1)),
                                              _mm_cmplt_epi8(bytes, _mm_set1_epi8('9' + 1)));
        return static_cast<unsigned>(_mm_movemask_epi8(isDigit));
    };
    const auto marks = [](__m128i bytes, __m128i shape) {
        return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, shape)));
    };
    const char lineEnd = line[PlainTimingLineLength];
    return (digits(first) & FirstDigits) == FirstDigits &&
           (marks(first, firstShape) & FirstMarks) == FirstMarks &&
           (digits(second) & SecondDigits) == SecondDigits &&
           (marks(second, secondShape) & SecondMarks) == SecondMarks &&
           (lineEnd == '\r' || lineEnd == '\n');
}
#endif

inline bool IsPlainTimingLine(const char* line) {
#ifdef QUINTARA_BYTE_SCAN_SSE2
    return IsPlainTimingLineSse2(line);
#else
    return IsPlainTimingLineScalar(line);
#endif
}

// Reads the decimal digits at `at`, up to end, into value (wrapping around modulo 2^32) and
// returns the position after them.
inline const char* ReadDigitsScalar(const char* at, const char* end, uint32_t& value) {
    for (; at != end && static_cast<unsigned char>(*at - '0') <= 9; ++at)
        value = value * 10 + static_cast<uint32_t>(*at - '0');
    return at;
}

#ifdef QUINTARA_BYTE_SCAN_WORDS
// Eight bytes as one little-endian word: the first byte is the lowest. A byte is a digit when its
// high half is 3 and it stays so with 6 added; a carry out of a non-digit only disturbs the bytes
// after it, which are not looked at.
inline const char* ReadDigitsWords(const char* at, const char* end, uint32_t& value) {
    constexpr uint64_t Ones = 0x0101010101010101u;
    if (end - at < 8) return ReadDigitsScalar(at, end, value);
    uint64_t word;
    std::memcpy(&word, at, 8);
    const uint64_t nonDigits =
        ((word & 0xF0 * Ones) ^ 0x30 * Ones) | (((word + 0x06 * Ones) & 0xF0 * Ones) ^ 0x30 * Ones);
    if (nonDigits == 0) return ReadDigitsScalar(at, end, value);  // eight digits or more
    const unsigned count = LowestSetBit(nonDigits) / 8;
    if (count == 0) return at;
    // the digits moved to the top of the word, the first one highest, then pairs, fours and the
    // eight combined
    uint64_t digits = (word - 0x30 * Ones) << (8 * (8 - count));
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FFu;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFFu;
    digits = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFFu;
    static constexpr uint32_t Powers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    value = value * Powers[count] + static_cast<uint32_t>(digits);
    return at + count;
}
#endif

inline const char* ReadDigits(const char* at, const char* end, uint32_t& value) {
#ifdef QUINTARA_BYTE_SCAN_WORDS
    return ReadDigitsWords(at, end, value);
#else
    return ReadDigitsScalar(at, end, value);
#endif
}

// The hours, minutes and seconds of "hh:mm:ss" at `at`, whose six digit places hold digits (the
// separators are not looked at).
struct ClockFields {
    uint32_t Hours;
    uint32_t Minutes;
    uint32_t Seconds;
};

inline ClockFields ReadClockScalar(const char* at) {
    const auto pair = [at](size_t place) {
        return static_cast<uint32_t>((at[place] - '0') * 10 + (at[place + 1] - '0'));
    };
    return {pair(0), pair(3), pair(6)};
}

#ifdef QUINTARA_BYTE_SCAN_WORDS
// The eight bytes as one word with the separators cleared and '0' taken from the digits; then each
// tens digit times ten plus the ones digit after it, in the byte of the tens (nothing carries).
inline ClockFields ReadClockWords(const char* at) {
    uint64_t word;
    std::memcpy(&word, at, 8);
    word = (word & 0xFFFF00FFFF00FFFFu) - 0x3030003030003030u;
    const uint64_t pairs = word * 10 + (word >> 8);
    return {static_cast<uint32_t>(pairs & 0xFF), static_cast<uint32_t>(pairs >> 24 & 0xFF),
            static_cast<uint32_t>(pairs >> 48 & 0xFF)};
}
#endif

inline ClockFields ReadClock(const char* at) {
#ifdef QUINTARA_BYTE_SCAN_WORDS
    return ReadClockWords(at);
#else
    return ReadClockScalar(at);
#endif
}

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

// Bit i of each mask stands for byte i of a chunk of 64 bytes: which bytes are line ends (CR or
// LF) and which are ">".
constexpr size_t ChunkSize = 64;
struct ChunkMasks {
    uint64_t LineEnds;
    uint64_t Greaters;
};

inline ChunkMasks FindChunkMasksScalar(const char* chunk) {
    ChunkMasks masks{};
    for (size_t index = 0; index < ChunkSize; ++index) {
        const char byte = chunk[index];
        masks.LineEnds |= static_cast<uint64_t>(byte == '\r' || byte == '\n') << index;
        masks.Greaters |= static_cast<uint64_t>(byte == '>') << index;
    }
    return masks;
}

#ifdef QUINTARA_BYTE_SCAN_SSE2
inline ChunkMasks FindChunkMasksSse2(const char* chunk) {
    const __m128i carriageReturns = _mm_set1_epi8('\r');
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    const __m128i greaters = _mm_set1_epi8('>');
    ChunkMasks masks{};
    for (unsigned part = 0; part < ChunkSize / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        const __m128i ends =
            _mm_or_si128(_mm_cmpeq_epi8(bytes, carriageReturns), _mm_cmpeq_epi8(bytes, lineFeeds));
        const auto endBits = static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ends)));
        const auto greaterBits = static_cast<uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, greaters))));
        masks.LineEnds |= endBits << (16 * part);
        masks.Greaters |= greaterBits << (16 * part);
    }
    return masks;
}
#endif

inline ChunkMasks FindChunkMasks(const char* chunk) {
#ifdef QUINTARA_BYTE_SCAN_SSE2
    return FindChunkMasksSse2(chunk);
#else
    return FindChunkMasksScalar(chunk);
#endif
}

#ifdef QUINTARA_BYTE_SCAN_AVX512
__attribute__((target("avx512bw"))) inline ChunkMasks FindChunkMasksAvx512(const char* chunk) {
    const __m512i bytes = _mm512_loadu_si512(chunk);
    return {_mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\r')) |
                _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\n')),
            _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('>'))};
}

__attribute__((target("avx512bw"))) inline void FindEveryChunkMasksAvx512(const char* bytes,
                                                                          size_t chunks,
                                                                          ChunkMasks* masks) {
    for (size_t chunk = 0; chunk < chunks; ++chunk)
        masks[chunk] = FindChunkMasksAvx512(bytes + chunk * ChunkSize);
}

// BMI2 is asked for too: the copy's byte masks use it, and a virtual CPU may offer AVX-512BW
// without it.
inline bool HasAvx512() {
    static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
    return has;
}

// Up to 128 bytes with two masked moves, which touch no byte past size and take no branch on it;
// longer runs with memcpy.
__attribute__((target("avx512bw,bmi2"))) inline void CopyBytesAvx512(char* out, const char* from,
                                                                     size_t size) {
    if (size > 2 * ChunkSize) {
        std::memcpy(out, from, size);
        return;
    }
    const size_t second = size > ChunkSize ? ChunkSize : 0;
    const __mmask64 firstBytes = _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(size));
    const __mmask64 secondBytes =
        second != 0 ? _bzhi_u64(~uint64_t{0}, static_cast<unsigned>(size - second)) : 0;
    _mm512_mask_storeu_epi8(out, firstBytes, _mm512_maskz_loadu_epi8(firstBytes, from));
    _mm512_mask_storeu_epi8(out + second, secondBytes,
                            _mm512_maskz_loadu_epi8(secondBytes, from + second));
}
#endif

// Copies size bytes from `from` to out (which do not overlap).
inline void CopyBytes(char* out, const char* from, size_t size) {
#ifdef QUINTARA_BYTE_SCAN_AVX512
    if (HasAvx512()) return CopyBytesAvx512(out, from, size);
#endif
    if (size != 0) std::memcpy(out, from, size);
}

// The masks of each of the chunks of 64 bytes from bytes on.
inline void FindEveryChunkMasks(const char* bytes, size_t chunks, ChunkMasks* masks) {
#ifdef QUINTARA_BYTE_SCAN_AVX512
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
