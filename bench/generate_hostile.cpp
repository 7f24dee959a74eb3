// Writes a source of one hostile construction, of about the given size in megabytes, for the
// benchmark of worst cases (bench/hostile.sh): the shapes that make a careless reader slow.
//   quintara-generate-hostile KIND MEGABYTES FILE     (KIND: see Kinds below, or --list)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

namespace {

// Writes a prologue, then pieces made by piece(index) until the size is reached, then an epilogue.
struct Kind {
    // Compared whole with the KIND argument, and printed in a 20-column field by --list.
    const char* Name;
    const char* What;
    // A string rather than a pointer, since the TTML kinds join TtmlRoot with more text while
    // Kinds is being built.
    std::string Prologue;
    // Called with 0, 1, 2 and so on. A piece depends on its index alone, so one kind and size give
    // the same bytes on every run.
    std::function<std::string(size_t)> Piece;
    // Its length counts towards the size before it is written, so the file ends with a complete
    // epilogue and is not cut off at the target.
    std::string Epilogue;
};

// Leaves the tt element open for the epilogues to close. Each use wraps it in std::string first,
// because two character pointers cannot be joined with +.
const char* const TtmlRoot =
    "<?xml version=\"1.0\"?>\n<tt xmlns=\"http://www.w3.org/ns/ttml\" "
    "xmlns:tts=\"http://www.w3.org/ns/ttml#styling\">";

std::string Number(size_t index) {
    return std::to_string(index);
}

const Kind Kinds[] = {
    {"ttml-styles-circle", "TTML styles each naming itself, the one before and the one after",
     std::string(TtmlRoot) + "<head><styling>\n",
     [](size_t i) {
         // Index 5 makes style s5, which names s5, s4 and s6. Index 0 has none before it and names
         // s0 twice, which also keeps i - 1 from wrapping round to the largest size_t. The last
         // style written names a next one that is not in the file.
         return "<style xml:id=\"s" + Number(i) + "\" style=\"s" + Number(i) + " s" +
                Number(i ? i - 1 : 0) + " s" + Number(i + 1) + "\" tts:fontStyle=\"italic\"/>\n";
     },
     "</styling></head><body><div><p begin=\"1s\" end=\"2s\" style=\"s0\">Hi</p></div></body>"
     "</tt>\n"},
    {"ttml-regions", "TTML regions, each with styles inside it and naming the styles before it",
     std::string(TtmlRoot) + "<head><styling><style xml:id=\"a\" style=\"a\"/></styling><layout>\n",
     [](size_t i) {
         // Index 3 makes region r3 with the styles "a r3": the style a, which the prologue makes
         // name itself, and the region's own id.
         return "<region xml:id=\"r" + Number(i) + "\" style=\"a r" + Number(i) +
                "\"><style style=\"a a a\"/></region>\n";
     },
     "</layout></head><body><div><p begin=\"1s\" end=\"2s\" region=\"r0\">Hi</p></div></body>"
     "</tt>\n"},
    {"ttml-deep", "TTML divisions nested as deep as the size allows, a paragraph at the bottom",
     std::string(TtmlRoot) + "<body>", [](size_t) { return std::string("<div begin=\"0.001s\">"); },
     "<p begin=\"1s\" end=\"2s\">Deep</p></body></tt>\n"},
    {"ttml-spans", "one TTML paragraph of spans, each in its own style",
     std::string(TtmlRoot) + "<body><div><p begin=\"1s\" end=\"2s\">",
     [](size_t i) {
         // Neighbours always differ in style, so no two adjacent spans share one. "italic" and
         // "normal" are equally long and i % 10 is one digit, so all pieces have the same length.
         return "<span tts:fontStyle=\"" + std::string(i % 2 ? "italic" : "normal") + "\">w" +
                Number(i % 10) + "</span> ";
     },
     "</p></div></body></tt>\n"},
    {"ttml-timed-spans", "one TTML paragraph of spans, each with times of its own",
     std::string(TtmlRoot) + "<body><div><p begin=\"1s\" end=\"9000s\">",
     [](size_t i) { return "<span begin=\"" + Number(i % 9000) + "s\" dur=\"1s\">w</span> "; },
     "</p></div></body></tt>\n"},
    {"ttml-nested-sequences", "TTML sequences nested as deep as the size allows",
     std::string(TtmlRoot) + "<body>",
     [](size_t) { return std::string("<div timeContainer=\"seq\"><p dur=\"1s\">x</p>"); },
     "</body></tt>\n"},
    {"sami-paragraphs", "many <P> in one SAMI SYNC", "<SAMI><BODY>\r\n<SYNC Start=1000>",
     [](size_t) { return std::string("<P>|"); },
     "\r\n<SYNC Start=2000><P>&nbsp;\r\n</BODY></SAMI>\r\n"},
    {"sami-classes", "a SAMI SYNC for each of many language classes", "<SAMI><BODY>\r\n",
     [](size_t i) {
         // Index 7 gives a SYNC at 1007 with class C7: times rise by one millisecond, and no class
         // name comes twice.
         return "<SYNC Start=" + Number(1000 + i) + "><P Class=C" + Number(i) + ">x\r\n";
     },
     "</BODY></SAMI>\r\n"},
    {"sami-other-tags", "a SAMI SYNC of many tags of other names than HTML's, then many SYNCs",
     "<SAMI><BODY>\r\n<SYNC Start=1000><P>",
     [](size_t i) {
         // The first 20000 pieces each open a tag of a new name, and only the odd ones close it,
         // so 10000 names stay open. They take about 250 KB, so even the smallest file, of 1 MB,
         // goes on to the SYNCs. Those start at 20000, the index itself, which is later than the
         // prologue's 1000.
         return i < 20000 ? "<t" + Number(i) + ">" + (i % 2 ? "</t" + Number(i) + ">" : "")
                          : "\r\n<SYNC Start=" + Number(i) + "><P><x>y</x> <z>";
     },
     "\r\n</BODY></SAMI>\r\n"},
    {"srt-huge-line", "one SubRip subtitle whose text is one huge line",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n",
     [](size_t) { return std::string("words and words and words "); }, "\r\n"},
    {"srt-open-braces", "one SubRip text line of \"{\\\" and \"{y:\" that no \"}\" closes",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n", [](size_t) { return std::string("{\\i1 {y:i "); },
     "\r\n"},
    {"srt-tags", "one SubRip text line of thousands of tags",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n",
     [](size_t) { return std::string("<i>a</i><b>b</b><font color=red>c</font><u>"); }, "\r\n"},
    {"srt-tiny-cues", "a million tiny SubRip cues", "",
     [](size_t i) { return Number(i + 1) + "\n00:00:01,000 --> 00:00:01,001\n.\n\n"; }, ""},
    {"srt-at-once", "SubRip cues that all show at once, each starting later and ending earlier", "",
     [](size_t i) {
         // Index 3 runs from 00:00:13 to 01:00:56, inside the cue before it (12 to 57). The
         // remainder keeps the starts within 10 to 49 and the ends within 59 to 20, always two
         // digits; index 40 begins again at 10 and 59.
         return Number(i + 1) + "\n00:00:" + Number(10 + i % 40) +
                ",000 --> 01:00:" + Number(59 - i % 40) + ",000\nLine " + Number(i) + "\n\n";
     },
     ""},
    {"vtt-open-angles", "one WebVTT cue line of \"<\" that no \">\" closes, and of \"{\\\"",
     "WEBVTT\n\n00:01.000 --> 00:02.000\n", [](size_t) { return std::string("<c <v {\\b1 & "); },
     "\n"},
    {"ass-unsorted", "ASS events in reverse order, each with override blocks",
     "[Script Info]\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
     "MarginV, Effect, Text\n",
     [](size_t i) {
         // Index 0 gives 1000000 seconds, written as 0:46:40.00, and index 1 gives 0:46:39.00. The
         // hour is fixed at 0, so after 0:0:0.00 the starts go on from 0:59:59.00. Every event
         // ends at 9:00:00.00, so all of them overlap.
         const size_t second = 1000000 - i % 1000000;
         return "Dialogue: 0,0:" + Number(second / 60 % 60) + ":" + Number(second % 60) +
                ".00,9:00:00.00,Default,,0,0,0,,{\\i1}x{\\b1\\u1}y{\\r}\n";
     },
     ""},
    {"ass-open-braces", "one ASS event whose text is \"{\" that no \"}\" closes",
     "[Events]\nFormat: Start, End, Text\nDialogue: 0:00:01.00,0:00:02.00,",
     [](size_t) { return std::string("{\\i1 {comment "); }, "\n"},
    {"subviewer-commas", "a SubViewer timing line of a long fraction, then many commas",
     "00:00:01.00,00:00:02.00\nA\n\n00:00:03.",
     [](size_t i) { return std::string(i < 20000 ? "0000000000" : ",,,,,,,,,,"); }, "\nB\n"},
    {"mpl2-open-braces", "one MPL2 line of \"{y:\" that no \"}\" closes", "[10][20]",
     [](size_t) { return std::string("{y:i /x "); }, "\n"},
    {"sub-huge-line", "one frame-based line whose text is one huge line", "{25}{50}",
     [](size_t) { return std::string("words|and {words} "); }, "\r\n"},
};

}  // namespace

// Returns 0 on success or after --list, 2 for wrong arguments and 1 for a file failure. The
// arguments are checked before FILE is opened, since opening it for writing empties a file that is
// already there.
int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Kind& kind : Kinds)
            std::printf("%-20s %s\n", kind.Name, kind.What);
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: quintara-generate-hostile KIND MEGABYTES FILE (--list)\n");
        return 2;
    }
    // Points into Kinds, which lasts as long as the program; stays null when no name matches.
    const Kind* chosen = nullptr;
    for (const Kind& kind : Kinds)
        if (std::strcmp(kind.Name, argv[1]) == 0) chosen = &kind;
    // Text without a leading number reads as 0, which the next check refuses together with
    // negative sizes.
    const long megabytes = std::strtol(argv[2], nullptr, 10);
    if (!chosen || megabytes <= 0) {
        std::fprintf(stderr, "unknown kind or size (--list names the kinds)\n");
        return 2;
    }
    // Binary mode keeps the CR LF and LF line ends exactly as the kinds spell them on every
    // platform.
    std::FILE* file = std::fopen(argv[3], "wb");
    if (!file) {
        std::perror(argv[3]);
        return 1;
    }
    // A megabyte is 1000000 bytes here. The cast comes first so that the product is computed as
    // size_t, not long.
    const size_t target = static_cast<size_t>(megabytes) * 1000 * 1000;
    size_t written = std::fwrite(chosen->Prologue.data(), 1, chosen->Prologue.size(), file);
    // The epilogue is counted in advance, so the file passes the target by less than one piece:
    // with the 4-byte pieces of sami-paragraphs, 2 MB gives 2000000 to 2000003 bytes.
    for (size_t index = 0; written + chosen->Epilogue.size() < target; ++index) {
        const std::string piece = chosen->Piece(index);
        written += std::fwrite(piece.data(), 1, piece.size(), file);
    }
    written += std::fwrite(chosen->Epilogue.data(), 1, chosen->Epilogue.size(), file);
    // Closing writes out what is still buffered, so a full disk may show only here; the result
    // therefore decides the exit code too.
    const bool closed = std::fclose(file) == 0;
    return closed && written >= target ? 0 : 1;
}
