// Texts into the authoring machine's code page through the platform's converter: a table of
// letters through each code page (the same bytes on Linux and under wine), 8-bit bytes kept as
// they stand, and the count of characters written as "?"; and the names --encoding accepts.
#include "write/script_encoder.h"

#include "text/character_encoder.h"

#include <gtest/gtest.h>

#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
#include "test_files.h"

namespace quintara {
namespace {

// é ß ł Ж ﬁ € 😀 日本, one apart from the next
const std::string Letters =
    "\xC3\xA9 \xC3\x9F \xC5\x82 \xD0\x96 \xEF\xAC\x81 \xE2\x82\xAC \xF0\x9F\x98\x80 "
    "\xE6\x97\xA5\xE6\x9C\xAC";

struct Case {
    const char* page;
    std::string text;
    std::string bytes;
    size_t unmappable;
};

const Case cases[] = {
    {"windows-1252", Letters, "\xE9 \xDF ? ? ? \x80 ? ??", 6},
    {"windows-1250", Letters, "\xE9 \xDF \xB3 ? ? \x80 ? ??", 5},
    {"windows-1251", Letters, "? ? ? \xC6 ? \x88 ? ??", 7},
    {"windows-1253", Letters, "? ? ? ? ? \x80 ? ??", 8},
    {"windows-1257", Letters, "\xE9 \xDF \xF9 ? ? \x80 ? ??", 5},
    {"windows-874", Letters, "? ? ? ? ? \x80 ? ??", 8},
    {"windows-932", Letters, "? ? ? \x84\x47 ? ? ? \x93\xFA\x96\x7B", 6},
    {"windows-936", Letters, "\xA8\xA6 ? ? \xA7\xA8 ? \x80 ? \xC8\xD5\xB1\xBE", 4},
    {"windows-949", Letters, "? \xA9\xAC \xA9\xA9 \xAC\xA8 ? \xA2\xE6 ? \xEC\xED\xDC\xE2", 3},
    {"windows-950", "\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC", "\xA3\xE1 \xA4\xE9\xA5\xBB", 0},
    // the forms Japanese texts use for what windows-932 holds as others: — 〜 − ‖ ¢ £ ¬
    {"windows-932",
     "\xE2\x80\x94 \xE3\x80\x9C \xE2\x88\x92 \xE2\x80\x96 \xC2\xA2 \xC2\xA3 \xC2\xAC",
     "\x81\x5C \x81\x60 \x81\x7C \x81\x61 \x81\x91 \x81\x92 \x81\xCA", 0},
    {"windows-1252", "caf\xE9 na\xEFve", "caf\xE9 na\xEFve", 0},         // already cp1252
    {"windows-1252", "\xC3\xA9t\xE9", "\xE9t\xE9", 0},                   // UTF-8 and cp1252 mixed
    {"windows-1250", "\xE2\x82 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80",  // not UTF-8: kept
     "\xE2\x82 \xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", 0},
    {"windows-1252", std::string("a\0|b,?", 6), std::string("a\0|b,?", 6), 0},
    {"windows-1251", "\xD0\x96\xD0\x96\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "\xC6\xC6??", 2},
};

TEST(ScriptEncoder, LettersThroughEachCodePage) {
    for (const Case& c : cases) {
        const CodePage* page = FindCodePage(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        ScriptEncoder encoder(*page);
        std::string out = "before|";
        encoder.Append(c.text, out);
        EXPECT_EQ(out, "before|" + c.bytes) << c.page << " " << c.text;
        EXPECT_EQ(encoder.Unmappable(), c.unmappable) << c.page << " " << c.text;
        // where the text stands, as the script writer encodes it: the same bytes
        std::string inPlace = c.text + "|and after";
        const char* const end = encoder.Write(inPlace, inPlace.data());
        EXPECT_EQ(inPlace.substr(0, static_cast<size_t>(end - inPlace.data())),
                  c.bytes + "|and after")
            << c.page;
    }
}

// Every character of the Basic Multilingual Plane through each code page: the bytes are the
// project's own table's on every system (this test runs on Linux and under wine alike), summed
// up as a hash that the table's maker set down here.
TEST(ScriptEncoder, EveryCharacterOfEachCodePageAsItsTableSays) {
    const std::pair<int, uint64_t> pages[] = {
        {874, 0x22F4880920F8C3FCull},  {932, 0x6274C4F1B5BC2F46ull},  {936, 0x9F2E7650D0C3DC25ull},
        {949, 0x375BDA60CB5E5934ull},  {950, 0x2B33314E7918696Bull},  {1250, 0x3DD489A43BDFAC3Bull},
        {1251, 0xC39768E1E3C5E833ull}, {1252, 0x490CA65568E7EEE7ull}, {1253, 0xF68141D1281CF31Dull},
        {1254, 0x9F2863948556EB25ull}, {1255, 0xCBA2D9C253E94560ull}, {1256, 0x0D3999B635CD8613ull},
        {1257, 0xB7F74B3896CD1D9Aull}, {1258, 0x7884DACAC2091501ull},
    };
    for (const auto& [number, expected] : pages) {
        CharacterEncoder encoder(*FindCodePage(std::to_string(number)));
        uint64_t hash = 14695981039346656037ull;  // FNV-1a over the bytes, a 0 for each gap
        std::string bytes;
        for (char32_t character = 0; character < 0x10000; ++character) {
            if (character >= 0xD800 && character < 0xE000) continue;
            bytes.clear();
            if (!encoder.Encode(character, bytes)) bytes = std::string(1, '\0');
            for (const char byte : bytes)
                hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ull;
        }
        EXPECT_EQ(hash, expected) << "windows-" << number;
    }
}

TEST(ScriptEncoder, NamesInEverySpelling) {
    const std::pair<const char*, int> names[] = {
        {"windows-1252", 1252}, {"WINDOWS-1252", 1252}, {"cp1252", 1252}, {"CP1250", 1250},
        {"1251", 1251},         {"Windows-932", 932},   {"cp874", 874},   {"950", 950},
    };
    for (const auto& [name, number] : names) {
        const CodePage* page = FindCodePage(name);
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->Number, number) << name;
    }
    for (const char* unknown : {"", "latin1", "utf-8", "windows-1259", "cp65001", "windows-", "12"})
        EXPECT_EQ(FindCodePage(unknown), nullptr) << unknown;
    for (const CodePage& page : CodePages())
        ScriptEncoder works(page);  // every converter opens
}

TEST(ScriptEncoder, TheJobWritesFontNameAndTextsInTheCodePage) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "movie.srt",
                        "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xC3\xA9t\xC3\xA9 \xE2\x82\xAC "
                        "\xF0\x9F\x98\x80\r\n\r\n{60}{70}\xE6\x97\xA5\r\n");
    ConversionSettings settings;
    settings.SourcePath = folder / "movie.srt";
    settings.ScriptPath = folder / "movie.stl";
    settings.FontName = "Fran\xC3\xA7ois Sans";
    settings.XOffsetText = "\xC3\xA9";  // typed text is UTF-8, written in the code page too
    settings.Encoding.Rule = EncodingRule::Every;
    settings.Encoding.Page = FindCodePage("windows-1252");
    const ConversionReport report = ConvertFile(settings);
    EXPECT_EQ(report.Unmappable, 2u);
    const std::string script = testing::ReadBytes(settings.ScriptPath);
    EXPECT_NE(script.find("$FONTNAME = Fran\xE7ois Sans\r\n"), std::string::npos);
    EXPECT_NE(script.find("$XOFFSET = \xE9\r\n"), std::string::npos);
    EXPECT_NE(script.find(",\xE9t\xE9 \x80 ?\r\n00:00:02:10,00:00:02:20,?\r\n"), std::string::npos);

    settings.Encoding.Rule = EncodingRule::Keep;  // every byte as it is
    EXPECT_EQ(ConvertFile(settings).Unmappable, 0u);
    EXPECT_NE(testing::ReadBytes(settings.ScriptPath).find(",\xC3\xA9t\xC3\xA9 \xE2\x82\xAC "),
              std::string::npos);
}

// Which sources are written in the code page: by default every Unicode source (marked, valid
// UTF-8 beyond ASCII, WebVTT, UTF-16), a byte that is no UTF-8 in it written as "?"; 8-bit
// sources keep their bytes, and keep keeps everybody's.
TEST(ScriptEncoder, TheRuleDecidesWhichSourcesAreWrittenInTheCodePage) {
    const std::string lodz =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA";  // "Łódź" in UTF-8
    const std::string lodz1250 = "\xA3\xF3\x64\x9F";
    // "{1}{2}Łó" in UTF-16 LE with its mark
    const std::string utf16 = {'\xFF', '\xFE', '{', 0,   '1', 0,      '}',    0,      '{',
                               0,      '2',    0,   '}', 0,   '\x41', '\x01', '\xF3', 0};
    const std::string vtt = "WEBVTT\n\n00:01.000 --> 00:02.000\n";
    struct Source {
        std::string bytes;
        EncodingRule rule;
        std::string text;
        size_t notUtf8;
    };
    const Source sources[] = {
        {"\xEF\xBB\xBF{1}{2}" + lodz, EncodingRule::Auto, lodz1250, 0},
        {"{1}{2}" + lodz, EncodingRule::Auto, lodz1250, 0},
        {"{1}{2}" + lodz1250, EncodingRule::Auto, lodz1250, 0},  // no UTF-8: bytes as they are
        {"{1}{2}plain", EncodingRule::Auto, "plain", 0},
        {utf16, EncodingRule::Auto, "\xA3\xF3", 0},
        {utf16, EncodingRule::Keep, "\xC5\x81\xC3\xB3", 0},
        {"\xEF\xBB\xBF{1}{2}" + lodz, EncodingRule::Keep, lodz, 0},
        {"{1}{2}" + lodz1250, EncodingRule::Every, lodz1250, 0},
        {"\xEF\xBB\xBF{1}{2}\xA3" + lodz, EncodingRule::Auto, "?" + lodz1250, 1},
        {vtt + lodz1250, EncodingRule::Auto, "??d?", 3},  // WebVTT is UTF-8 whatever it holds
        {vtt + lodz, EncodingRule::Auto, lodz1250, 0},
    };
    testing::TempFolder folder;
    for (const Source& c : sources) {
        testing::WriteBytes(folder / "movie.sub", c.bytes);
        ConversionSettings settings;
        settings.SourcePath = folder / "movie.sub";
        settings.ScriptPath = folder / "movie.stl";
        settings.Encoding.Rule = c.rule;
        settings.Encoding.Page = FindCodePage("windows-1250");
        EXPECT_EQ(ConvertFile(settings).NotUtf8, c.notUtf8) << c.bytes;
        const std::string script = testing::ReadBytes(settings.ScriptPath);
        EXPECT_EQ(script.substr(script.rfind(',') + 1), c.text + "\r\n") << c.bytes;
    }
}

// The table's stand-ins, the same on every platform: invisible marks dropped and the no-break
// space a blank everywhere; the rest where the code page lacks the character.
TEST(ScriptEncoder, CharactersWithASoundStandIn) {
    const Case standIns[] = {
        {"windows-1256", "\xE2\x80\xAB\xD8\xB3\xE2\x80\x8F", "\xD3\xFE", 0},  // RLE, seen, RLM
        // the joiners and direction marks where the page holds them, dropped elsewhere
        {"windows-1256", "\xD8\xA8\xDA\xAF\xD9\x85\xE2\x80\x8C\xD9\xBE\xD8\xAA",
         "\xC8\x90\xE3\x9D\x81\xCA", 0},  // Persian, with its zero-width non-joiner
        {"windows-1256", "\xE2\x80\x8D\xE2\x80\x8E", "\x9E\xFD", 0},
        {"windows-1255", "\xE2\x80\x8C\xE2\x80\x8D\xE2\x80\x8E\xE2\x80\x8F", "\xFD\xFE", 0},
        {"windows-1252",
         "a\xE2\x80\x8C\xE2\x80\x8F"
         "b",
         "ab", 0},
        {"windows-932", "\xE2\x80\x8E", "", 0},
        {"windows-1252",
         "a\xE2\x80\x8B"
         "b\xEF\xBB\xBF\xE2\x81\xA6"
         "c",
         "abc", 0},
        {"windows-1252",
         "a\xC2\xA0"
         "b",
         "a b", 0},                                              // no-break space
        {"windows-1256", "\xDB\x8C\xDA\xA9", "\xED\x98", 0},     // yeh, keheh
        {"windows-1256", "\xDB\xB1\xDB\xB9\xD9\xA2", "192", 0},  // Persian, Arabic
        {"windows-1252", "\xDB\xB1\xDB\x8C", "1?", 1},
        {"windows-1252", "\xE2\x80\x95\xE2\x88\x92\xE2\x80\xB3", "--\"", 0},  // bar, minus
        {"windows-1252", "\xE2\x80\x9C\xE2\x80\xA6\xE2\x80\x9D", "\x93\x85\x94", 0},
        // Vietnamese: the tone as a combining mark where the page has no letter for it
        {"windows-1258", "Vi\xE1\xBB\x87t", "Vi\xEA\xF2t", 0},  // ệ: ê, dot below
        {"windows-1258", "\xC3\x83\xE1\xBB\xAB\xC3\xA0", "A\xDE\xFD\xCC\xE0", 0},  // Ã ừ à
        {"windows-1252", "\xE1\xBA\xA1\xC3\xA0", "?\xE0", 1},                      // ạ à
    };
    for (const Case& c : standIns) {
        ScriptEncoder encoder(*FindCodePage(c.page), ScriptEncoder::OtherBytes::Questioned);
        std::string out;
        encoder.Append(c.text, out);
        EXPECT_EQ(out, c.bytes) << c.page << " " << c.text;
        EXPECT_EQ(encoder.Unmappable(), c.unmappable) << c.page << " " << c.text;
    }
}

TEST(CodePages, TheLocalesLanguageGivesTheAuthoringCodePage) {
    const std::pair<const char*, int> locales[] = {
        {"pl_PL.UTF-8", 1250},  {"cs_CZ", 1250},      {"sr_RS@latin", 1250},  {"sr_RS.UTF-8", 1251},
        {"ru_RU.KOI8-R", 1251}, {"uk", 1251},         {"el_GR", 1253},        {"tr_TR", 1254},
        {"he_IL", 1255},        {"fa_IR", 1256},      {"lt_LT", 1257},        {"vi_VN", 1258},
        {"th_TH", 874},         {"ja_JP.eucJP", 932}, {"zh_CN.GB18030", 936}, {"zh_SG", 936},
        {"zh_TW.UTF-8", 950},   {"zh_HK", 950},       {"ko_KR", 949},         {"en_US.UTF-8", 1252},
        {"de_DE", 1252},        {"C", 1252},          {"POSIX", 1252},        {"", 1252},
    };
    for (const auto& [locale, page] : locales)
        EXPECT_EQ(CodePageOfLocale(locale).Number, page) << locale;
}

}  // namespace
}  // namespace quintara
