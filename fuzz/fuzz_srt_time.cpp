// Fuzz target: SubRip time to frames on arbitrary text at both rates, against this machine's x87
// extended-precision hardware (where long double is that format); only 12 characters count.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "time/lenient_integer.h"
#include "time/timecode.h"

namespace {

#if LDBL_MANT_DIG == 64
// Repeats the computation in the processor's format of 64 significant bits, so that a difference
// in one rounding step shows as another frame number.
int32_t Hardware(std::string_view text, double rate) {
    using quintara::Columns;
    using quintara::LenientInteger;
    // Unsigned sums wrap where signed ones would overflow; 01:02:03 gives 3600 + 120 + 3 = 3723.
    const uint32_t whole = static_cast<uint32_t>(LenientInteger(Columns(text, 0, 2))) * 3600u +
                           static_cast<uint32_t>(LenientInteger(Columns(text, 3, 2))) * 60u +
                           static_cast<uint32_t>(LenientInteger(Columns(text, 6, 2)));
    const long double fraction =
        static_cast<long double>(LenientInteger(Columns(text, 9, 3))) / 1000.0L;
    // volatile makes the sum a stored double, rounded to 53 bits, before it is multiplied.
    const volatile double total =
        static_cast<double>(static_cast<long double>(static_cast<int32_t>(whole)) + fraction);
    // llrint rounds halves to even in the default mode: 0.5 seconds at a rate of 25 is 12.5 and
    // gives frame 12.
    return static_cast<int32_t>(std::llrint(static_cast<long double>(total) * rate));
}
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (double rate : {quintara::PalFrameRate, quintara::NtscFrameRate}) {
        const int32_t frames = quintara::SrtTimeToFrames(text, rate);
        // A text of fewer than 12 characters is compared with itself, since substr stops at its
        // end.
        if (quintara::SrtTimeToFrames(text.substr(0, 12), rate) != frames) std::abort();
#if LDBL_MANT_DIG == 64
        if (frames != Hardware(text.substr(0, 12), rate)) {
            std::fprintf(stderr, "%d frames, the hardware says %d\n", frames,
                         Hardware(text.substr(0, 12), rate));
            std::abort();
        }
#endif
    }
    return 0;
}
