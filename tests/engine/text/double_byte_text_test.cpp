// Sources in double-byte code pages: every character whose second byte is an ASCII byte the
// readers look for ("|", "\", "{", "}", "[", "]") reaches the script whole, at a line's end, in
// the middle of a line and before "N" or "n", in every format that can hold it; and the splitting
// itself gives every byte back as it was, across reads.
#include "text/double_byte_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
#include "test_files.h"
#include "text/utf8.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The source's bytes again from split text: the characters of the private range as their bytes,
// everything else as it stands.
std::string Joined(const std::string& split) {
    std::string bytes;
    for (size_t at = 0; at < split.size();) {
        char32_t character = 0;
        const size_t length = DecodeUtf8(std::string_view(split).substr(at), character);
        if (length != 0 && IsSourceBytes(character)) {
            char out[2];
            bytes.append(out, WriteSourceBytes(character, out));
            at += length;
        } else {
            bytes += split[at++];
        }
    }
    return bytes;
}

// Split in reads of the given size, as the source is read.
std::string Split(int page, const std::string& bytes, size_t readSize) {
    DoubleByteSplitter splitter(page);
    std::string out;
    for (size_t at = 0; at < bytes.size(); at += readSize) {
        const size_t size = std::min(readSize, bytes.size() - at);
        std::vector<char> piece(4 * size + 4);
        out.append(piece.data(), splitter.Split(bytes.data() + at, size, piece.data()));
    }
    char last[4];
    out.append(last, splitter.Finish(last));
    return out;
}

TEST(DoubleByteText, EveryPairOfBytesComesBackAsItWas) {
    std::string everyPair;
    for (int first = 0x80; first <= 0xFF; ++first)
        for (int second = 0x00; second <= 0xFF; ++second)
            if (second != 0x1A) everyPair += {static_cast<char>(first), static_cast<char>(second)};
    for (const int page : {932, 936, 949, 950}) {
        for (const size_t readSize : {size_t{1}, size_t{3}, size_t{4096}}) {
            const std::string split = Split(page, everyPair, readSize);
            EXPECT_EQ(Joined(split), everyPair) << page << " in reads of " << readSize;
        }
    }
    // a first byte at the end of the source stands alone; a second byte that is ASCII is no
    // longer there to be found
    EXPECT_EQ(Joined(Split(950, "A\xA4", 1)), "A\xA4");
    EXPECT_EQ(Split(950, "\xA4|\xA5\\N", 1).find_first_of("|\\"), std::string::npos);
}

// A character of each page for each ASCII second byte the readers look for.
struct PageCharacters {
    const char* page;
    char first;  // with each second byte below, a character of the page
};
const PageCharacters Pages[] = {
    {"windows-950", '\xA4'},  // 弋 么 廾 弓 久 也 (Big5)
    {"windows-932", '\x89'},  // 榎 噂 閲 厭 閏 云 (Shift-JIS)
    {"windows-936", '\x81'},  // 亅 乗 亄 亇 乕 乚 (GBK)
};
const char SecondBytes[] = {'|', '\\', '{', '}', '[', ']'};

// The first line of each subtitle, with the character c: at the line's end, in the middle, before
// "N" and before "n" (a "\" second byte there is no line break).
std::vector<std::string> FirstLines(const std::string& c) {
    return {"A" + c, "A" + c + "B", c + "Night", "A" + c + "nine"};
}

std::string SubRip(const std::vector<std::string>& lines) {
    std::string source;
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string second = std::to_string(index + 1);
        source += second + "\r\n00:00:0" + second + ",000 --> 00:00:0" + second + ",500\r\n" +
                  lines[index] + "\r\nB\r\n\r\n";
    }
    return source;
}

std::string FrameBased(const std::vector<std::string>& lines) {
    std::string source;
    for (size_t index = 0; index < lines.size(); ++index)
        source += "{" + std::to_string(25 * (index + 1)) + "}{" +
                  std::to_string(25 * (index + 1) + 12) + "}" + lines[index] + "|B\r\n";
    return source;
}

std::string WebVtt(const std::vector<std::string>& lines) {
    std::string source = "WEBVTT\r\n\r\n";
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string second = std::to_string(index + 1);
        source += "00:00:0" + second + ".000 --> 00:00:0" + second + ".500\r\n" + lines[index] +
                  "\r\nB\r\n\r\n";
    }
    return source;
}

std::string Ass(const std::vector<std::string>& lines) {
    std::string source =
        "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\nFormat: Layer, Start, End, "
        "Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n";
    for (size_t index = 0; index < lines.size(); ++index) {
        const std::string second = std::to_string(index + 1);
        source += "Dialogue: 0,0:00:0" + second + ".00,0:00:0" + second + ".50,Default,,0,0,0,," +
                  lines[index] + "\\NB\r\n";
    }
    return source;
}

// The texts of a script's entry lines: what follows the second comma.
std::vector<std::string> ScriptTexts(const std::string& script) {
    std::vector<std::string> texts;
    for (size_t at = 0; at < script.size();) {
        const size_t end = script.find("\r\n", at);
        const std::string line = script.substr(at, end - at);
        at = end + 2;
        if (line.empty() || line[0] < '0' || line[0] > '9') continue;
        texts.push_back(line.substr(line.find(',', line.find(',') + 1) + 1));
    }
    return texts;
}

TEST(DoubleByteText, EveryCharacterReachesTheScriptWhole) {
    using Maker = std::string (*)(const std::vector<std::string>&);
    const std::pair<const char*, Maker> formats[] = {
        {"SubRip", SubRip}, {"frame-based", FrameBased}, {"WebVTT", WebVtt}, {"ASS", Ass}};
    TempFolder folder;
    for (const PageCharacters& page : Pages) {
        for (const char second : SecondBytes) {
            const std::string c = {page.first, second};
            const std::vector<std::string> lines = FirstLines(c);
            for (const auto& [format, make] : formats) {
                for (const bool styles : {true, false}) {
                    ConversionSettings settings;
                    settings.Encoding.Rule = EncodingRule::Every;
                    settings.Encoding.Page = FindCodePage(page.page);
                    settings.Styles = styles;
                    settings.SourcePath = folder / "source";
                    settings.ScriptPath = folder / "script.stl";
                    WriteBytes(settings.SourcePath, make(lines));
                    ConvertFile(settings);
                    std::vector<std::string> expected;
                    for (const std::string& line : lines)
                        expected.push_back(line + "|B");
                    EXPECT_EQ(ScriptTexts(ReadBytes(settings.ScriptPath)), expected)
                        << page.page << " " << second << " " << format
                        << (styles ? "" : " --no-styles");
                }
            }
        }
    }
}

}  // namespace
}  // namespace quintara
