// The byte scans: the fast path and its scalar twin find the first CR or LF wherever it stands in
// buffers of every length around the fast path's 16 bytes, note exactly the "{" and ">" that
// stand before it, mark every line end and ">" of a 64-byte chunk, tell the usual timing line from
// every near miss, read digit runs of every length with any byte after them and every clock time
// whatever its separators, narrow UTF-16 runs to the first unit outside ASCII, and copy runs of
// every length without touching a byte around them, and find a "|" beside a blank wherever it
// stands.
#include "scan/ascii_run.h"
#include "scan/bar_beside_blank.h"
#include "scan/byte_copy.h"
#include "scan/line_ends.h"
#include "scan/text_run.h"
#include "scan/time_shapes.h"
#include "scan/utf16_narrowing.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace quintara {
namespace {

using LineFinder = const char* (*)(const char*, const char*, LineMarks&);

// each path: the fast one where the CPU has it, its scalar twin, and the one chosen
const std::pair<const char*, LineFinder> lineFinders[] = {
    {"scalar", FindLineEndScalar},
#ifdef QUINTARA_SCAN_SSE2
    {"sse2", FindLineEndSse2},
#endif
    {"chosen", FindLineEnd},
};

TEST(ByteScan, FindsTheFirstLineEndWhereverItStands) {
    for (const auto& [name, find] : lineFinders) {
        const auto found = [find = find](const std::string& bytes) {
            LineMarks marks;
            return find(bytes.data(), bytes.data() + bytes.size(), marks);
        };
        for (size_t length = 0; length <= 40; ++length) {
            // bytes next to CR and LF in value, and 0x8D/0x8A (CR and LF with the high bit set)
            std::string bytes(length, 'x');
            for (size_t index = 0; index < length; ++index)
                bytes[index] = "\x0C\x0E\x09\x0B\x8D\x8Ax"[index % 7];
            EXPECT_EQ(found(bytes), bytes.data() + length) << name << " none in " << length;
            for (size_t at = 0; at < length; ++at) {
                for (char end : {'\r', '\n'}) {
                    std::string line = bytes;
                    line[at] = end;
                    if (at + 1 < length) line[length - 1] = end == '\r' ? '\n' : '\r';
                    EXPECT_EQ(found(line), line.data() + at)
                        << name << " length " << length << " at " << at;
                }
            }
        }
    }
}

TEST(ByteScan, MarksTellWhatStandsBeforeTheLineEnd) {
    // a "{" and a ">" at every place before, at and after an LF, in lines around 16 bytes
    for (const auto& [name, find] : lineFinders) {
        for (size_t length = 1; length <= 40; ++length) {
            for (size_t lineEnd = 0; lineEnd <= length; ++lineEnd) {
                for (size_t mark = 0; mark < length; ++mark) {
                    if (mark == lineEnd) continue;
                    for (char wanted : {'{', '>'}) {
                        std::string bytes(length, 'y');
                        if (lineEnd < length) bytes[lineEnd] = '\n';
                        bytes[mark] = wanted;
                        LineMarks marks;
                        const char* found = find(bytes.data(), bytes.data() + length, marks);
                        EXPECT_EQ(found, bytes.data() + lineEnd) << name;
                        const bool before = mark < lineEnd;
                        EXPECT_EQ(marks.Brace, wanted == '{' && before)
                            << name << " " << length << " " << lineEnd << " " << mark;
                        EXPECT_EQ(marks.Greater, wanted == '>' && before)
                            << name << " " << length << " " << lineEnd << " " << mark;
                    }
                }
            }
        }
    }
}

// The chunk scans this CPU can run.
std::vector<std::pair<const char*, ChunkMasks (*)(const char*)>> ChunkScans() {
    std::vector<std::pair<const char*, ChunkMasks (*)(const char*)>> scans = {
        {"scalar", FindChunkMasksScalar},
#ifdef QUINTARA_SCAN_SSE2
        {"sse2", FindChunkMasksSse2},
#endif
        {"chosen", FindChunkMasks},
        {"every chunk",
         [](const char* chunk) {
             ChunkMasks masks{};
             FindEveryChunkMasks(chunk, 1, &masks);
             return masks;
         }},
    };
#ifdef QUINTARA_SCAN_AVX512
    if (HasAvx512()) scans.push_back({"avx512", FindChunkMasksAvx512});
#endif
    return scans;
}

TEST(ByteScan, ChunkMasksMarkEveryLineEndGreaterAndOpenerWhereverItStands) {
    // every byte value at every place of a chunk, among bytes near CR, LF, ">", "<" and "{" in
    // value
    for (const auto& [name, scan] : ChunkScans()) {
        for (size_t at = 0; at < ChunkSize; ++at) {
            for (int value = 0; value < 256; ++value) {
                std::string chunk(ChunkSize, 'x');
                for (size_t index = 0; index < ChunkSize; ++index)
                    chunk[index] = "\x0C\x0E\x8D\x8A=?;zx|"[index % 10];
                chunk[at] = static_cast<char>(value);
                const ChunkMasks masks = scan(chunk.data());
                const uint64_t bit = uint64_t{1} << at;
                EXPECT_EQ(masks.LineEnds, value == '\r' || value == '\n' ? bit : 0)
                    << name << " at " << at << " value " << value;
                EXPECT_EQ(masks.Greaters, value == '>' ? bit : 0)
                    << name << " at " << at << " value " << value;
                EXPECT_EQ(masks.Openers, value == '<' || value == '{' || value == '\\' ? bit : 0)
                    << name << " at " << at << " value " << value;
            }
        }
    }
}

TEST(ByteScan, CopiesRunsOfEveryLengthAndNothingAroundThem) {
    std::vector<std::pair<const char*, void (*)(char*, const char*, size_t)>> copies = {
        {"chosen", CopyBytes}};
#ifdef QUINTARA_SCAN_AVX512
    if (HasAvx512()) copies.push_back({"avx512", CopyBytesAvx512});
#endif
    for (const auto& [name, copy] : copies) {
        for (size_t size = 0; size <= 300; ++size) {
            // a source of exactly size bytes, so that a sanitizer sees any byte read past it
            const std::unique_ptr<char[]> from(new char[size]);
            for (size_t index = 0; index < size; ++index)
                from[index] = static_cast<char>('a' + index % 26);
            for (size_t offset : {0u, 1u, 63u}) {
                std::string out(offset + size + 70, '#');
                copy(&out[offset], from.get(), size);
                const std::string expected =
                    std::string(offset, '#') + std::string(from.get(), size) + std::string(70, '#');
                EXPECT_EQ(out, expected) << name << " size " << size << " offset " << offset;
            }
        }
    }
}

const std::pair<const char*, bool (*)(const char*)> timingLineChecks[] = {
    {"scalar", IsPlainTimingLineScalar},
#ifdef QUINTARA_SCAN_SSE2
    {"sse2", IsPlainTimingLineSse2},
#endif
    {"chosen", IsPlainTimingLine},
};

TEST(ByteScan, TellsThePlainTimingLineFromEveryNearMiss) {
    const std::string line = "01:23:45,678 --> 12:34:56,789";
    for (const auto& [name, isPlain] : timingLineChecks) {
        for (const char* end : {"\r\n", "\n\n", "\rx"}) {
            const std::string plain = line + end;
            EXPECT_TRUE(isPlain(plain.data())) << name << " " << plain;
        }
        // every place changed to a byte that does not belong there: a digit for a separator, a
        // separator for a digit, a byte beside "0" and "9", one with the high bit set
        for (size_t at = 0; at <= PlainTimingLineLength; ++at) {
            for (char other : {'/', ':', '0', '5', '\xB0', ' ', '\r'}) {
                std::string bytes = line + "\r\n";
                const bool digitPlace = at < line.size() && line[at] >= '0' && line[at] <= '9';
                if (other == bytes[at] || (digitPlace && other >= '0' && other <= '9')) continue;
                if (at == PlainTimingLineLength && other == '\r') continue;
                bytes[at] = other;
                EXPECT_FALSE(isPlain(bytes.data())) << name << " " << at << " " << int(other);
            }
        }
    }
}

using DigitReader = const char* (*)(const char*, const char*, uint32_t&);

const std::pair<const char*, DigitReader> digitReaders[] = {
    {"scalar", ReadDigitsScalar},
#ifdef QUINTARA_SCAN_WORDS
    {"words", ReadDigitsWords},
#endif
    {"chosen", ReadDigits},
};

TEST(ByteScan, ReadsDigitRunsOfEveryLengthWhateverFollows) {
    // runs of 0 to 12 digits, followed by each byte that is not a digit (those just below "0" and
    // above "9", and 0xFA to 0xFF, whose carry in a word reaches the byte after), with the end of
    // the bytes right after the run or further on; values wrap around modulo 2^32
    for (const auto& [name, read] : digitReaders) {
        for (size_t count = 0; count <= 12; ++count) {
            std::string digits;
            uint32_t expected = 7;  // the value read so far is carried on
            for (size_t index = 0; index < count; ++index) {
                digits += static_cast<char>('0' + (index * 7 + 3) % 10);
                expected = expected * 10 + static_cast<uint32_t>(digits.back() - '0');
            }
            for (int after = 0; after < 256; ++after) {
                if (after >= '0' && after <= '9') continue;
                for (size_t tail : {0, 1, 9}) {
                    const std::string bytes = digits + std::string(tail, static_cast<char>(after));
                    uint32_t value = 7;
                    const char* end = read(bytes.data(), bytes.data() + bytes.size(), value);
                    EXPECT_EQ(end, bytes.data() + count) << name << " " << count << " " << after;
                    EXPECT_EQ(value, expected) << name << " " << count << " " << after;
                }
            }
        }
    }
}

using ClockReader = ClockFields (*)(const char*);

const std::pair<const char*, ClockReader> clockReaders[] = {
    {"scalar", ReadClockScalar},
#ifdef QUINTARA_SCAN_WORDS
    {"words", ReadClockWords},
#endif
    {"chosen", ReadClock},
};

TEST(ByteScan, ReadsEveryClockTimeWhateverItsSeparators) {
    // every field value 00 to 99; the separators take every byte value in turn
    for (const auto& [name, read] : clockReaders) {
        int mismatches = 0;
        char clock[] = "00:00:00";
        for (uint32_t value = 0; value < 100 * 100 * 100; ++value) {
            const uint32_t fields[] = {value / 10000, value / 100 % 100, value % 100};
            for (size_t field = 0; field < 3; ++field) {
                clock[3 * field] = static_cast<char>('0' + fields[field] / 10);
                clock[3 * field + 1] = static_cast<char>('0' + fields[field] % 10);
            }
            clock[2] = clock[5] = static_cast<char>(value % 256);
            const ClockFields got = read(clock);
            if ((got.Hours != fields[0] || got.Minutes != fields[1] || got.Seconds != fields[2]) &&
                ++mismatches <= 5)
                ADD_FAILURE() << name << " " << value;
        }
        EXPECT_EQ(mismatches, 0) << name;
    }
}

using Narrower = size_t (*)(const unsigned char*, size_t, bool, char*);

const std::pair<const char*, Narrower> narrowers[] = {
    {"scalar", NarrowAsciiUnitsScalar},
#ifdef QUINTARA_SCAN_SSE2
    {"sse2", NarrowAsciiUnitsSse2},
#endif
    {"chosen", NarrowAsciiUnits},
};

TEST(ByteScan, AsciiRunsEndAtTheFirstByteWithItsHighBitWherever) {
    std::vector<std::pair<const char*, const char* (*)(const char*, const char*)>> scans = {
        {"scalar", SkipAsciiScalar}, {"chosen", SkipAscii}};
#ifdef QUINTARA_SCAN_SSE2
    scans.push_back({"sse2", SkipAsciiSse2});
#endif
    for (const auto& [name, scan] : scans) {
        for (size_t length = 0; length < 40; ++length) {
            for (size_t at = 0; at <= length; ++at) {
                for (const char high : {'\x80', '\xC3', '\xFF'}) {
                    std::string text(length, '\x7F');
                    if (at < length) text[at] = high;
                    EXPECT_EQ(scan(text.data(), text.data() + length) - text.data(),
                              static_cast<ptrdiff_t>(at))
                        << name << " length " << length << " at " << at;
                }
            }
        }
    }
}

TEST(ByteScan, TextRunsEndAtMarkupOrAtBlanksThatAreNotSingle) {
    using Scan = const char* (*)(const char*, const char*);
    std::vector<std::pair<const char*, Scan>> scans = {{"scalar", TextRunEndScalar},
                                                       {"chosen", TextRunEnd}};
#ifdef QUINTARA_SCAN_SSE2
    scans.push_back({"sse2", TextRunEndSse2});
#endif
    const std::pair<std::string, size_t> cases[] = {
        {"word", 4},
        {"two words", 9},
        {"two  blanks", 3},
        {"a blank at the end ", 18},
        {"a tab\tthere", 5},
        {"before <i>", 6},
        {"Tom & Jerry", 3},
        {"Tom &amp; Jerry and some more words after it", 3},
        {"one|two", 3},
        {"a long run of words with single blanks, longer than sixteen bytes", 65},
        {"a long run of words with single blanks, then two  here", 48},
        {"sixteen bytes ok<", 16},
        {"seventeen bytes o<", 17},
    };
    for (const auto& [name, scan] : scans) {
        for (const auto& [text, end] : cases)
            EXPECT_EQ(scan(text.data(), text.data() + text.size()) - text.data(),
                      static_cast<ptrdiff_t>(end))
                << name << ": " << text;
        // every mix of letters, blanks and markup, against the plain loop
        uint32_t state = 1;
        for (int round = 0; round < 20000; ++round) {
            std::string text(1 + round % 50, 'a');
            for (char& character : text) {
                state = state * 1103515245 + 12345;
                character = "aaaaaaa <&|\t"[(state >> 16) % 12];
            }
            text[0] = 'a';
            const char* const want = TextRunEndScalar(text.data(), text.data() + text.size());
            ASSERT_EQ(scan(text.data(), text.data() + text.size()), want) << name << ": " << text;
        }
    }
}

TEST(ByteScan, NarrowsUtf16UnitsUpToTheFirstOutsideAscii) {
    // U+0080, U+0100 and U+4100 each stop the run: a high bit, and a nonzero high byte either way
    for (const auto& [name, narrow] : narrowers) {
        for (bool bigEndian : {false, true}) {
            for (size_t units = 0; units <= 40; ++units) {
                for (size_t stop = 0; stop <= units; ++stop) {
                    for (char16_t outside : {u'\u0080', u'\u0100', u'\u4100'}) {
                        std::string in, expected;
                        for (size_t index = 0; index < units; ++index) {
                            const char16_t unit =
                                index == stop ? outside : static_cast<char16_t>(0x20 + index);
                            const char high = static_cast<char>(unit >> 8);
                            const char low = static_cast<char>(unit & 0xFF);
                            in += bigEndian ? std::string{high, low} : std::string{low, high};
                            if (index < stop) expected += low;
                        }
                        std::string out(units, '?');
                        const size_t done =
                            narrow(reinterpret_cast<const unsigned char*>(in.data()), units,
                                   bigEndian, out.data());
                        EXPECT_EQ(out.substr(0, done), expected)
                            << name << (bigEndian ? " BE " : " LE ") << units << " " << stop;
                    }
                }
            }
        }
    }
}

using BarFinder = bool (*)(const char*, size_t);
const std::pair<const char*, BarFinder> barFinders[] = {
    {"scalar", HasBarBesideBlankScalar},
#ifdef QUINTARA_SCAN_SSE2
    {"sse2", HasBarBesideBlankSse2},
#endif
    {"chosen", HasBarBesideBlank},
};

TEST(BarBesideBlank, FoundWhereverItStandsAndOnlyThere) {
    for (const auto& [name, find] : barFinders) {
        for (size_t size = 1; size <= 80; ++size) {
            for (size_t bar = 0; bar < size; ++bar) {
                std::string text(size, 'x');
                text[bar] = '|';
                EXPECT_FALSE(find(text.data(), size)) << name << " " << text;
                for (const size_t blank : {bar - 1, bar + 1}) {
                    if (blank >= size) continue;  // bar - 1 wraps round at the start
                    for (const char character : {' ', '\t'}) {
                        std::string beside = text;
                        beside[blank] = character;
                        EXPECT_TRUE(find(beside.data(), size)) << name << " " << beside;
                        // a blank one further away is no neighbour
                        std::string apart(size, 'x');
                        apart[bar] = '|';
                        if (blank == bar + 1 && blank + 1 < size) apart[blank + 1] = character;
                        if (blank + 1 == bar && bar >= 2) apart[bar - 2] = character;
                        EXPECT_FALSE(find(apart.data(), size)) << name << " " << apart;
                    }
                }
            }
        }
    }
}

// A blank or "|" at either end of a text, or a "|" beside a blank, at every place of texts of 1 to
// 80 bytes (one masked load and past it); a blank inside a line is no edge.
TEST(BlankAtLineEdge, FoundAtTheEdgesAndBesideBarsOnly) {
    std::vector<std::pair<const char*, BarFinder>> finders = {{"scalar", HasBlankAtLineEdgeScalar},
                                                              {"chosen", HasBlankAtLineEdge}};
#ifdef QUINTARA_SCAN_AVX512
    if (HasAvx512()) finders.push_back({"avx512", HasBlankAtLineEdgeAvx512});
#endif
    for (const auto& [name, find] : finders) {
        EXPECT_FALSE(find("", 0)) << name;
        for (size_t size = 1; size <= 80; ++size) {
            const std::string plain(size, 'x');
            EXPECT_FALSE(find(plain.data(), size)) << name << " " << size;
            for (size_t at = 0; at < size; ++at) {
                const bool edge = at == 0 || at + 1 == size;
                for (const char character : {' ', '\t', '|'}) {
                    std::string text = plain;
                    text[at] = character;
                    EXPECT_EQ(find(text.data(), size), edge) << name << " " << text;
                }
                if (at + 1 < size) {  // a bar with a blank after it
                    std::string text = plain;
                    text[at] = '|';
                    text[at + 1] = ' ';
                    EXPECT_TRUE(find(text.data(), size)) << name << " " << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quintara
