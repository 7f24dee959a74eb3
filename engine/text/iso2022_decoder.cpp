// ISO-2022-JP, -KR and -CN to UTF-8 (see iso2022_decoder.h).
#include "text/iso2022_decoder.h"

#include "text/utf8.h"

namespace quintara {

// Turns seven-bit text with escape sequences into UTF-8, one byte at a time. Iso2022Of judges from
// a text's start which encoding it is in; Iso2022Decoder then passes each byte to Take, which
// either only changes the state or writes output. Double-byte characters are recalculated as bytes
// of a Windows code page and decoded by that page's decoder. The state lives in members, so chunks
// may be cut anywhere but must come in order, with Finish after the last.
constexpr char Escape = '\x1B';
constexpr unsigned char ShiftOut = 0x0E, ShiftIn = 0x0F;
constexpr char32_t Replacement = 0xFFFD;

Iso2022 Iso2022Of(std::string_view start) {
    start = start.substr(0, 64 * 1024);
    // One byte of 0x80 or above rules ISO-2022 out, whatever escape sequences are there.
    for (char byte : start)
        if (static_cast<unsigned char>(byte) >= 0x80) return Iso2022::None;
    if (start.find("\x1B$)C") != std::string_view::npos) return Iso2022::Korean;
    for (std::string_view chinese : {"\x1B$)A", "\x1B$)G", "\x1B$*H"})
        if (start.find(chinese) != std::string_view::npos) return Iso2022::Chinese;
    for (std::string_view japanese : {"\x1B$B", "\x1B$@", "\x1B$(D", "\x1B(J", "\x1B(I"})
        if (start.find(japanese) != std::string_view::npos) return Iso2022::Japanese;
    return Iso2022::None;
}

// The set an escape sequence designates, and whether to G1 (after ESC $ ) or ESC $ *); false where
// the sequence is not finished yet or names no set read (then taken as read, and left).
static bool Designated(const std::string& escape, bool& toG1, int& set, bool& finished) {
    struct Designation {
        std::string_view Sequence;
        bool ToG1;
        int Set;
    };
    // sets, as Iso2022Decoder::Set counts them
    static const Designation designations[] = {
        {"\x1B(B", false, 0},  {"\x1B(J", false, 1},  {"\x1B(I", false, 2},  {"\x1B$@", false, 3},
        {"\x1B$B", false, 3},  {"\x1B$(B", false, 3}, {"\x1B$(D", false, 6}, {"\x1B$A", false, 5},
        {"\x1B$(C", false, 4}, {"\x1B$)C", true, 4},  {"\x1B$)A", true, 5},  {"\x1B$)G", true, 6},
        {"\x1B$*H", true, 6},
    };
    finished = false;
    // An exact match is tested before a prefix, and no sequence here is the beginning of another,
    // so the order of the rows does not matter. "ESC $" returns unfinished, while "ESC ( X" fits
    // no row and ends at once.
    for (const Designation& designation : designations) {
        if (designation.Sequence == escape) {
            toG1 = designation.ToG1;
            set = designation.Set;
            finished = true;
            return true;
        }
        if (designation.Sequence.substr(0, escape.size()) == escape) return false;  // more to come
    }
    finished = true;  // no sequence starts so
    return false;
}

// Collects the sequence until Designated calls it finished. One that fits no row is dropped with
// the byte that broke it, and both sets stay as they were.
size_t Iso2022Decoder::TakeEscape(unsigned char byte) {
    escape_ += static_cast<char>(byte);
    bool toG1 = false, finished = false;
    int set = 0;
    if (Designated(escape_, toG1, set, finished)) (toG1 ? g1_ : g0_) = static_cast<Set>(set);
    if (finished) escape_.clear();
    return 0;
}

char32_t Iso2022Decoder::CharacterOf(Set set, unsigned char first, unsigned char second) {
    const uint32_t key = static_cast<uint32_t>(set) << 16 | first << 8 | second;
    // Failed characters are kept as well, as U+FFFD, so each combination of set and bytes is
    // decoded once.
    if (const auto found = known_.find(key); found != known_.end()) return found->second;
    std::unique_ptr<CharacterDecoder>* decoder = nullptr;
    int page = 0;
    char bytes[2];
    if (set == Set::Jis0208) {
        // JIS X 0208's row and cell as Shift_JIS
        decoder = &japanese_;
        page = 932;
        // Two rows share one first byte, and rows above 0x5E skip the range of the one-byte
        // katakana: 0x5E gives 0x9F, 0x5F gives 0xE0. Bytes 24 22 become 0x12 + 0x70 = 0x82 and,
        // the row being even, 0x22 + 0x7E = 0xA0.
        bytes[0] = static_cast<char>(((first + 1) >> 1) + (first <= 0x5E ? 0x70 : 0xB0));
        // An odd row takes the lower second bytes and has to step over 0x7F: 0x5F becomes 0x7E,
        // 0x60 becomes 0x80.
        bytes[1] =
            static_cast<char>(second + ((first & 1) ? (second >= 0x60 ? 0x20 : 0x1F) : 0x7E));
    } else if (set == Set::Ksc5601 || set == Set::Gb2312) {
        // EUC: the row and cell with their high bits set
        decoder = set == Set::Ksc5601 ? &korean_ : &chinese_;
        page = set == Set::Ksc5601 ? 949 : 936;
        bytes[0] = static_cast<char>(first | 0x80);
        bytes[1] = static_cast<char>(second | 0x80);
    }
    // Stays for a set without a decoder, such as Unknown94x94, and where the page has no character
    // for the bytes.
    char32_t character = Replacement;
    if (decoder) {
        if (!*decoder) *decoder = std::make_unique<CharacterDecoder>(page);
        character = (*decoder)->Decode(std::string_view(bytes, 2)).value_or(Replacement);
    }
    known_.emplace(key, character);
    return character;
}

size_t Iso2022Decoder::TakeDoubleByte(unsigned char first, unsigned char second, char* out) {
    const Set set = shifted_ ? g1_ : g0_;
    if (first < 0x21 || first > 0x7E || second < 0x21 || second > 0x7E)
        return EncodeUtf8(Replacement, out);
    return EncodeUtf8(CharacterOf(set, first, second), out);
}

size_t Iso2022Decoder::Take(unsigned char byte, char* out) {
    // An open escape sequence claims the byte before anything else, since its letters would
    // otherwise be read as text.
    if (!escape_.empty()) return TakeEscape(byte);
    if (byte == static_cast<unsigned char>(Escape)) {
        // A first byte still waiting is dropped without output, so it cannot pair with a byte of
        // the next set.
        pendingByte_ = -1;
        return TakeEscape(byte);
    }
    if (byte == ShiftOut) {
        shifted_ = true;
        return 0;
    }
    if (byte == ShiftIn) {
        shifted_ = false;
        return 0;
    }
    const Set set = shifted_ ? g1_ : g0_;
    if (byte == '\r' || byte == '\n') {
        pendingByte_ = -1;
        // Only the shift ends with the line: g0_ and g1_ keep their sets until another sequence
        // changes them.
        shifted_ = false;  // a line starts in ASCII in ISO-2022-KR and -CN
        *out = static_cast<char>(byte);
        return 1;
    }
    if (set == Set::Ascii || byte < 0x21 || byte > 0x7E) {
        *out = static_cast<char>(byte);
        return 1;
    }
    if (set == Set::Roman) {  // JIS X 0201's yen sign and overline
        if (byte == 0x5C) return EncodeUtf8(0x00A5, out);
        if (byte == 0x7E) return EncodeUtf8(0x203E, out);
        *out = static_cast<char>(byte);
        return 1;
    }
    // 0x21 to 0x5F map to U+FF61 to U+FF9F, for example 0x31 to U+FF71; the set has nothing above.
    if (set == Set::Katakana) return EncodeUtf8(byte <= 0x5F ? 0xFF40 + byte : Replacement, out);
    if (pendingByte_ < 0) {
        pendingByte_ = byte;
        return 0;
    }
    const auto first = static_cast<unsigned char>(pendingByte_);
    pendingByte_ = -1;
    return TakeDoubleByte(first, byte, out);
}

size_t Iso2022Decoder::Decode(const char* in, size_t size, char* out) {
    size_t written = 0;
    for (size_t at = 0; at < size; ++at)
        written += Take(static_cast<unsigned char>(in[at]), out + written);
    return written;
}

// An escape sequence left unfinished at the end writes nothing.
size_t Iso2022Decoder::Finish(char* out) {
    if (pendingByte_ < 0) return 0;
    pendingByte_ = -1;
    return EncodeUtf8(Replacement, out);
}

}  // namespace quintara
