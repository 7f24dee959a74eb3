// Reading frame-based lines and SubRip blocks from real files: fields, texts, line ends, byte-order
// marks and UTF-16, the repaired SubRip shapes, the end of the input, and sources that end in the
// middle of an entry; and the one-pass reading of the usual shapes against line-by-line reading,
// on a large generated source of every shape and near miss.
#include "read/source_reader.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "read/formats/microdvd.h"
#include "read/line_reader.h"
#include "read_entries.h"
#include "test_files.h"
#include "time/timecode.h"

namespace quintara {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

using testing::Entry;

// Chooses how ReadAll has the reader work. It ends up as ReadOptions::LineByLine, so one source
// can be read both ways and the two results compared.
enum class Reading { OnePass, LineByLine };

// Writes the bytes to a real file in a temporary folder, reads it back through SourceReader and
// returns the entries with their starts and ends in frames. The defaults, the PAL rate and
// one-pass reading, are what the expected frames in the case table assume.
std::vector<Entry> ReadAll(const std::string& bytes, double rate = PalFrameRate,
                           Reading reading = Reading::OnePass) {
    // Declared before the reader and so destroyed after it: the folder outlives everything that
    // works on the file inside it.
    TempFolder folder;
    WriteBytes(folder / "source", bytes);
    ReadOptions options;
    // Clock times become frames at this rate, so 00:00:01,000 is frame 25 at the PAL rate and
    // frame 30 at the NTSC rate. The frame fields of "{100}{200}" are expected back as they stand.
    options.Time = Timeline(rate);
    options.TagsAsText = true;  // texts as written
    options.LineByLine = reading == Reading::LineByLine;
    SourceReader reader(folder / "source", options);
    // The entries are collected into a vector of their own before the reader is closed, since they
    // are returned after both reader and folder are gone.
    const std::vector<Entry> entries = testing::ReadEntriesOf(reader);
    reader.Close();
    return entries;
}

// One source and the entries it must give. The source is a std::string rather than a C string
// because some sources hold zero bytes, and what is printed when a case fails.
struct Case {
    const char* what;
    std::string source;
    std::vector<Entry> entries;
};

// Built from a count and a character because a std::string made from the literal "\0" would stop
// at the zero byte and be empty. It has to stand above the case table, which uses it while being
// initialized: objects of one source file are initialized in the order they are written.
const std::string Nul(1, '\0');

// The byte order of a UTF-16 source; it decides both the mark and the order of the two bytes in
// each unit.
enum class Order { Little, Big };

// text in UTF-16 with its byte-order mark
std::string Utf16(const std::u16string& text, Order order) {
    // One flag picks the mark and the order of the units, so the two cannot disagree.
    // Little-endian "{" gives FF FE 7B 00, big-endian FE FF 00 7B.
    const bool bigEndian = order == Order::Big;
    return (bigEndian ? "\xFE\xFF" : "\xFF\xFE") + testing::Utf16Bytes(text, bigEndian);
}

// Expected times are frames at the PAL rate, rounded to the nearest with a half going up: 3.5 s is
// 87.5 and becomes 88, 49.412 s is 1235.3 and becomes 1235. A "|" joins the lines of one subtitle.
// Literals with zero bytes inside are given their length, 31 for the source and 23 for its text.
// Some literals are split in two, as before "A\xEF", because a hexadecimal escape would otherwise
// swallow a following letter that is also a hex digit.
const Case cases[] = {
    {"frame-based line", "{100}{200}Hello|World", {{100, 200, "Hello|World"}}},
    {"formatting codes stay", "{100}{200}{y:i}Hello", {{100, 200, "{y:i}Hello"}}},
    {"blanks and trailing letters", "{ 12 }{34x}A", {{12, 34, "A"}}},
    {"text before the braces", "Hello {1}{2}", {{0, 2, ""}}},
    {"no closing brace", "{abc", {{0, 0, "abc"}}},
    {"sign stopped by a letter", "{-5x}{10}A", {{5, 10, "A"}}},
    {"negative start", "{-5}{10}A", {{-5, 10, "A"}}},
    {"hexadecimal", "{$10}{x20}A", {{16, 32, "A"}}},
    {"commas and NUL bytes are text", "{1}{2}a,b" + Nul + "$c", {{1, 2, "a,b" + Nul + "$c"}}},
    {"SubRip block",
     "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\nWorld\r\n\r\n",
     {{25, 88, "Hello|World"}}},
    {"points instead of commas",
     "1\r\n00:00:01.000 --> 00:00:02.000\r\nA\r\n\r\n",
     {{25, 50, "A"}}},
    {"one-digit hours", "1\r\n0:00:01,000 --> 0:00:03,000\r\nA\r\n\r\n", {{25, 75, "A"}}},
    {"the frame-rate line is no subtitle", "{1}{1}23.976\r\n{10}{20}A\r\n", {{10, 20, "A"}}},
    {"the frame-rate line alone", "{1}{1}25\n", {}},
    {"{1}{1} with a text stays", "{1}{1}Hello\r\n{10}{20}A\r\n", {{1, 1, "Hello"}, {10, 20, "A"}}},
    {"a frame-rate line after the first is a subtitle",
     "{5}{6}A\r\n{1}{1}25\r\n",
     {{5, 6, "A"}, {1, 1, "25"}}},
    {"short arrow and blanks after the colons",
     "1\r\n00: 00: 49,412 -> 00: 00: 52,404\r\nA\r\n\r\n2\r\n00:01,000 - > 00:02,000\r\nB\r\n\r\n",
     {{1235, 1310, "A"}, {25, 50, "B"}}},
    {"more after the end time",
     "1\r\n00:00:01,000 --> 00:00:02,000 X1:100 X2:200\r\nA\r\n",
     {{25, 50, "A"}}},
    {"a timing line without its start starts at the end before, also in a block's text",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n     --> 00:00:03,000\r\nB\r\n"
     "-->00:00:04,000\r\nC\r\n",
     {{25, 50, "A"}, {50, 75, "B"}, {75, 100, "C"}}},
    {"blocks without counters",
     "00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n",
     {{25, 50, "A"}, {75, 100, "B"}}},
    {"block without text, then the next block",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n\r\n",
     {{25, 50, ""}, {75, 100, "B"}}},
    {"counter with blanks goes with its timing line",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n 12 \r\n00:00:03,000 --> 00:00:04,000\r\nB\r\n",
     {{25, 50, "A"}, {75, 100, "B"}}},
    {"timing lines one after another",
     "00:00:01,000 --> 00:00:02,000\n00:00:03,000 --> 00:00:04,000\n00:00:05,000 --> "
     "00:00:06,000",
     {{25, 50, ""}, {75, 100, ""}, {125, 150, ""}}},
    {"digits not followed by a timing line are text",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n42\r\n\r\n",
     {{25, 50, "A|42"}}},
    {"text starting with an empty line keeps it",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n\r\nHello\r\n\r\n",
     {{25, 50, "|Hello"}}},
    {"empty lines between frame-based lines",
     "{1}{2}A\n\n{3}{4}B\n\n\n{5}{6}C\n",
     {{1, 2, "A"}, {3, 4, "B"}, {5, 6, "C"}}},
    {"extra empty line between blocks",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\n"
     "B\r\n\r\n",
     {{25, 50, "A"}, {75, 100, "B"}}},
    {"a line of blanks is text",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n  \r\n\r\n",
     {{25, 50, "A|  "}}},
    {"CR alone and mixed line ends",
     "{1}{2}A\r{3}{4}B\r\n{5}{6}C\r1\r00:00:01,000 --> 00:00:02,000\rD\r\n\r",
     {{1, 2, "A"}, {3, 4, "B"}, {5, 6, "C"}, {25, 50, "D"}}},
    {"LF alone ends a line", "{1}{2}A\n{3}{4}B\n", {{1, 2, "A"}, {3, 4, "B"}}},
    {"LF-only SubRip", "1\n00:00:01,000 --> 00:00:02,000\nA\nB\n\n", {{25, 50, "A|B"}}},
    {"LF CR is two line ends", "{1}{2}A\n\r{3}{4}B\n\r", {{1, 2, "A"}, {3, 4, "B"}}},
    {"UTF-8 mark skipped", "\xEF\xBB\xBF{1}{2}A", {{1, 2, "A"}}},
    {"UTF-8 mark elsewhere is text", "{1}{2}\xEF\xBB\xBF", {{1, 2, "\xEF\xBB\xBF"}}},
    {"half a UTF-8 mark is text", "\xEF\xBB{1}{2}A", {{0, 2, "A"}}},
    {"UTF-16 LE, with a letter whose low byte is 0x1A",
     Utf16(u"{1}{2}\u00E9\u041A\n", Order::Little),
     {{1, 2, "\xC3\xA9\xD0\x9A"}}},
    {"UTF-16 BE, with U+1A00 and a surrogate pair",
     Utf16(u"{1}{2}\u1A00\U0001F600", Order::Big),
     {{1, 2, "\xE1\xA8\x80\xF0\x9F\x98\x80"}}},
    {"UTF-16 unpaired surrogates and a lone last byte",
     Utf16(std::u16string(u"{0}{0}") + char16_t(0xDC00) + char16_t(0xD800) + u"A", Order::Little) +
         "A",
     {{0, 0,
       "\xEF\xBF\xBD\xEF\xBF\xBD"
       "A\xEF\xBF\xBD"}}},
    {"UTF-16 high surrogate at the end",
     Utf16(std::u16string(u"{0}{0}A") + char16_t(0xD83D), Order::Big),
     {{0, 0, "A\xEF\xBF\xBD"}}},
    {"UTF-16 U+001A ends the input", Utf16(u"{1}{2}A\u001AB", Order::Little), {{1, 2, "A"}}},
    {"UTF-16 mark elsewhere is text", "{1}{2}\xFF\xFE", {{1, 2, "\xFF\xFE"}}},
    {"UTF-16 without a mark, told by its zero bytes",
     testing::Utf16Bytes(u"1\r\n00:00:01,000 --> 00:00:02,000\r\n\u0141\u00F3d\u017A\r\n", false),
     {{25, 50,
       "\xC5\x81\xC3\xB3"
       "d\xC5\xBA"}}},
    {"UTF-16 big-endian without a mark",
     testing::Utf16Bytes(u"{1}{2}Hello world, how are you\r\n", true),
     {{1, 2, "Hello world, how are you"}}},
    {"a few zero bytes make no UTF-16",
     std::string("{1}{2}A\0B\0CDEFGHIJKLMNOPQRSTU\r\n", 31),
     {{1, 2, std::string("A\0B\0CDEFGHIJKLMNOPQRSTU", 23)}}},
    {"ISO-2022-JP: kanji, kana and half-width katakana",
     "{1}{2}\x1B$B$3$s$K$A$O\x1B(B \x1B$BF|K\\8l\x1B(B \x1B(I6@6E\x1B(B!\r\n",
     {{1, 2,
       "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF "
       "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E \xEF\xBD\xB6\xEF\xBE\x80\xEF\xBD\xB6\xEF\xBE\x85!"}}},
    {"ISO-2022-KR: its header, then SO and SI",
     "\x1B$)C{1}{2}\x0E>H3g\x0F Hi\r\n{3}{4}\x0E>H\r\nB\r\n",
     {{1, 2, "\xEC\x95\x88\xEB\x85\x95 Hi"}, {3, 4, "\xEC\x95\x88"}}},
    {"ISO-2022-CN", "{1}{2}\x1B$)A\x0EVPND\x0F ok\r\n", {{1, 2, "\xE4\xB8\xAD\xE6\x96\x87 ok"}}},
    {"ISO-2022-JP: a character of JIS row 0x5E",
     "{1}{2}\x1B$B^!\x1B(B\r\n",
     {{1, 2, "\xE6\xB2\xBA"}}},
    {"ISO-2022-KR: a line that ends shifted out, the next ASCII again",
     "\x1B$)C{1}{2}A\x0E>H\r\n{3}{4}B\r\n",
     {{1, 2, "A\xEC\x95\x88"}, {3, 4, "B"}}},
    {"an escape of a terminal's colours is no ISO-2022",
     "{1}{2}\x1B[31mred\r\n",
     {{1, 2, "\x1B[31mred"}}},
    {"a frame field with no digit makes no subtitle line",
     "{fe}{de}Subtitle\r\n{25}{50}A\r\n{}{10}B\r\n{30}{x}C\r\n{ }{1}D\r\n{$1F}{x20}E\r\n",
     {{25, 50, "A"}, {31, 32, "E"}}},
    {"frames that are lenient numbers stay a subtitle line",
     "Hello {1}{2}\r\n{-5x}{10}A\r\n",
     {{0, 2, ""}, {5, 10, "A"}}},
    {"a frame-rate line with frames below the first subtitle's",
     "{1}{20}25\r\n{21}{40}A\r\n",
     {{21, 40, "A"}}},
    {"a rate as a subtitle's text after a later start",
     "{100}{120}25\r\n{21}{40}A\r\n",
     {{100, 120, "25"}, {21, 40, "A"}}},
    {"0x1A ends the input", "{1}{2}A\r\n{3}{4}B\x1A{5}{6}C\r\n", {{1, 2, "A"}, {3, 4, "B"}}},
    {"0x1A at the start", "\x1A{1}{2}A", {}},
    {"empty source", "", {}},
    {"empty lines at the end are no entry", "{1}{2}A\r\n\r\n\r\n", {{1, 2, "A"}}},
    {"source ends before the timing line", "{1}{2}A\r\n2\r\n", {{1, 2, "A"}}},
    {"last block without its empty line",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\nA",
     {{25, 50, "A"}}},
};

// The first line declares the frame rate where its text is only a rate: with the fields "0" and
// "1", or with frames both below the next subtitle's start (the line is then no subtitle).
TEST(FrameLine, TellsTheFrameRateLine) {
    // The line under test, the line after it, and the rate expected as text, since the rate is
    // returned as it was written and not as a number.
    struct RateCase {
        const char* line;
        const char* next;
        const char* rate;  // none: no frame-rate line
    };
    // The rows come in pairs around each limit. 120 and 120.0 are rates but 120.5 and 121 are not;
    // 1 is a rate but 0.5 is not. With no next line the fields must be exactly "0" or "1", so "01"
    // and " 1" fail. With "{1}{20}" the next line has to start at 21 or later: 20 is already too
    // early.
    const RateCase rateCases[] = {
        {"{1}{1}23.976", "", "23.976"},
        {"{0}{1}25", "", "25"},
        {"{1}{0}29,970030", "", "29,970030"},
        {"{1}{1}120", "", "120"},
        {"{1}{1}120.0", "", "120.0"},
        {"{1}{1}1", "", "1"},
        {"{1}{1}120.5", "", nullptr},
        {"{1}{1}0.5", "", nullptr},
        {"{1}{1}121", "", nullptr},
        {"{1}{1}25.", "", nullptr},
        {"{1}{1}25fps", "", nullptr},
        {"{1}{1}", "", nullptr},
        {"{2}{1}25", "", nullptr},
        {"{01}{1}25", "", nullptr},
        {"{ 1}{1}25", "", nullptr},
        {"{1}{1}-25", "", nullptr},
        {"{1}{1}1000", "", nullptr},
        {"{1}{20}29.970", "{21}{80}Text", "29.970"},
        {"{1}{20}29.970", "{20}{80}Text", nullptr},  // the next starts within it
        {"{100}{120}25", "{30}{60}Text", nullptr},
        {"{1}{20}Hello", "{21}{80}Text", nullptr},
        {"{1}{20}25", "Text", nullptr},
        {"{1}{20}25", "{fe}{de}Text", nullptr},
    };
    for (const RateCase& c : rateCases) {
        // The next line is passed in because the first may not settle the matter: "{1}{20}29.970"
        // is a rate before "{21}{80}Text" and a subtitle before "{20}{80}Text".
        const std::optional<std::string_view> rate = DeclaredFrameRate(c.line, c.next);
        EXPECT_EQ(rate.has_value(), c.rate != nullptr) << c.line << " " << c.next;
        // A failed EXPECT_EQ does not end the test, so both sides are checked again here;
        // otherwise an unexpected result would dereference an empty optional or compare with a
        // null pointer.
        if (rate && c.rate) {
            // Compares characters, so "29,970030" must come back with its comma and its last zero.
            EXPECT_EQ(*rate, c.rate) << c.line;
        }
    }
}

TEST(SourceReader, ReadsEveryEntryAsWritten) {
    for (const Case& c : cases) {
        // The name of the case is printed on failure, because many sources hold control bytes that
        // would be hard to tell apart in the output.
        EXPECT_EQ(ReadAll(c.source), c.entries) << c.what;
        // The same expectation holds for line-by-line reading, which anchors both ways to
        // written-out results and not just to each other.
        EXPECT_EQ(ReadAll(c.source, PalFrameRate, Reading::LineByLine), c.entries) << c.what;
    }
}

// A source of about 2 MB built from the usual shapes and their near misses, with every kind of
// line end, so that entries of each shape straddle the reads and the chunks at many offsets.
std::string MixedSource() {
    // CR LF is listed twice, so it is drawn half of the time and the other two a quarter each.
    const char* const lineEnds[] = {"\r\n", "\r\n", "\n", "\r"};
    // Next to plain counters stand one of twelve digits, which does not fit in 32 bits, two with a
    // blank beside the digit, an empty line and a letter.
    const char* const counters[] = {"1", "42", "123456789012", " 7", "7 ", "", "x"};
    // At 25 frames a second, 3723.020 s is frame 93075.5 and 3723.060 s is 93076.5. Both lie
    // exactly between two frames, where two ways of computing the frame would most easily round
    // apart.
    const char* const timings[] = {
        "00:00:01,000 --> 00:00:02,500",      "01:02:03,020 --> 01:02:03,060",  // a PAL tie
        "00:00:01.000 --> 00:00:02.000",      "0:00:01,000 --> 0:00:02,000",
        "00:00:01,000 --> 00:00:02,000 X1:1", "00:0a:01,000 --> 00:00:02,000",
        "00:00:01,000 -> 00:00:02,000",       "99:59:59,999 --> 99:59:59,999"};
    // texts of one and two chunks of 64 bytes too, with an arrow before or after the first 64
    const std::string a63(63, 'a'), a64(64, 'a'), a130(130, 'a');
    // Lengths of 63, 64, 65 and 130 lie around the 64-byte chunks. In a64 + "aaaaa --> b" the
    // arrow starts 70 bytes into the text, past the first 64, while in "a --> b" + a64 it comes
    // before them.
    const std::string texts[] = {
        "Hello",   "",   "<i>A</i> > B",      "a --> b",       "{y:i}x",     "12", " ", a63, a64,
        a64 + "a", a130, a64 + "aaaaa --> b", "a --> b" + a64, a130 + " > b"};
    // Well-formed lines stand among ones with empty fields, a third field, a blank, a letter
    // between the braces, a missing brace or text in front. 4294967297 is 2^32 + 1, so both ways
    // must treat a number too large for 32 bits alike.
    const char* const frameLines[] = {
        "{100}{200}A|B", "{4294967297}{1}x", "{}{}A",      "{1}{2}{3}",
        "{ 1}{2}A",      "{1}x{2}A",         "{-5}{10}A",  "{1}{2",
        "{7}",           "a{1}{2}b",         "{$1F}{x10}A"};
    // The fixed seed gives the same source on every run of a build, so a mismatch can be
    // reproduced.
    std::mt19937 random(20261215);
    // Takes the engine by reference so that each draw advances it, and works for arrays of any
    // length through std::size. The choice is returned by value, as a const char* or a std::string
    // depending on the array.
    const auto pick = [&random](const auto& choices) {
        return choices[random() % std::size(choices)];
    };
    std::string source;
    // The size is checked only between entries, so the last one is whole and the source ends
    // slightly over the limit.
    while (source.size() < 2'000'000) {
        const char* lineEnd = pick(lineEnds);
        // About a third of the entries are frame-based lines, mixed in between the SubRip blocks
        // so that the reader has to switch shapes again and again.
        if (random() % 3 == 0) {
            source += std::string(pick(frameLines)) + lineEnd;
            continue;
        }
        // One block in four has no counter and begins with its timing line.
        if (random() % 4 != 0) source += std::string(pick(counters)) + lineEnd;
        // The line end is drawn afresh here and for each line below, so a single block can mix
        // several kinds.
        source += std::string(pick(timings)) + pick(lineEnds);
        // Zero to three text lines, so some blocks have a timing line and no text.
        for (unsigned line = random() % 4; line > 0; --line)
            source += pick(texts) + pick(lineEnds);
        // One block in five lacks its empty line, and the next entry follows its text directly. An
        // LF drawn here after a CR also adds no empty line, as the two together are one line end.
        if (random() % 5 != 0) source += pick(lineEnds);
    }
    return source;
}

TEST(SourceReader, OnePassReadingGivesWhatLineByLineReadingGives) {
    const std::string source = MixedSource();
    // The ties among the timings are ties at the PAL rate; the second rate puts the same times
    // through a different conversion.
    for (double rate : {PalFrameRate, NtscFrameRate}) {
        const std::vector<Entry> onePass = ReadAll(source, rate, Reading::OnePass);
        // Two readings that both stopped early would still be equal, so this makes sure that the
        // bulk of the source was really read.
        EXPECT_GT(onePass.size(), 20000u);
        EXPECT_EQ(onePass, ReadAll(source, rate, Reading::LineByLine)) << rate;
    }
}

TEST(SourceReader, ConvertsSubRipTimesAtTheGivenRate) {
    // A named vector, because the commas inside a braced list would split the arguments of the
    // EXPECT_EQ macro. The same block would be frames 25 and 88 at the PAL rate.
    const std::vector<Entry> expected = {{30, 105, "A"}};
    EXPECT_EQ(ReadAll("1\r\n00:00:01,000 --> 00:00:03,500\r\nA\r\n\r\n", NtscFrameRate), expected);
}

TEST(SourceReader, LinesLongerThanAnyBufferAndLineEndsSplitAcrossReads) {
    // the CR of "{1}{2}TEXT\r\n" falls on each offset around the end of the reader's first and
    // second reads, and a line spans more than two reads
    std::vector<size_t> lengths = {2 * LineReader::BufferSize + 1000};
    // The CR stands 6 bytes, the length of "{1}{2}", after the start of the text. A length of read
    // - 8 + offset therefore puts it at read - 2 to read + 1. At offset 1 it is the last byte of
    // one read and its LF the first of the next.
    for (size_t read : {LineReader::BufferSize, 2 * LineReader::BufferSize})
        for (size_t offset = 0; offset < 4; ++offset)
            lengths.push_back(read - 8 + offset);
    // The second entry in each source shows that reading goes on correctly after the long line.
    for (size_t length : lengths) {
        const std::string text(length, 't');
        const std::vector<Entry> expected = {{1, 2, text}, {3, 4, "B"}};
        EXPECT_EQ(ReadAll("{1}{2}" + text + "\r\n{3}{4}B\r\n"), expected) << length;
        // With LF alone, the single line end falls on the same places where the CR stood.
        EXPECT_EQ(ReadAll("{1}{2}" + text + "\n{3}{4}B\n"), expected) << length;
    }
}

TEST(SourceReader, Utf16SourceLargerThanTheBuffers) {
    // each euro sign is 2 bytes in and 3 out: the decoded text outgrows every read
    const std::u16string euros(400000, u'\u20AC');
    // The expected UTF-8 is put together by hand, three bytes for each sign: 800,000 bytes of euro
    // signs in the source become 1,200,000.
    std::string text;
    for (size_t count = 0; count < euros.size(); ++count)
        text += "\xE2\x82\xAC";
    // U+1F600 is a surrogate pair in the source and four bytes in UTF-8. It stands after the long
    // line, so the decoding must still be in step with the two-byte units there.
    const std::vector<Entry> expected = {{1, 2, text}, {3, 4, "B\xF0\x9F\x98\x80"}};
    for (Order order : {Order::Little, Order::Big})
        EXPECT_EQ(ReadAll(Utf16(u"{1}{2}" + euros + u"\r\n{3}{4}B\U0001F600\r\n", order)),
                  expected);
}

}  // namespace
}  // namespace quintara
