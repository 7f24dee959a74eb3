// An independent reader: ffmpeg's "stl" demuxer reads every script we write for the corpus and the
// examples of tests/data. It must see one event for each of our entry lines, in the same order
// (ffmpeg puts events in time order; ours are in it already), at the same timecode digits (ffmpeg
// takes the frame field for hundredths of a second), with the same text; only the end of an entry
// that ends before it starts in its source is moved by ffmpeg. What ffmpeg reads differently by
// design is normalised here and listed in ReadByFfmpeg.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <vector>

#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
#include "quintara/retiming.h"
#include "test_files.h"

namespace quintara {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// ASS override codes such as {\an8} are styling that ffmpeg interprets rather than text: they
// and the backslashes of its escapes are left out of the comparison.
std::string WithoutOverrideCodes(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 1 < text.size() && text[i + 1] == '\\') {
            const size_t close = text.find('}', i);
            if (close != std::string::npos) {
                i = close;
                continue;
            }
        }
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'N') {
            plain += '\n';  // the ASS line break
            ++i;
            continue;
        }
        if (text[i] != '\\') plain += text[i];
    }
    return plain;
}

struct Event {
    std::string start;  // HH:MM:SS:FF
    std::string end;    // empty where our end lies before our start: ffmpeg moves such ends
    std::string text;   // UTF-8, lines separated by LF
    friend bool operator==(const Event& a, const Event& b) {
        return a.start == b.start && (a.end.empty() || b.end.empty() || a.end == b.end) &&
               WithoutOverrideCodes(a.text) == WithoutOverrideCodes(b.text);
    }
    friend std::ostream& operator<<(std::ostream& out, const Event& e) {
        return out << e.start << " " << e.end << " \"" << e.text << "\"";
    }
};

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string text;
    for (unsigned char byte : bytes) {
        if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// Our entry lines as ffmpeg should read them: it skips the blanks that begin a text, takes "|" for
// a line break, and moves an end that lies before its start. None of ours is without text. The
// texts are read as ISO-8859-1, or (big5) as they stand, a byte beyond ASCII and the one after it
// being one character.
std::vector<Event> OurEvents(const std::string& script, bool big5 = false) {
    std::vector<Event> events;
    size_t number = 0;
    for (size_t at = 0; at < script.size();) {
        const size_t end = script.find("\r\n", at);
        const std::string line = script.substr(at, end - at);
        at = end + 2;
        if (++number <= 14 || line.size() < 24) continue;
        std::string text = big5 ? line.substr(24) : Latin1ToUtf8(line.substr(24));
        text.erase(0, text.find_first_not_of(" \t"));  // it skips blanks after the comma
        for (size_t index = 0; index < text.size(); ++index) {
            if (big5 && (text[index] & 0x80))
                ++index;
            else if (text[index] == '|')
                text[index] = '\n';
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
            text.pop_back();
        const std::string start = line.substr(0, 11), finish = line.substr(12, 11);
        events.push_back({start, finish < start ? "" : finish, text});
    }
    return events;
}

// ffmpeg's SubRip output, back to our timecode digits and plain text: its "\{" and "\}" escapes
// are undone and its CR LF line breaks become LF.
std::vector<Event> ReadByFfmpeg(const std::string& srt) {
    std::vector<Event> events;
    size_t at = 0;
    while (at < srt.size()) {
        size_t blockEnd = srt.find("\n\n", at);
        if (blockEnd == std::string::npos) blockEnd = srt.size();
        const std::string block = srt.substr(at, blockEnd - at);
        at = blockEnd + 2;
        const size_t timing = block.find('\n');
        const size_t textStart = block.find('\n', timing + 1);
        if (timing == std::string::npos || textStart == std::string::npos) continue;
        const std::string times = block.substr(timing + 1, textStart - timing - 1);
        auto digits = [](const std::string& time) {
            return time.substr(0, 8) + ":" + time.substr(9, 2);
        };
        std::string text;
        const std::string raw = block.substr(textStart + 1);
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size() && (raw[i + 1] == '{' || raw[i + 1] == '}'))
                continue;
            if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n') continue;
            text += raw[i];
        }
        while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
            text.pop_back();
        events.push_back({digits(times.substr(0, 12)), digits(times.substr(17, 12)), text});
    }
    return events;
}

// The sources: the corpus's, and the examples of every format.
std::vector<std::filesystem::path> Sources() {
    std::vector<std::filesystem::path> sources;
    const std::filesystem::path corpus = QUINTARA_CORPUS_DIR;
    for (const std::filesystem::path& folder :
         {corpus / "srt", corpus / "sub", std::filesystem::path(QUINTARA_FORMAT_EXAMPLES_DIR)}) {
        std::error_code missing;
        for (const auto& entry : std::filesystem::directory_iterator(folder, missing))
            if (entry.is_regular_file() && entry.path().filename() != "README.md")
                sources.push_back(entry.path());
    }
    std::sort(sources.begin(), sources.end());
    return sources;
}

// The settings every source is converted with: as it is, and retimed both ways (a film on a PAL
// disc moved 1.5 s earlier; a PAL programme on an NTSC disc an hour later).
std::vector<ConversionSettings> Retimings() {
    std::vector<ConversionSettings> variants(3);
    variants[1].Timing = *ReadSpeedChange("23.976:25");
    variants[1].Timing.ShiftMilliseconds = -1500;
    variants[2].TvSystem = TelevisionSystem::NTSC;
    variants[2].Timing = *ReadSpeedChange("25:23.976");
    variants[2].Timing.ShiftMilliseconds = 3600000;
    return variants;
}

TEST(Ffmpeg, ReadsEveryScriptWeWriteForTheCorpusAndTheExamples) {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no ffmpeg here";
    const std::vector<std::filesystem::path> sources = Sources();
    ASSERT_GT(sources.size(), 40u) << "no corpus at " << QUINTARA_CORPUS_DIR;
    TempFolder folder;
    size_t compared = 0;
    for (const std::filesystem::path& source : sources)
        for (ConversionSettings settings : Retimings()) {
            settings.SourcePath = source.string();
            settings.ScriptPath = folder / "script.stl";
            ConvertFile(settings);
            const std::string output = folder / "ffmpeg.srt";
            const std::string command =
                "ffmpeg -nostdin -v error -y -sub_charenc ISO-8859-1 -f stl -i '" +
                settings.ScriptPath + "' -f srt '" + output + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            const std::vector<Event> ours = OurEvents(ReadBytes(settings.ScriptPath));
            const std::vector<Event> theirs = ReadByFfmpeg(ReadBytes(output));
            ASSERT_EQ(theirs.size(), ours.size()) << source.filename();
            for (size_t i = 0; i < ours.size(); ++i)
                EXPECT_EQ(theirs[i], ours[i]) << source.filename() << " event " << i + 1;
            compared += ours.size();
        }
    EXPECT_GT(compared, 9000u);
}

// A film's Traditional Chinese subtitles in Big5 (windows-950), of our own making: 1,200 of them
// in two lines of characters of the common block, each with one of the characters whose second
// byte is one the readers look for ("|", "\\", "{", "}", "[", "]"), at the first line's end, in
// its middle, or before "N" or "n".
std::string Big5Film(size_t subtitles) {
    const char* const looked[] = {"\xA4\x7C", "\xA4\x5C", "\xA4\x7B", "\xA4\x7D",
                                  "\xA4\x5B", "\xA4\x5D", "\xA5\x7C", "\xB3\x5C"};
    unsigned seed = 1;
    const auto common = [&seed] {  // A440 to C57E, and A4A1 to C5FE
        seed = seed * 1103515245 + 12345;
        const unsigned pick = seed >> 8;
        const auto first = static_cast<char>(0xA4 + pick % 34);
        const unsigned second = pick / 34 % 157;
        return std::string{first, static_cast<char>(second < 63 ? 0x40 + second : 0x62 + second)};
    };
    const auto characters = [&](size_t count) {
        std::string text;
        for (size_t index = 0; index < count; ++index)
            text += common();
        return text;
    };
    std::string film;
    for (size_t index = 0; index < subtitles; ++index) {
        const std::string c = looked[index % std::size(looked)];
        std::string first;
        switch (index / std::size(looked) % 4) {
            case 0:
                first = characters(6) + c;
                break;
            case 1:
                first = characters(3) + c + characters(3);
                break;
            case 2:
                first = characters(3) + c + "Nick";
                break;
            default:
                first = characters(3) + c + "no";
        }
        const unsigned start = static_cast<unsigned>(index) * 4000 + 1000;
        const auto time = [](unsigned ms) {
            char text[16];
            std::snprintf(text, sizeof text, "%02u:%02u:%02u,%03u", ms / 3600000, ms / 60000 % 60,
                          ms / 1000 % 60, ms % 1000);
            return std::string(text);
        };
        film += std::to_string(index + 1) + "\r\n" + time(start) + " --> " + time(start + 2500) +
                "\r\n" + first + "\r\n" + characters(9) + "\r\n\r\n";
    }
    return film;
}

TEST(Ffmpeg, ReadsABig5FilmEntryForEntry) {
    if (std::system("ffmpeg -version >/dev/null 2>&1") != 0 ||
        std::system("iconv -f CP950 -t UTF-8 </dev/null >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no ffmpeg or iconv here";
    TempFolder folder;
    ConversionSettings settings;
    settings.SourcePath = folder / "film.srt";
    settings.ScriptPath = folder / "film.stl";
    settings.Encoding.Rule = EncodingRule::Every;
    settings.Encoding.Page = FindCodePage("windows-950");
    testing::WriteBytes(settings.SourcePath, Big5Film(1200));
    ConvertFile(settings);
    // ffmpeg's reading in UTF-8, and back in Big5 to be compared with our bytes
    const std::string output = folder / "ffmpeg.srt", back = folder / "back.srt";
    const std::string command = "ffmpeg -nostdin -v error -y -sub_charenc cp950 -f stl -i '" +
                                settings.ScriptPath + "' -f srt '" + output +
                                "' && iconv -f UTF-8 -t CP950 '" + output + "' >'" + back + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::vector<Event> ours = OurEvents(ReadBytes(settings.ScriptPath), true);
    const std::vector<Event> theirs = ReadByFfmpeg(ReadBytes(back));
    ASSERT_EQ(ours.size(), 1200u);
    ASSERT_EQ(theirs.size(), ours.size());
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(theirs[i].start, ours[i].start) << "event " << i + 1;
        EXPECT_EQ(theirs[i].end, ours[i].end) << "event " << i + 1;
        EXPECT_EQ(theirs[i].text, ours[i].text) << "event " << i + 1;
    }
}

}  // namespace
}  // namespace quintara
