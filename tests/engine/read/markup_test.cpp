// Markup read into formatting and written as the script's codes: every kind of tag, nesting, tags
// left open or closed without being opened, tags across the lines of a subtitle, text that only
// looks like a tag, pairs of tags that are no formatting, ASS's line breaks, and the alignment
// tags.
#include "read/markup.h"

#include <gtest/gtest.h>

#include "write/script_codes.h"

namespace quintara {
namespace {

struct Case {
    const char* text;
    const char* styled;
    KeypadAlignment alignment = 0;
    bool formats = true;  // whether the text's changes, where it has any, are formatting
};

const Case cases[] = {
    {"plain|text", "plain|text"},
    {"<i>one|two</i>", "^Ione^I|^Itwo^I"},
    {"<i>In italics</i>", "^IIn italics^I"},
    {"< I >shouting</ i >, <B>bold</b>", "^Ishouting^I, ^Bbold^B"},
    {"a <b>b <i>c</b> d</i> e", "a ^Bb ^Ic^B d^I e"},  // wrongly nested: each toggles its own
    {"<u>left open|still", "^Uleft open^U|^Ustill^U"},
    {"opened at the end<i>", "opened at the end"},  // shows nothing there: no codes
    {"end<i>|next</i>", "end|^Inext^I"},
    {"closed </i>without opening", "closed without opening"},
    {"<i><i>twice</i>", "^Itwice^I"},  // already on: the second does nothing
    {"2<3 and 5>1, <3, a <b", "2<3 and 5>1, <3, a <b"},
    {"<font color=\"#ff0000\">red</font> <s>gone</s>", "red gone"},
    {"<fontx>no formatting</fontx>", "no formatting", 0, false},
    {"<foo>across|lines</FOO> <script>x</script>", "across|lines x", 0, false},
    {"<sigh> nothing closes it, </nor> opens this", "<sigh> nothing closes it, </nor> opens this"},
    {"</x>closed before <x>opened", "</x>closed before <x>opened"},
    {"<x>nested <x>twice</x></x>", "nested twice", 0, false},
    {"<a href=\"x\">link</a>", "link", 0, false},
    {"one\\Ntwo\\nthree \\h C:\\path", "one|two|three \\h C:\\path", 0, false},
    {"{\\i1}ass{\\i0} {\\b1}bold{\\b0} {\\u1}u{\\u0}", "^Iass^I ^Bbold^B ^Uu^U"},
    {"{\\xyz}unknown {\\fs20\\c&H0000FF&}blocks", "unknown blocks"},
    {"{\\an8}top", "top", 8},
    {"{ \\an2}spaced", "spaced", 2},
    {"{\\a6}legacy top centre", "legacy top centre", 8},
    {"{\\a10}legacy middle", "legacy middle", 5},
    {"{\\an1}{\\an9}first wins", "first wins", 1},
    {"{\\an0}no place", "no place"},
    {"{y:i}line one|line two", "^Iline one^I|line two"},
    {"{Y:i}whole|subtitle", "^Iwhole^I|^Isubtitle^I"},
    {"{y:ib}both|{y:u}under", "^I^Bboth^B^I|^Uunder^U"},
    {"{c:$0000ff}{f:DejaVuSans}{s:12}{y:b,u}styled", "^B^Ustyled^U^B"},
    {"{P:100,100}{H:UTF-8}codes", "codes"},
    {"{Y:i}<i>inside</i> both", "^Iinside both^I"},  // italic all along
    {"{x:y}kept {curly}", "{x:y}kept {curly}"},
    {"", ""},
};

// The glance at "<i>text</i>" reads what the markup reader reads, and nothing else.
TEST(Markup, ItalicTextAtAGlanceIsReadAsTheMarkupReaderReadsIt) {
    const std::pair<const char*, bool> texts[] = {
        {"<i>In italics</i>", true},
        {"<i>one|two</i>", true},
        {"<i></i>", true},
        {"<i>a</i>b", false},
        {"<i>a <b>b</b></i>", false},
        {"<I>a</I>", false},
        {"<i>{y:b}a</i>", false},
        {"plain", false},
    };
    for (const auto& [text, atAGlance] : texts) {
        FormattedText glanced, read;
        EXPECT_EQ(ReadItalicText(text, glanced), atAGlance) << text;
        if (!atAGlance) continue;
        AppendMarkedUpText(text, read);
        std::string glancedCodes, readCodes;
        AppendScriptCodes(glanced.Text(), *glanced.Formatting(), glancedCodes);
        AppendScriptCodes(read.Text(), *read.Formatting(), readCodes);
        EXPECT_EQ(glancedCodes, readCodes) << text;
        EXPECT_EQ(glanced.Text(), read.Text()) << text;
    }
}

TEST(Markup, FormattingBecomesTheScriptsCodesLineByLine) {
    for (const Case& c : cases) {
        FormattedText read;
        AppendMarkedUpText(c.text, read);
        std::string out;
        if (read.Formatting())
            AppendScriptCodes(read.Text(), *read.Formatting(), out);
        else
            out = read.Text();
        EXPECT_EQ(read.Formatting() ? read.Formatting()->Alignment : 0, c.alignment) << c.text;
        EXPECT_EQ(out, c.styled) << c.text;
        EXPECT_EQ(read.Formatting() != nullptr, c.formats && (out != c.text || c.alignment != 0))
            << c.text;
    }
}

}  // namespace
}  // namespace quintara
