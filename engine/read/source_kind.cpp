// The kinds of file that are no subtitle text (see source_kind.h).
#include "read/source_kind.h"

#include "characters.h"

namespace quintara {

namespace {

struct Signature {
    std::string_view Start;
    const char* What;
};

constexpr const char* WebPage =
    "A web page is not subtitle text: save the subtitles themselves, not the page that links to "
    "them";

constexpr const char* Utf32Text =
    "UTF-32 text is not read: save it as UTF-8 or UTF-16 in a text editor first";

const Signature Signatures[] = {
    {std::string_view("\x00\x00\x01\xBA", 4),
     "A VobSub picture stream is not subtitle text: its subtitles are pictures, which a subtitle "
     "editor's OCR makes into text first"},
    {"PK\x03\x04", "A ZIP archive is not subtitle text: unpack it first"},
    {"Rar!\x1A\x07", "A RAR archive is not subtitle text: unpack it first"},
    {"7z\xBC\xAF\x27\x1C", "A 7z archive is not subtitle text: unpack it first"},
    {"\x1F\x8B", "A gzip file is not subtitle text: unpack it first"},
    {"%PDF-", "A PDF document is not subtitle text: save the subtitles as a subtitle file first"},
    {"\x89PNG\r\n\x1A\n", "A PNG image is not subtitle text: open the subtitle file itself"},
    {"\xFF\xD8\xFF", "A JPEG image is not subtitle text: open the subtitle file itself"},
    {"HTTP/1.", WebPage},  // a server's answer saved whole, headers and page
    {std::string_view("\xFF\xFE\x00\x00", 4), Utf32Text},
    {std::string_view("\x00\x00\xFE\xFF", 4), Utf32Text},
};

// A line of LRC lyrics: a time tag "[mm:ss.xx]" or a tag such as "[ar:Artist]".
bool IsLyricsLine(std::string_view line) {
    if (line.size() < 4 || line[0] != '[') return false;
    if (IsDigit(line[1]) && IsDigit(line[2]) && line[3] == ':') return true;
    for (std::string_view tag : {"[ar:", "[ti:", "[al:", "[by:", "[au:", "[length:", "[offset:"})
        if (StartsWithLetters(line, tag)) return true;
    return false;
}

}  // namespace

const char* WhatIsNotSubtitleText(std::string_view start) {
    for (const Signature& signature : Signatures)
        if (start.substr(0, signature.Start.size()) == signature.Start) return signature.What;
    const size_t first = start.find_first_not_of(WhiteSpace);
    if (first != std::string_view::npos) {
        const std::string_view text = start.substr(first);
        if (StartsWithLetters(text, "<!doctype html") || StartsWithLetters(text, "<html"))
            return WebPage;
        if (IsLyricsLine(text))
            return "LRC song lyrics are no subtitles for a disc: they give no end times; make "
                   "subtitles of them in a subtitle editor first";
    }
    return nullptr;
}

}  // namespace quintara
