// Writes large, deterministic subtitle sources for the benchmark, of at least the given size in
// megabytes: SubRip (one or two text lines per block) with CR LF, with LF, or in UTF-16 LE with its
// byte-order mark and CR LF; SubRip in UTF-8 without a mark, with accented words and some lines in
// <i> tags, CR LF; frame-based with CR LF; or WebVTT (cues with identifiers, LF).
//   quintara-generate-source srt|srt-lf|srt-utf16|srt-utf8|sub|vtt MEGABYTES FILE
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A fixed linear congruential sequence: the same file on every machine and every run.
class Sequence {
public:
    uint32_t Next(uint32_t bound) {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<uint32_t>(state_ >> 33) % bound;
    }

private:
    uint64_t state_ = 20261215;
};

const char* const Words[] = {"the",   "night",     "is",      "dark",  "and", "full",
                             "of",    "subtitles", "where",   "are",   "you", "going",
                             "I",     "never",     "said",    "that",  "DVD", "authoring",
                             "frame", "exact",     "tonight", "maybe", "yes", "no"};

// Western European words in UTF-8: café, déjà, garçon, naïve, señor, über.
const char* const AccentedWords[] = {"caf\xC3\xA9",
                                     "d\xC3\xA9j\xC3\xA0",
                                     "gar\xC3\xA7on",
                                     "na\xC3\xAFve",
                                     "se\xC3\xB1or",
                                     "\xC3\xBC"
                                     "ber"};

std::string TextLine(Sequence& random, bool accented = false) {
    std::string line;
    const uint32_t words = 3 + random.Next(7);
    for (uint32_t i = 0; i < words; ++i) {
        if (i) line += ' ';
        if (accented && random.Next(5) == 0)
            line += AccentedWords[random.Next(sizeof AccentedWords / sizeof *AccentedWords)];
        else
            line += Words[random.Next(sizeof Words / sizeof *Words)];
    }
    if (random.Next(4) == 0) line += ',';
    if (accented && random.Next(8) == 0) line = "<i>" + line + "</i>";
    return line;
}

void AppendTime(std::string& out, uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u,%03u", static_cast<unsigned>(ms / 3600000),
                  static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
                  static_cast<unsigned>(ms % 1000));
    out += text;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "srt" && kind != "srt-lf" && kind != "srt-utf16" && kind != "srt-utf8" &&
        kind != "sub" && kind != "vtt") {
        std::fputs(
            "usage: quintara-generate-source srt|srt-lf|srt-utf16|srt-utf8|sub|vtt MEGABYTES "
            "FILE\n",
            stderr);
        return 2;
    }
    const bool accented = kind == "srt-utf8";
    const bool subRip = kind != "sub";
    const bool webVtt = kind == "vtt";
    const std::string lineEnd = kind == "srt-lf" || webVtt ? "\n" : "\r\n";
    const bool utf16 = kind == "srt-utf16";
    const uint64_t target = std::strtoull(argv[2], nullptr, 10) * 1000 * 1000;
    std::FILE* file = std::fopen(argv[3], "wb");
    if (!file) {
        std::perror(argv[3]);
        return 1;
    }
    Sequence random;
    uint64_t written = 0;
    uint64_t start = 1000;  // milliseconds, wrapping after 99 hours to keep two-digit hours
    std::string block;
    if (webVtt && std::fputs("WEBVTT\n\n", file) < 0) {
        std::perror(argv[3]);
        return 1;
    }
    if (utf16 && std::fwrite("\xFF\xFE", 1, 2, file) != 2) {
        std::perror(argv[3]);
        return 1;
    }
    for (uint64_t counter = 1; written < target; ++counter) {
        block.clear();
        const uint64_t length = 800 + random.Next(4000);
        const bool twoLines = random.Next(3) == 0;
        if (subRip) {
            block += std::to_string(counter) + lineEnd;
            std::string timing;
            AppendTime(timing, start);
            timing += " --> ";
            AppendTime(timing, start + length);
            if (webVtt) timing[8] = timing[25] = '.';  // hh:mm:ss.mmm
            block += timing + lineEnd + TextLine(random, accented) + lineEnd;
            if (twoLines) block += TextLine(random, accented) + lineEnd;
            block += lineEnd;
        } else {
            const uint64_t frame = start * 25 / 1000;
            block += "{" + std::to_string(frame) + "}{" +
                     std::to_string(frame + length * 25 / 1000) + "}" + TextLine(random);
            if (twoLines) block += "|" + TextLine(random);
            block += "\r\n";
        }
        start = (start + length + random.Next(2000)) % (99ull * 3600 * 1000);
        if (utf16) {  // the text is ASCII: each byte becomes a code unit, low byte first
            std::string wide;
            for (char byte : block)
                wide += std::string{byte, '\0'};
            block.swap(wide);
        }
        if (std::fwrite(block.data(), 1, block.size(), file) != block.size()) {
            std::perror(argv[3]);
            return 1;
        }
        written += block.size();
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
