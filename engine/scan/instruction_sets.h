// Which instructions the byte scans may use, and the one way a scan picks its twin: every scan
// has a plain loop (its Scalar twin, tested everywhere) and, where the CPU allows, a faster twin;
// QUINTARA_VECTOR_TWIN(Name) and QUINTARA_WORD_TWIN(Name) name the one a build runs; the AVX-512
// twins are chosen at run time, where HasAvx512() says the CPU has them.
#pragma once

#include <cstdint>

// QUINTARA_SCALAR_SCANS (the build option QUINTARA_FORCE_SCALAR) leaves every scan on its plain
// loop, so that whole conversions run the scalar twins too.
#ifndef QUINTARA_SCALAR_SCANS

// Sixteen bytes at a time with SSE2.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define QUINTARA_SCAN_SSE2 1
#include <emmintrin.h>
#endif

// AVX-512BW for the masks of whole reads and for copying texts, on x86-64 where the compiler can
// target it per function and the CPU has it (asked once, at run time).
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#define QUINTARA_SCAN_AVX512 1
#include <immintrin.h>
#endif

// A 64-bit word at a time, on little-endian CPUs.
#if defined(__BYTE_ORDER__) && defined(__ORDER_LITTLE_ENDIAN__)
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
#define QUINTARA_SCAN_WORDS 1
#endif
#elif defined(_M_X64) || defined(_M_IX86) || defined(_M_ARM64)
#define QUINTARA_SCAN_WORDS 1
#endif

#endif  // QUINTARA_SCALAR_SCANS

#ifdef QUINTARA_SCAN_SSE2
#define QUINTARA_VECTOR_TWIN(name) name##Sse2
#else
#define QUINTARA_VECTOR_TWIN(name) name##Scalar
#endif

#ifdef QUINTARA_SCAN_WORDS
#define QUINTARA_WORD_TWIN(name) name##Words
#else
#define QUINTARA_WORD_TWIN(name) name##Scalar
#endif

namespace quintara {

// Whether the CPU runs the AVX-512 twins. BMI2 is asked for too: the copy's byte masks use it,
// and a virtual CPU may offer AVX-512BW without it.
inline bool HasAvx512() {
#ifdef QUINTARA_SCAN_AVX512
    static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("bmi2");
    return has;
#else
    return false;
#endif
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

}  // namespace quintara
