// UTF-16 to UTF-8 in pieces: a text cut into chunks at any byte gives the same UTF-8 as the whole,
// in both byte orders, with surrogate pairs and unpaired surrogates among the cuts.
#include "text/utf16_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_files.h"

namespace quintara {
namespace {

// decodes bytes in chunks of at most chunk bytes
std::string Decode(const std::string& bytes, bool bigEndian, size_t chunk) {
    Utf16Decoder decoder(bigEndian);
    std::string text;
    std::vector<char> out(3 * (chunk / 2 + 1) + 3);
    for (size_t at = 0; at < bytes.size(); at += chunk) {
        const size_t size = std::min(chunk, bytes.size() - at);
        text.append(out.data(), decoder.Decode(bytes.data() + at, size, out.data()));
    }
    text.append(out.data(), decoder.Finish(out.data()));
    return text;
}

TEST(Utf16Decoder, AnyCutGivesTheSameText) {
    const std::u16string text = std::u16string(u"a\u00E9\u041A\u20AC\U0001F600z") +
                                char16_t(0xDC00) + u"b" + char16_t(0xD800) + u"c";
    const std::string expected =
        "a\xC3\xA9\xD0\x9A\xE2\x82\xAC\xF0\x9F\x98\x80z\xEF\xBF\xBD"
        "b\xEF\xBF\xBD"
        "c";
    for (bool bigEndian : {false, true}) {
        const std::string bytes = testing::Utf16Bytes(text, bigEndian);
        for (size_t chunk = 1; chunk <= bytes.size(); ++chunk)
            EXPECT_EQ(Decode(bytes, bigEndian, chunk), expected)
                << (bigEndian ? "BE" : "LE") << " chunk " << chunk;
    }
}

TEST(Utf16Decoder, WhatIsLeftAtTheEndBecomesAReplacementCharacter) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"lone last byte", std::string("A\0B", 3), "A\xEF\xBF\xBD"},
        {"high surrogate last", std::string("A\0\x3D\xD8", 4), "A\xEF\xBF\xBD"},
        {"high surrogate and a lone byte", std::string("\x3D\xD8\x41", 3),
         "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"nothing", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Decode(c.bytes, false, 64), c.text) << c.what;
}

}  // namespace
}  // namespace quintara
