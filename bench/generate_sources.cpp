// Writes large, deterministic subtitle sources for the benchmark, of at least the given size in
// megabytes: SubRip (one or two text lines per block) with CR LF, with LF, or in UTF-16 LE with its
// byte-order mark and CR LF; SubRip in UTF-8 without a mark, with accented words and some lines in
// <i> tags, CR LF; frame-based with CR LF; WebVTT (cues with identifiers, LF); SAMI (a SYNC with a
// paragraph of one class for each subtitle, and one with &nbsp; ending it, CR LF); or TTML (a <p>
// with begin and end for each subtitle, some spans in italics, LF); or ASS (a Dialogue line for
// each subtitle, "\N" between its lines, some words in {\i1} overrides, LF). The subtitles are in
// time order, at a film's pace where the size allows (PaceFor).
//   quintara-generate-source srt|srt-lf|srt-utf16|srt-utf8|sub|vtt|smi|ttml|ass MEGABYTES FILE
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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

std::string TextLine(Sequence& random, bool accented = false, const char* italics = "<i>%s</i>") {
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
    if (accented && random.Next(8) == 0) {
        const std::string wrap = italics;
        const size_t at = wrap.find("%s");
        line = wrap.substr(0, at) + line + wrap.substr(at + 2);
    }
    return line;
}

void AppendTime(std::string& out, uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u,%03u", static_cast<unsigned>(ms / 3600000),
                  static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
                  static_cast<unsigned>(ms % 1000));
    out += text;
}

// Milliseconds as TTML's clock time, "hh:mm:ss.mmm".
std::string TtmlTime(uint64_t ms) {
    std::string time;
    AppendTime(time, ms);
    time[8] = '.';
    return time;
}

// Milliseconds as ASS writes a time, "h:mm:ss.cc".
std::string AssTime(uint64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u:%02u.%02u", static_cast<unsigned>(ms / 3600000),
                  static_cast<unsigned>(ms / 60000 % 60), static_cast<unsigned>(ms / 1000 % 60),
                  static_cast<unsigned>(ms % 1000 / 10));
    return text;
}

// One subtitle of the given kind, starting at start and lasting length milliseconds.
std::string Block(const std::string& kind, Sequence& random, uint64_t counter, uint64_t start,
                  uint64_t length) {
    const bool twoLines = random.Next(3) == 0;
    if (kind == "sub") {
        const uint64_t frame = start * 25 / 1000;
        std::string block = "{" + std::to_string(frame) + "}{" +
                            std::to_string(frame + length * 25 / 1000) + "}" + TextLine(random);
        if (twoLines) block += "|" + TextLine(random);
        return block + "\r\n";
    }
    if (kind == "smi") {
        std::string block = "<SYNC Start=" + std::to_string(start) + "><P Class=ENCC>" +
                            TextLine(random, true) + "\r\n";
        if (twoLines) block += "<br>" + TextLine(random, true) + "\r\n";
        return block + "<SYNC Start=" + std::to_string(start + length) +
               "><P Class=ENCC>&nbsp;\r\n";
    }
    if (kind == "ttml") {
        const char* const italics = "<span tts:fontStyle=\"italic\">%s</span>";
        std::string block = "      <p begin=\"" + TtmlTime(start) + "\" end=\"" +
                            TtmlTime(start + length) + "\">" + TextLine(random, true, italics);
        if (twoLines) block += "<br/>" + TextLine(random, true, italics);
        return block + "</p>\n";
    }
    if (kind == "ass") {
        const char* const italics = "{\\i1}%s{\\i0}";
        std::string block = "Dialogue: 0," + AssTime(start) + "," + AssTime(start + length) +
                            ",Default,,0,0,0,," + TextLine(random, true, italics);
        if (twoLines) block += "\\N" + TextLine(random, true, italics);
        return block + "\n";
    }
    const bool webVtt = kind == "vtt";
    const bool accented = kind == "srt-utf8";
    const std::string lineEnd = kind == "srt-lf" || webVtt ? "\n" : "\r\n";
    std::string block = std::to_string(counter) + lineEnd;
    std::string timing;
    AppendTime(timing, start);
    timing += " --> ";
    AppendTime(timing, start + length);
    if (webVtt) timing[8] = timing[25] = '.';  // hh:mm:ss.mmm
    block += timing + lineEnd + TextLine(random, accented) + lineEnd;
    if (twoLines) block += TextLine(random, accented) + lineEnd;
    return block + lineEnd;
}

const char* const Head = R"(<?xml version="1.0" encoding="UTF-8"?>
<tt xmlns="http://www.w3.org/ns/ttml" xmlns:tts="http://www.w3.org/ns/ttml#styling" xml:lang="en">
  <body>
    <div>
)";

// What stands before the subtitles, and after them.
std::string HeadOf(const std::string& kind) {
    if (kind == "vtt") return "WEBVTT\n\n";
    if (kind == "srt-utf16") return "\xFF\xFE";
    if (kind == "smi")
        return "<SAMI>\r\n<HEAD>\r\n<TITLE>Generated</TITLE>\r\n<STYLE TYPE=\"text/css\"><!--\r\n"
               "P { margin-left:8pt; margin-right:8pt; }\r\n.ENCC { Name:English; lang:en-US; }\r\n"
               "--></STYLE>\r\n</HEAD>\r\n<BODY>\r\n";
    if (kind == "ttml") return Head;
    if (kind == "ass")
        return "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n"
               "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, Bold, Italic, "
               "Alignment\nStyle: Default,Arial,48,&H00FFFFFF,0,0,2\n\n[Events]\n"
               "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    return "";
}

std::string TailOf(const std::string& kind) {
    if (kind == "smi") return "</BODY>\r\n</SAMI>\r\n";
    if (kind == "ttml") return "    </div>\n  </body>\n</tt>\n";
    return "";
}

// The subtitles come at a film's pace (a subtitle of 0.8 to 4.8 s, then up to 2 s without one),
// faster where the source is too large for that pace to stay within two-digit hours: every source
// is in time order, as a film's subtitles are. The pace is judged on the size of the first blocks.
constexpr uint32_t ShortestLength = 800, LengthRange = 4000, GapRange = 2000;  // milliseconds
constexpr double MeanStep = ShortestLength + LengthRange / 2.0 + GapRange / 2.0;
constexpr double TimeBudget = 95.0 * 3600 * 1000;  // milliseconds, with room to spare below 100 h

double PaceFor(const std::string& kind, uint64_t target) {
    constexpr int Samples = 10000;
    Sequence random;
    double bytes = 0;
    for (int block = 1; block <= Samples; ++block) {
        random.Next(LengthRange);
        bytes += static_cast<double>(Block(kind, random, block, 1000, 1000).size());
        random.Next(GapRange);
    }
    if (kind == "srt-utf16") bytes *= 2;
    const double subtitles = static_cast<double>(target) / (bytes / Samples);
    return std::min(1.0, TimeBudget / (subtitles * MeanStep));
}

bool Write(std::FILE* file, const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kinds[] = {"srt", "srt-lf", "srt-utf16", "srt-utf8", "sub",
                                 "vtt", "smi",    "ttml",      "ass"};
    const std::string kind = argc == 4 ? argv[1] : "";
    if (std::find(std::begin(kinds), std::end(kinds), kind) == std::end(kinds) || kind.empty()) {
        std::fputs(
            "usage: quintara-generate-source srt|srt-lf|srt-utf16|srt-utf8|sub|vtt|smi|ttml|ass "
            "MEGABYTES FILE\n",
            stderr);
        return 2;
    }
    const bool utf16 = kind == "srt-utf16";
    const uint64_t target = std::strtoull(argv[2], nullptr, 10) * 1000 * 1000;
    std::FILE* file = std::fopen(argv[3], "wb");
    if (!file || !Write(file, HeadOf(kind))) {
        std::perror(argv[3]);
        return 1;
    }
    const double pace = PaceFor(kind, target);
    const auto paced = [pace](uint32_t milliseconds) {
        return static_cast<uint64_t>(milliseconds * pace);
    };
    Sequence random;
    uint64_t written = 0;
    uint64_t start = 1000;  // milliseconds
    for (uint64_t counter = 1; written < target; ++counter) {
        const uint64_t length =
            std::max<uint64_t>(1, paced(ShortestLength + random.Next(LengthRange)));
        std::string block = Block(kind, random, counter, start, length);
        start += length + paced(random.Next(GapRange));
        if (utf16) {  // the text is ASCII: each byte becomes a code unit, low byte first
            std::string wide;
            for (char byte : block)
                wide += std::string{byte, '\0'};
            block.swap(wide);
        }
        if (!Write(file, block)) {
            std::perror(argv[3]);
            return 1;
        }
        written += block.size();
    }
    if (!Write(file, TailOf(kind))) {
        std::perror(argv[3]);
        return 1;
    }
    return std::fclose(file) == 0 ? 0 : 1;
}
