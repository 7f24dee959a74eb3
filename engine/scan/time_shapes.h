// Numbers and times where the reader meets them: the usual SubRip timing line told at a glance, a
// run of decimal digits and the fields of a clock time read without a loop per digit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scan/instruction_sets.h"

namespace quintara {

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

#ifdef QUINTARA_SCAN_SSE2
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
    return QUINTARA_VECTOR_TWIN(IsPlainTimingLine)(line);
}

// Reads the decimal digits at `at`, up to end, into value (wrapping around modulo 2^32) and
// returns the position after them.
inline const char* ReadDigitsScalar(const char* at, const char* end, uint32_t& value) {
    for (; at != end && static_cast<unsigned char>(*at - '0') <= 9; ++at)
        value = value * 10 + static_cast<uint32_t>(*at - '0');
    return at;
}

#ifdef QUINTARA_SCAN_WORDS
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
    return QUINTARA_WORD_TWIN(ReadDigits)(at, end, value);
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

#ifdef QUINTARA_SCAN_WORDS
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
    return QUINTARA_WORD_TWIN(ReadClock)(at);
}

}  // namespace quintara
