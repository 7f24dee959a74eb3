// UTF-16 (either byte order) to UTF-8, one code unit at a time (see utf16_decoder.h).
#include "text/utf16_decoder.h"

#include "scan/utf16_narrowing.h"
#include "text/utf8.h"

namespace quintara {

// Turns UTF-16 bytes into UTF-8 chunk by chunk, carrying an odd byte and an unmatched high
// surrogate over to the next call. Decode joins bytes into code units; ASCII runs are narrowed in
// bulk, other units go through DecodeUnit, which holds back a high surrogate until the next unit
// arrives. Finish has to follow the last chunk, or what is still held back is lost.
constexpr char32_t ReplacementCharacter = 0xFFFD;

static bool IsHighSurrogate(uint32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

static bool IsLowSurrogate(uint32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

size_t Utf16Decoder::DecodeUnit(uint16_t unit, char* out) {
    size_t written = 0;
    if (pendingHighSurrogate_) {
        const uint32_t high = pendingHighSurrogate_;
        pendingHighSurrogate_ = 0;
        if (IsLowSurrogate(unit)) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            const char32_t code = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00u);
            return EncodeUtf8(code, out);
        }
        // The held surrogate had no partner, but the current unit still has to be decoded below,
        // so one call can write six bytes.
        written = EncodeUtf8(ReplacementCharacter, out);
    }
    if (IsHighSurrogate(unit)) {
        pendingHighSurrogate_ = unit;
        return written;
    }
    const char32_t code = IsLowSurrogate(unit) ? ReplacementCharacter : char32_t{unit};
    return written + EncodeUtf8(code, out + written);
}

uint16_t Utf16Decoder::UnitOf(unsigned char first, unsigned char second) const {
    return static_cast<uint16_t>(bigEndian_ ? first << 8 | second : second << 8 | first);
}

size_t Utf16Decoder::Decode(const char* in, size_t size, char* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in);
    const unsigned char* const end = bytes + size;
    size_t written = 0;
    if (hasPendingByte_ && bytes != end) {
        hasPendingByte_ = false;
        written += DecodeUnit(UnitOf(pendingByte_, *bytes++), out);
    }
    while (end - bytes >= 2) {
        // runs of characters below U+0080, the bulk of most subtitles, go a block at a time
        if (!pendingHighSurrogate_) {
            // Skipped while a high surrogate waits, since its U+FFFD has to be written before any
            // ASCII that follows it.
            const size_t narrowed = NarrowAsciiUnits(bytes, static_cast<size_t>(end - bytes) / 2,
                                                     bigEndian_, out + written);
            written += narrowed;
            bytes += 2 * narrowed;
            if (end - bytes < 2) break;
        }
        written += DecodeUnit(UnitOf(bytes[0], bytes[1]), out + written);
        bytes += 2;
    }
    if (bytes != end) {
        pendingByte_ = *bytes;
        hasPendingByte_ = true;
    }
    return written;
}

size_t Utf16Decoder::Finish(char* out) {
    size_t written = 0;
    // The surrogate goes first because it came before the odd byte in the text.
    if (pendingHighSurrogate_) {
        pendingHighSurrogate_ = 0;
        written += EncodeUtf8(ReplacementCharacter, out);
    }
    if (hasPendingByte_) {
        hasPendingByte_ = false;
        written += EncodeUtf8(ReplacementCharacter, out + written);
    }
    return written;
}

}  // namespace quintara
