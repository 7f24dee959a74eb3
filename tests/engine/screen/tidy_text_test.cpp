// Texts as the screen shows them: blanks at the edges of each line dropped, the blanks between
// words kept, empty lines at the start and the end dropped, and the formatting moved with the
// characters it stands beside.
#include "screen/tidy_text.h"

#include <gtest/gtest.h>

#include "read/markup.h"
#include "write/script_codes.h"

namespace quintara {
namespace {

TEST(TidyText, DropsBlanksAtTheEdgesOfLines) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"two  words", "two  words"},
        {"  edges\t ", "edges"},
        {"one |  two", "one|two"},
        {"|  | one|two | ", "one|two"},
        {"one||two", "one||two"},  // an empty line between lines stays
        {" \t|  ", ""},
        {"<i> italic </i>|b", "^Iitalic^I|b"},
        {" <i>a</i> |<b> b</b>", "^Ia^I|^Bb^B"},
        {"{y:i}  line one |line two", "^Iline one^I|line two"},
        {"|{y:b}bold line|", "^Bbold line^B"},
        {"{Y:u} whole ", "^Uwhole^U"},
        {"a <i> </i>", "a"},
    };
    for (const auto& [given, shown] : cases) {
        FormattedText read;
        AppendMarkedUpText(given, read);
        SubtitleEntry entry;
        entry.Text = read.Text();
        entry.Formatting = read.Formatting();
        std::string text;
        EntryFormatting formatting;
        TidyText(entry, text, formatting);
        std::string out;
        if (entry.Formatting)
            AppendScriptCodes(entry.Text, *entry.Formatting, out);
        else
            out = entry.Text;
        EXPECT_EQ(out, shown) << given;
    }
}

}  // namespace
}  // namespace quintara
