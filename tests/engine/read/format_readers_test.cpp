// The other subtitle formats, told by their content and read into entries: WebVTT, ASS/SSA,
// SubViewer 2 and MPL2, with their markup taken out, and sources that only resemble them.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "read/source_reader.h"
#include "read_entries.h"
#include "test_files.h"
#include "time/timecode.h"

namespace quintara {
namespace {

// A Korean SAMI file with an English class beside it, tag soup as people write it.
const std::string Sami =
    "<SAMI>\r\n<HEAD>\r\n<STYLE TYPE=\"text/css\"><!--\r\nP { margin-left:8pt; }\r\n"
    ".KRCC { Name:Korean; lang:ko-KR; SAMIType:CC; }\r\n"
    ".ENCC { Name:English; lang:en-US; SAMIType:CC; }\r\n--></STYLE>\r\n</HEAD>\r\n<BODY>\r\n"
    "<SYNC Start=1000><P Class=KRCC>\xEC\xB2\xAB\xEC\xA7\xB8<br>\xEC\xA4\x84\r\n"
    "<P Class=ENCC>First<br>line\r\n"
    "<SYNC Start=3000><P Class=KRCC>&nbsp;\r\n<P class=\"ENCC\">&nbsp;\r\n"
    "<SYNC start='4000'><p class=krcc><i>\xEB\x91\x98\xEC\xA7\xB8</i>   &amp;\r\n"
    "<font color=red>more</font>\r\n<SYNC Start=6000><P Class=ENCC>English only\r\n"
    "</BODY></SAMI>\r\n";

using testing::Entry;

// What one source gave, compared field by field with a Case.
struct Read {
    // A view, not a copy. ReadAll hands it back after its reader is destroyed, so it relies on
    // format names that outlive the reader.
    std::string_view format;
    // In the order the reader gave them, which need not be time order.
    std::vector<Entry> entries;
};

// Writes the bytes to a file without an extension, so nothing but the content can tell the format,
// and reads it to the end with default options. The reader is declared after the folder and so is
// destroyed before it.
Read ReadAll(const std::string& bytes) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "source", bytes);
    SourceReader reader(folder / "source", ReadOptions{});
    // The format stays empty here and is filled in by the next statement.
    Read read{{}, testing::ReadEntriesOf(reader)};
    // A source that no format takes has a null Format(). The word "none" then shows up in the
    // failed comparison, where following the pointer would end the whole test run.
    read.format = reader.Format() ? reader.Format()->Name : "none";
    reader.Close();
    return read;
}

// One row of the table below: a source and what ReadAll must make of it.
struct Case {
    // Printed when the row fails. It plays no part in the reading.
    const char* what;
    // Built from a literal, so it ends at the first zero byte; a source holding one would need its
    // length given.
    std::string source;
    // Must equal the format's Name to the letter, as in "ASS/SSA" or "YouTube SBV".
    std::string_view format;
    // The full list, compared in order, so a missing, extra or moved entry fails the row. The ASS
    // row expects 125 before 25 because the reader keeps the order of the file.
    std::vector<Entry> entries;
};

// Each entry is its start frame, its end frame and its text, with "|" between lines. Times count
// at 25 frames a second: 00:04.000 is frame 100. A time on half a frame goes to the even one in
// this table: 5.5 s is 137.5 and becomes 138, while 6.5 s is 162.5 and becomes 162. Formats
// without end times stop one frame short of the next text, so a SAMI text at 1000 ms followed by
// one at 2000 ms is 25 to 49. Frame-based sources keep their numbers.
const Case cases[] = {
    {"WebVTT with header, note, style, identifiers and settings",
     "WEBVTT - Film\r\nKind: captions\r\n\r\nNOTE written by hand\r\nover two lines\r\n\r\n"
     "STYLE\r\n::cue { color: yellow }\r\n\r\nintro\r\n00:01.000 --> 00:04.000 line:90%\r\n"
     "<v Roger>Hello &amp; <i>welcome</i></v>\r\n<c.yellow>to&nbsp;the</c> &lt;show&gt;\r\n\r\n"
     "00:00:05.500 --> 00:00:07.000\r\n<00:00:06.000>Karaoke &#9731; &#x1F600;\r\n",
     "WebVTT",
     {{25, 100, "Hello & welcome|to\xC2\xA0the <show>"},
      {138, 175, "Karaoke \xE2\x98\x83 \xF0\x9F\x98\x80"}}},
    {"WebVTT cues that run on without an empty line, as exports write them",
     "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nOne\n00:00:02.000 --> 00:00:03.000\nTwo\n",
     "WebVTT",
     {{25, 50, "One"}, {50, 75, "Two"}}},
    {"WebVTT blocks that are no cues: an identifier with an arrow, a stray line, a lone identifier",
     "WEBVTT\n\nid --> x\n00:00:01.000 --> 00:00:02.000\nA\n\nstray\n\nid\n\n"
     "00:03.000 --> 00:04.000\nB\n",
     "WebVTT",
     {{25, 50, "A"}, {75, 100, "B"}}},
    {"WebVTT of an HLS segment: the stream's clock (MPEGTS) does not move the cues",
     "WEBVTT\nX-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:00:00:00.000\n\n"
     "00:00:01.000 --> 00:00:02.000\nA\n",
     "WebVTT",
     {{25, 50, "A"}}},
    {"WebVTT of an HLS segment: LOCAL is the segment's start",
     "WEBVTT\nX-TIMESTAMP-MAP=MPEGTS:181083,LOCAL:00:00:10.000\n\n"
     "00:00:11.000 --> 00:00:12.000\nA\n",
     "WebVTT",
     {{25, 50, "A"}}},
    {"WebVTT whose cue times the map brings back from 1088 hours",
     "WEBVTT\nX-TIMESTAMP-MAP=LOCAL:1088:00:00.000,MPEGTS:0\n\n"
     "1088:00:01.000 --> 1088:00:02.500\nA\n",
     "WebVTT",
     {{25, 62, "A"}}},
    {"WebVTT text that only resembles markup stays",
     "WEBVTT\n\n00:01.000 --> 00:02.000\n2<3 &c; <sigh> a -> b\n",
     "WebVTT",
     {{25, 50, "2<3 &c; <sigh> a -> b"}}},
    {"SAMI: HTML's elements are markup, open or closed; other tags only with their pair in the "
     "SYNC",
     "<SAMI><BODY>\r\n<SYNC Start=1000><P>Hello <sigh> there <foo>kept</foo> <span>s</span> "
     "<center>c\r\n<SYNC Start=2000><P><bar>left open\r\n<SYNC Start=3000><P>closed</bar> "
     "here\r\n</BODY></SAMI>\r\n",
     "SAMI",
     {{25, 49, "Hello <sigh> there kept s c"},
      {50, 74, "<bar>left open"},
      {75, 200, "closed</bar> here"}}},
    {"WebVTT pairs of other tags are removed, across lines too",
     "WEBVTT\n\n00:01.000 --> 00:02.000\n<em>x</em> <foo.bar>one\ntwo</foo> </lone>\n",
     "WebVTT",
     {{25, 50, "x one|two </lone>"}}},
    {"ASS events as listed (the job takes them into time order), comments skipped, override "
     "blocks and escapes",
     "\xEF\xBB\xBF[Script Info]\r\nScriptType: v4.00+\r\n\r\n[V4+ Styles]\r\n"
     "Format: Name, Fontname\r\nStyle: Default,Arial\r\n\r\n[Events]\r\n"
     "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
     "Dialogue: 0,0:00:05.00,0:00:06.50,Default,,0,0,0,,Later, with a comma\r\n"
     "Comment: 0,0:00:00.00,0:00:09.00,Default,,0,0,0,,not shown\r\n"
     "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,{\\an8}First\\Nline\\hthree{\\i1}\r\n"
     "Dialogue: 0,0:00:05.00,0:00:05.50,Default,,0,0,0,,Same start, listed later\r\n",
     "ASS/SSA",
     {{125, 162, "Later, with a comma"},
      {25, 75, "First|line three"},
      {125, 138, "Same start, listed later"}}},
    {"SSA with its own field order",
     "[Script Info]\n[Events]\nFormat: Marked, Start, End, Style, Text\n"
     "Dialogue: Marked=0,0:00:02.00,0:00:04.00,*Default,Hi\n",
     "ASS/SSA",
     {{50, 100, "Hi"}}},
    {"SubViewer 2 with its header",
     "[INFORMATION]\r\n[TITLE]Film\r\n[END INFORMATION]\r\n[SUBTITLE]\r\n[COLF]&HFFFFFF\r\n"
     "00:00:01.00,00:00:04.00\r\nHello[br]World\r\n\r\n00:00:05.50,00:00:06.04\r\nTwo\r\nlines\r\n",
     "SubViewer",
     {{25, 100, "Hello|World"}, {138, 151, "Two|lines"}}},
    {"SubViewer 2 without its header",
     "00:00:01.00,00:00:02.00\nA\n",
     "SubViewer",
     {{25, 50, "A"}}},
    {"MPL2 with italics, MicroDVD codes and SubRip tags",
     "[10][40]/Italic|{y:u}/normal <i>x</i>\r\n[45][60]{c:$0000ff}Second\r\n[0][5]a/b\r\n",
     "MPL2",
     {{25, 100, "Italic|normal x"}, {112, 150, "Second"}, {0, 12, "a/b"}}},
    {"SubViewer-like timing lines with a seven-digit fraction, and a fraction-less start",
     "00:00:00,00:00:06.7000000\r\nText\r\n\r\n00:00:07,00:00:08.5\r\nMore\r\n",
     "SubViewer",
     {{0, 168, "Text"}, {175, 212, "More"}}},
    {"SubRip with arrows web tools damaged, read line by line",
     "1\n00: 00: 00,807 - & gt; 00: 00: 02,369\nHello\n\n2\n00:00:03,000 --&gt; 00:00:04,000\n"
     "World\n",
     "SubRip",
     {{20, 59, "Hello"}, {75, 100, "World"}}},
    {"TMPlayer: each lasts until the frame before the next, at most five seconds; a line "
     "without text ends one where it starts",
     "00:00:01:Hello|World\r\n00:00:03=Next\r\n0:00:10:Last\r\n0:00:11:\r\n",
     "TMPlayer",
     {{25, 74, "Hello|World"}, {75, 200, "Next"}, {250, 275, "Last"}}},
    {"YouTube SBV",
     "0:00:01.000,0:00:04.000\nHello\n\n0:00:05.500,0:00:06.000\nWorld\nagain\n",
     "YouTube SBV",
     {{25, 100, "Hello"}, {138, 150, "World|again"}}},
    {"SAMI: the first class the subtitles use, a blank SYNC ending one, the last five seconds",
     Sami,
     "SAMI",
     {{25, 75, "\xEC\xB2\xAB\xEC\xA7\xB8|\xEC\xA4\x84"},
      {100, 225, "\xEB\x91\x98\xEC\xA7\xB8 & more"}}},
    {"SAMI without classes or paragraphs, in lower case",
     "<sami><body><sync start=500>One<sync start=1500>Two<br>lines<sync start=2000>&nbsp;"
     "</body></sami>",
     "SAMI",
     {{12, 37, "One"}, {38, 50, "Two|lines"}}},
    {"SAMI on one line: a tag over two lines, a \"<\" that is text, blanks as one",
     "<SAMI><BODY><SYNC Start=1000><P>2 < 3, <3  and \t more<SYNC\nStart=2000><P>Tom &amp;co "
     "&unknown;|<b>bold</b><SYNC Start=3000></BODY><SYNC Start=4000><P>Not read</SAMI>",
     "SAMI",
     {{25, 49, "2 < 3, <3 and more"}, {50, 75, "Tom &co &unknown;|bold"}}},
    {"TTML times: clock, frames at the document's rate, offsets of every metric, from the "
     "begin of the div, dur, the end of the div (and for an end that is no time), a sequence, "
     "spans' times, no end at all",
     "<?xml version=\"1.0\"?>\n<!-- a comment -->\n<tt xmlns=\"http://www.w3.org/ns/ttml\" "
     "xmlns:ttp=\"http://www.w3.org/ns/ttml#parameter\" ttp:frameRate=\"30\" "
     "ttp:frameRateMultiplier=\"1000 1001\" ttp:tickRate=\"10000000\"><body><div>\n"
     "<p begin=\"00:00:01.000\" end=\"00:00:02.5\">clock &amp; fraction</p>\n"
     "<p begin=\"00:00:03:15\" end=\"00:00:04:00\">frames</p>\n"
     "<p begin=\"5.5s\" end=\"6000ms\">seconds</p>\n"
     "<p begin=\"210f\" end=\"70000000t\">frames and ticks</p>\n"
     "<p begin=\"0.0025h\" end=\"0.15m\">hours, minutes</p></div>\n"
     "<div begin=\"20s\" end=\"30s\"><p begin=\"1s\" dur=\"2s\">from the div</p>"
     "<p begin=\"5s\">to its end</p><p end=\"bad\">a bad end</p></div>\n"
     "<div begin=\"40s\" timeContainer=\"seq\"><p dur=\"1s\">one</p>"
     "<p dur=\"2s\">after</p></div>\n"
     "<div><p><span begin=\"50s\" end=\"51s\">spans</span> "
     "<span begin=\"51s\" end=\"52s\">timed</span></p><p begin=\"60s\">open</p></div>"
     "</body></tt>",
     "TTML",
     {{25, 62, "clock & fraction"},
      {88, 100, "frames"},
      {138, 150, "seconds"},
      {175, 175, "frames and ticks"},
      {225, 225, "hours, minutes"},
      {525, 575, "from the div"},
      {625, 750, "to its end"},
      {500, 750, "a bad end"},
      {1000, 1025, "one"},
      {1025, 1075, "after"},
      {1250, 1275, "spans"},
      {1275, 1300, "timed"},
      {1500, 1625, "open"}}},
    {"DFXP with prefixed elements, in the older namespace",
     "<tt:tt xmlns:tt=\"http://www.w3.org/2006/10/ttaf1\"><tt:body><tt:div>"
     "<tt:p begin=\"1s\" end=\"2s\">one<tt:br/>two</tt:p></tt:div></tt:body></tt:tt>",
     "TTML",
     {{25, 50, "one|two"}}},
    {"SubRip whose text starts with a bracket stays SubRip",
     "1\r\n00:00:01,000 --> 00:00:02,000\r\n[laughs]\r\n",
     "SubRip",
     {{25, 50, "[laughs]"}}},
    {"frame-based stays frame-based", "{1}{2}[10][20]\r\n", "MicroDVD", {{1, 2, "[10][20]"}}},
};

// Asks for the second class of the sample, which the default choice passes over for KRCC, the
// first one used.
TEST(FormatReaders, SamiReadsTheClassAskedFor) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "source", Sami);
    ReadOptions options;
    // Written in lower case though the file has ENCC, so the match must not depend on case.
    options.FormatOptions["sami-class"] = "encc";
    SourceReader reader(folder / "source", options);
    // The blank ENCC paragraph at 3000 ms ends the first entry on frame 75. The SYNC at 4000 ms
    // has no ENCC paragraph and adds nothing. The text at 6000 ms starts on frame 150 and, with no
    // SYNC after it, lasts five seconds: 150 + 125 = 275.
    const std::vector<Entry> expected = {{25, 75, "First|line"}, {150, 275, "English only"}};
    EXPECT_EQ(testing::ReadEntriesOf(reader), expected);
    ConversionReport report;
    reader.AddToReport(report);
    // The classes are listed as the file first spells them, while the one read is given as the
    // option spelled it.
    EXPECT_EQ(report.SourceNotes, std::vector<std::string>{"classes KRCC, ENCC (read encc)"});
}

// SAMI with many paragraphs in one SYNC and a class for every SYNC: what shows is read as before,
// and every class is said once, as first written, in the order met.
TEST(FormatReaders, SamiManyParagraphsAndClasses) {
    // First half: 3000 paragraphs under a single SYNC, which must come out as one entry.
    std::string paragraphs = "<SAMI><BODY>\r\n<SYNC Start=1000>";
    // Only paragraphs 999, 1999 and 2999 hold a letter; the other 2997 hold just a "|".
    for (int index = 0; index < 3000; ++index)
        paragraphs += index % 1000 == 999 ? "<P>x" : "<P>|";
    // The blank paragraph at 2000 ms ends the entry there, on frame 50, so the five-second limit
    // does not come into it.
    paragraphs += "\r\n<SYNC Start=2000><P>&nbsp;\r\n</BODY></SAMI>\r\n";
    const Read read = ReadAll(paragraphs);
    // Stops the test on any other count, since the lines below index the first entry.
    ASSERT_EQ(read.entries.size(), 1u);
    EXPECT_EQ(read.entries[0].start, 25);
    EXPECT_EQ(read.entries[0].end, 50);
    // Counts the letters and leaves the text around them open, so the test does not fix how the
    // many bare "|" paragraphs are joined.
    EXPECT_EQ(std::count(read.entries[0].text.begin(), read.entries[0].text.end(), 'x'), 3);

    // Second half: 2000 SYNCs that use 1000 classes, each class under two spellings.
    std::string classes = "<SAMI><BODY>\r\n";
    // Grows beside the source into the exact note expected from the report.
    std::string said = "classes ";
    for (int index = 0; index < 2000; ++index) {
        // Indexes 0 and 1 give C0 and c0, 2 and 3 give C1 and c1, and so on to C999 and c999.
        const std::string name = (index % 2 ? "c" : "C") + std::to_string(index / 2);
        // The SYNCs are one millisecond apart, so many of them fall on the same frame.
        classes += "<SYNC Start=" + std::to_string(1000 + index) + "><P Class=" + name + ">x\r\n";
        // Even indexes come first in each pair, so the capital spelling is the one the note must
        // show. The first name takes no comma before it.
        if (index % 2 == 0) said += (index ? ", " : "") + name;
    }
    testing::TempFolder folder;
    testing::WriteBytes(folder / "source", classes + "</BODY></SAMI>\r\n");
    SourceReader reader(folder / "source", ReadOptions{});
    // No class is asked for, so the first one used is read and the other 999 are left alone.
    EXPECT_EQ(testing::ReadEntriesOf(reader).size(),
              2u);  // the SYNCs of class C0, written C0 and c0
    ConversionReport report;
    reader.AddToReport(report);
    // The whole note is compared, from "classes C0, C1" to "C999 (read C0)", so a class said
    // twice, left out or out of order fails.
    EXPECT_EQ(report.SourceNotes, std::vector<std::string>{said + " (read C0)"});
}

// A TTML file cut short keeps what stands before the cut, and says where it is; a DTD's entities
// are not expanded (a "billion laughs" stays one reference).
TEST(FormatReaders, TtmlReadsUpToDamageAndExpandsNoEntity) {
    // Expanded in full, c would be 8 times b, b 10 times a, and a ten letters: 800 characters
    // where the entry must hold just "&c;". The line breaks matter too, as head fills exactly four
    // lines and the damage is expected on the fifth.
    const std::string head =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE tt [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]>\n"
        "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n"
        "<p begin=\"1s\" end=\"2s\">laugh &c;</p>\n";
    testing::TempFolder folder;
    // The cut falls inside a tag, after the paragraph's times and some of its text have been read.
    testing::WriteBytes(folder / "source", head + "<p begin=\"3s\" end=\"4s\">cut <sp");
    SourceReader reader(folder / "source", ReadOptions{});
    // The cut paragraph keeps its own end, frame 100, and loses the half tag and the blank before
    // it.
    const std::vector<Entry> expected = {{25, 50, "laugh &c;"}, {75, 100, "cut"}};
    EXPECT_EQ(testing::ReadEntriesOf(reader), expected);
    ConversionReport report;
    reader.AddToReport(report);
    // Finding the text at position 0 makes this a test of how the message starts. What follows the
    // bracket is left open.
    EXPECT_EQ(report.SourceDamage.rfind("the XML breaks off at line 5 (", 0), 0u)
        << report.SourceDamage;
}

// TTML styles that name styles: each resolved once, later names over earlier ones, the element's
// own attributes over both; a style naming itself, or styles naming each other in a circle, add
// nothing by that naming, and the file is read at once (as deep a chain as it has).
TEST(FormatReaders, TtmlStylesNamingStyles) {
    // Reads one paragraph that names the given styles. Returns whether it came out with
    // formatting, and the repairs reported. The sources here set no styling but tts:fontStyle, so
    // any switch found means italics.
    const auto italics = [](const std::string& styles, const std::string& named) {
        testing::TempFolder folder;
        testing::WriteBytes(folder / "source",
                            "<tt xmlns=\"http://www.w3.org/ns/ttml\" "
                            "xmlns:tts=\"http://www.w3.org/ns/ttml#styling\"><head><styling>" +
                                styles +
                                "</styling></head><body><p begin=\"1s\" end=\"2s\" "
                                "style=\"" +
                                named + "\">Hi</p></body></tt>");
        SourceReader reader(folder / "source", ReadOptions{});
        SubtitleEntry entry[1];
        // An ASSERT cannot be used here: it returns without a value, and this lambda must return a
        // pair.
        EXPECT_EQ(reader.ReadEntries(entry, 1), 1u) << styles;
        // Formatting may be absent, so it is tested before it is followed.
        const bool on = entry[0].Formatting && !entry[0].Formatting->Switches.empty();
        ConversionReport report;
        reader.AddToReport(report);
        return std::make_pair(on, report.SourceRepairs);
    };
    // Each starts with a blank so that it can be added straight after another attribute.
    const std::string on = " tts:fontStyle=\"italic\"", off = " tts:fontStyle=\"normal\"";
    using Repairs = std::vector<std::string>;
    // Both circles below must give this same text, with a count of one.
    const Repairs oneCircle = {
        "1 style naming itself (directly or through others) read without "
        "that naming"};
    // Naming itself four times still counts as one style, and its own italics stay.
    EXPECT_EQ(italics("<style xml:id=\"a\" style=\"a a a a\"" + on + "/>", "a"),
              std::make_pair(true, oneCircle));
    // Style a takes its italics from b, and b's naming of a is the one dropped. Two styles form
    // the circle, yet one is counted.
    EXPECT_EQ(
        italics("<style xml:id=\"a\" style=\"b\"/><style xml:id=\"b\" style=\"a\"" + on + "/>",
                "a"),
        std::make_pair(true, oneCircle));
    // Here b comes last, so its normal style undoes the italics of a; the next check turns the
    // names round and gets italics.
    EXPECT_EQ(italics("<style xml:id=\"a\"" + on + "/><style xml:id=\"b\"" + off + "/>", "a b"),
              std::make_pair(false, Repairs{}));
    EXPECT_EQ(italics("<style xml:id=\"a\"" + on + "/><style xml:id=\"b\"" + off + "/>", "b a"),
              std::make_pair(true, Repairs{}));
    // Style a names the italic b but says normal itself, and its own word wins.
    EXPECT_EQ(
        italics("<style xml:id=\"a\" style=\"b\"" + off + "/><style xml:id=\"b\"" + on + "/>", "a"),
        std::make_pair(false, Repairs{}));
    std::string chain;  // s0 names s1 names ... names s99999, which is italic
    // Long enough that a reader going one call deeper for each link could run out of stack.
    for (int index = 0; index < 100000; ++index)
        chain += "<style xml:id=\"s" + std::to_string(index) + "\" style=\"s" +
                 std::to_string(index + 1) + "\"/>";
    // The end of the chain: the loop's last style, s99999, names this one, which names none.
    chain += "<style xml:id=\"s100000\"" + on + "/>";
    // The italics must come through all 100000 links, and a long chain that is no circle must
    // report no repair.
    EXPECT_EQ(italics(chain, "s0"), std::make_pair(true, Repairs{}));
}

// TTML's timing model: parallel and sequential containers at any depth, a division's implicit
// end, dur, a paragraph that lasts for ever in a sequence (what follows it never begins), spans
// with times of their own within a paragraph, and C1 control characters.
TEST(FormatReaders, TtmlTimingModel) {
    // Gives no frame rate and no styling; each case adds its body, and the loop adds the closing
    // tag.
    const std::string head = "<tt xmlns=\"http://www.w3.org/ns/ttml\">";
    struct TimingCase {
        const char* what;
        std::string body;
        // In document order: the case with the empty sequence expects frame 150 before frame 0.
        std::vector<Entry> entries;
        // Compared whole, so an empty list states that nothing may be reported.
        std::vector<std::string> repairs;
    };
    // Times add up from the containers. In the first case B begins at 0 s of a division that
    // starts when the one before it ends, at 2 s, so it shows from frame 50. Under dur, A has no
    // times and lasts as long as its division, 10 s to 12 s, frames 250 to 300. Text beside a
    // timed span is cut wherever the span comes or goes: "Always" becomes three entries, split at
    // frames 25 and 50. "Shown" begins 3 s into a division that begins at 3 s, so at frame 150.
    const TimingCase timingCases[] = {
        {"a sequence of divisions, each ending with its last paragraph",
         "<body timeContainer=\"seq\"><div><p begin=\"1s\" end=\"2s\">A</p></div>"
         "<div><p begin=\"0s\" end=\"1s\">B</p></div></body>",
         {{25, 50, "A"}, {50, 75, "B"}},
         {}},
        {"nested sequences",
         "<body><div timeContainer=\"seq\"><div timeContainer=\"seq\"><p dur=\"1s\">A</p>"
         "<p dur=\"1s\">B</p></div><p dur=\"1s\">C</p></div></body>",
         {{0, 25, "A"}, {25, 50, "B"}, {50, 75, "C"}},
         {}},
        {"dur on a division ends its paragraphs",
         "<body><div begin=\"10s\" dur=\"2s\"><p>A</p><p begin=\"1s\">B</p></div></body>",
         {{250, 300, "A"}, {275, 300, "B"}},
         {}},
        {"a paragraph for ever in a sequence: those after it never begin",
         "<body end=\"5s\"><div timeContainer=\"seq\"><p>A</p><p dur=\"1s\">B</p>"
         "<div><p>C</p></div></div></body>",
         {{0, 125, "A"}},
         {"2 paragraphs left out: a sequence's paragraph before them lasts for ever"}},
        {"spans with times of their own show in their own time",
         "<body><p begin=\"1s\" end=\"4s\"><span begin=\"0s\" end=\"1s\">Ka</span>"
         "<span begin=\"1s\" end=\"2s\">ra</span><span begin=\"2s\">oke</span></p></body>",
         {{25, 50, "Ka"}, {50, 75, "ra"}, {75, 100, "oke"}},
         {}},
        {"text beside timed spans shows all the time",
         "<body><p begin=\"0s\" end=\"3s\">Always <span begin=\"1s\" end=\"2s\">and "
         "then</span></p></body>",
         {{0, 25, "Always"}, {25, 50, "Always and then"}, {50, 75, "Always"}},
         {}},
        {"a sequence of spans",
         "<body><p begin=\"0s\" timeContainer=\"seq\"><span dur=\"1s\">one</span>"
         "<span dur=\"1s\">two</span></p></body>",
         {{0, 25, "one"}, {25, 50, "two"}},
         {}},
        {"clock times with fields of one digit",
         "<body><p begin=\"0:0:9:0\" end=\"0:0:10.5\">A</p></body>",
         {{225, 262, "A"}},
         {}},
        {"an active time of none is never shown: begin equal to end, dur of 0s, in an empty "
         "sequence",
         "<body><p begin=\"1s\" end=\"1s\">This text must not appear.</p>"
         "<p begin=\"2s\" dur=\"0s\">Nor this</p>"
         "<div begin=\"3s\"><div timeContainer=\"seq\"/><p begin=\"3s\" end=\"4s\">Shown</p>"
         "</div><div timeContainer=\"seq\"><seq/><p begin=\"0s\" end=\"0.1s\">First</p>"
         "</div></body>",
         {{150, 175, "Shown"}, {0, 3, "First"}},
         {"2 paragraphs left out for an active time of none (ending where it begins)"}},
        {"end and dur both given: the earlier ends it",
         "<body><p begin=\"1s\" end=\"3s\" dur=\"1s\">A</p>"
         "<p begin=\"1s\" end=\"2s\" dur=\"5s\">B</p></body>",
         {{25, 50, "A"}, {25, 50, "B"}},
         {}},
        {"C1 controls: next line breaks the line, the others are dropped",
         "<body><p begin=\"1s\" end=\"2s\">\xC2\x84Title\xC2\x85Next\xC2\x9F</p></body>",
         {{25, 50, "Title|Next"}},
         {}},
    };
    // The checks are EXPECTs, so one failing case does not hide those after it; what tells them
    // apart.
    for (const TimingCase& c : timingCases) {
        testing::TempFolder folder;
        testing::WriteBytes(folder / "source", head + c.body + "</tt>");
        SourceReader reader(folder / "source", ReadOptions{});
        EXPECT_EQ(testing::ReadEntriesOf(reader), c.entries) << c.what;
        ConversionReport report;
        reader.AddToReport(report);
        EXPECT_EQ(report.SourceRepairs, c.repairs) << c.what;
    }
}

// Runs the whole table. Format and entries are checked separately, so a source taken by the wrong
// format shows both the name it was given and what was read from it.
TEST(FormatReaders, ReadEachFormatByItsContent) {
    for (const Case& c : cases) {
        const Read read = ReadAll(c.source);
        EXPECT_EQ(read.format, c.format) << c.what;
        EXPECT_EQ(read.entries, c.entries) << c.what;
    }
}

}  // namespace
}  // namespace quintara
