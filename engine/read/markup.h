// The markup of the other subtitle formats taken out of their texts, leaving what the subtitle
// shows: WebVTT's character references and tags, ASS's override blocks and escapes, and MPL2's
// italics marks, MicroDVD codes and SubRip tags. Formatting is removed, never shown as text; with
// keepStyles it is kept in the forms the styling reads (<i>, {\i1}, {y:i}) for the script's codes.
#pragma once

#include <string>
#include <string_view>

namespace quintara {

// A WebVTT cue text line: "&amp;" and the other character references become their characters
// (in UTF-8), and the tags <c> <v> <lang> <ruby> <rt> <i> <b> <u>, timestamp tags and their
// closing tags are removed.
void AppendWebVttText(std::string_view line, std::string& out, bool keepStyles = false);

// An ASS or SSA event's text: "\N" and "\n" end a line ("|"), "\h" is a blank, and override
// blocks "{...}" are removed.
void AppendAssText(std::string_view text, std::string& out, bool keepStyles = false);

// An MPL2 text, lines separated by "|": a "/" at a line's start (italics), MicroDVD codes such as
// {y:i} and {c:$0000ff}, and the SubRip tags <i> <b> <u> <s> <font ...> with their closing tags
// are removed.
void AppendMpl2Text(std::string_view text, std::string& out, bool keepStyles = false);

}  // namespace quintara
