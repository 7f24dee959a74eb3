// Copying a subtitle text into the script's buffer: short texts with masked moves where the CPU
// has AVX-512, anything else with memcpy.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scan/instruction_sets.h"

namespace quintara {

#ifdef QUINTARA_SCAN_AVX512
// The bytes one masked move of AVX-512 carries.
constexpr size_t MaskedMoveSize = 64;

// Up to 128 bytes with two masked moves, which touch no byte past size and take no branch on it;
// longer runs with memcpy.
__attribute__((target("avx512bw,bmi2"))) inline void CopyBytesAvx512(char* out, const char* from,
                                                                     size_t size) {
    if (size > 2 * MaskedMoveSize) {
        std::memcpy(out, from, size);
        return;
    }
    const size_t second = size > MaskedMoveSize ? MaskedMoveSize : 0;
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
#ifdef QUINTARA_SCAN_AVX512
    if (HasAvx512()) return CopyBytesAvx512(out, from, size);
#endif
    if (size != 0) std::memcpy(out, from, size);
}

}  // namespace quintara
