// Taking the markup out of texts (see markup.h).
#include "read/markup.h"

#include <cctype>

#include "utf8.h"
#include "write/styling.h"

namespace quintara {

namespace {

bool IsLetter(char character) {
    return std::isalpha(static_cast<unsigned char>(character)) != 0;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& character : lower)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return lower;
}

// The tag at text[at] == '<' up to its '>', or empty when there is none (or another '<' comes
// first).
std::string_view TagAt(std::string_view text, size_t at) {
    const size_t close = text.find_first_of("<>", at + 1);
    if (close == std::string_view::npos || text[close] != '>') return {};
    return text.substr(at, close - at + 1);
}

// The name of a tag "<name ...>" or "</name>", in lower case; for WebVTT also "c.class" as "c".
std::string TagName(std::string_view tag) {
    size_t at = 1;
    if (at < tag.size() && tag[at] == '/') ++at;
    while (at < tag.size() && tag[at] == ' ')
        ++at;
    const size_t first = at;
    while (at < tag.size() && IsLetter(tag[at]))
        ++at;
    return Lower(tag.substr(first, at - first));
}

// A character reference at text[at] == '&': its character and length, or 0 for none.
size_t CharacterReference(std::string_view text, size_t at, char32_t& character) {
    const size_t end = text.find(';', at);
    if (end == std::string_view::npos || end - at > 10) return 0;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    static const std::pair<std::string_view, char32_t> named[] = {
        {"amp", U'&'},   {"lt", U'<'},        {"gt", U'>'},       {"quot", U'"'},
        {"apos", U'\''}, {"nbsp", U'\u00A0'}, {"lrm", U'\u200E'}, {"rlm", U'\u200F'},
    };
    for (const auto& [known, value] : named) {
        if (name == known) {
            character = value;
            return end - at + 1;
        }
    }
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return 0;
    char32_t value = 0;
    for (char digit : digits) {
        const int number = std::isdigit(static_cast<unsigned char>(digit))
                               ? digit - '0'
                               : (hex && std::isxdigit(static_cast<unsigned char>(digit))
                                      ? std::tolower(static_cast<unsigned char>(digit)) - 'a' + 10
                                      : -1);
        if (number < 0) return 0;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(number);
        if (value > 0x10FFFF) return 0;
    }
    character = value;
    return end - at + 1;
}

bool IsWebVttTag(std::string_view tag) {
    // a timestamp tag, <00:00:01.000>
    if (tag.size() > 2 && tag.find_first_not_of("0123456789:.", 1) == tag.size() - 1) return true;
    const std::string name = TagName(tag);
    for (const char* known : {"c", "v", "lang", "ruby", "rt", "i", "b", "u"})
        if (name == known) return true;
    return false;
}

}  // namespace

void AppendWebVttText(std::string_view line, std::string& out, bool keepStyles) {
    for (size_t at = 0; at < line.size();) {
        if (line[at] == '<') {
            const std::string_view tag = TagAt(line, at);
            if (!tag.empty() && IsWebVttTag(tag)) {
                const std::string name = TagName(tag);
                if (keepStyles && (name == "i" || name == "b" || name == "u")) out += tag;
                at += tag.size();
                continue;
            }
        } else if (line[at] == '&') {
            char32_t character = 0;
            if (const size_t length = CharacterReference(line, at, character)) {
                AppendUtf8(character, out);
                at += length;
                continue;
            }
        }
        out += line[at++];
    }
}

void AppendAssText(std::string_view text, std::string& out, bool keepStyles) {
    for (size_t at = 0; at < text.size();) {
        if (text[at] == '{') {
            const size_t close = text.find('}', at);
            if (close != std::string_view::npos) {
                if (keepStyles) out += text.substr(at, close + 1 - at);
                at = close + 1;
                continue;
            }
        } else if (text[at] == '\\' && at + 1 < text.size()) {
            const char escaped = text[at + 1];
            if (escaped == 'N' || escaped == 'n' || escaped == 'h') {
                out += escaped == 'h' ? ' ' : '|';
                at += 2;
                continue;
            }
        }
        out += text[at++];
    }
}

void AppendMpl2Text(std::string_view text, std::string& out, bool keepStyles) {
    bool lineStart = true;
    for (size_t at = 0; at < text.size();) {
        const char character = text[at];
        if (lineStart && character == '/') {
            if (keepStyles) out += "{y:i}";  // italics for the line
            ++at;
            lineStart = false;
            continue;
        }
        const bool wasLineStart = lineStart;
        lineStart = false;
        // MicroDVD codes and SubRip tags, as the styling reads them in those formats
        if (const size_t length =
                character == '<' || character == '{' ? FormattingLength(text, at) : 0) {
            if (keepStyles) out += text.substr(at, length);
            at += length;
            lineStart = wasLineStart && character == '{';  // codes may precede the "/"
            continue;
        }
        out += character;
        lineStart = character == '|';
        ++at;
    }
}

}  // namespace quintara
