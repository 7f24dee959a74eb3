// Kinds of file that are no subtitle text, told by their first bytes and refused before the script
// is made, each with what to do instead: DVD subtitle pictures, archives, documents, images, web
// pages (and a server's whole answer) and UTF-32 text. They stand first in the registry.
#include "read/subtitle_format.h"
#include "text/characters.h"

namespace quintara {

namespace {

bool Starts(std::string_view start, std::string_view signature) {
    return start.substr(0, signature.size()) == signature;
}

// The first text that is not white space starts with one of the openings of an HTML page.
bool IsWebPage(std::string_view start) {
    const size_t first = start.find_first_not_of(WhiteSpace);
    if (first == std::string_view::npos) return false;
    const std::string_view text = start.substr(first);
    return StartsWithLetters(text, "<!doctype html") || StartsWithLetters(text, "<html");
}

constexpr const char* WebPage =
    "A web page is not subtitle text: save the subtitles themselves, not the page that links to "
    "them";

constexpr const char* Utf32Text =
    "UTF-32 text is not read: save it as UTF-8 or UTF-16 in a text editor first";

// A kind of file that is refused.
SubtitleFormat Refused(std::string_view name, bool (*probe)(std::string_view),
                       const char* refusal) {
    SubtitleFormat format;
    format.Name = name;
    format.Probe = probe;
    format.Refusal = refusal;
    return format;
}

}  // namespace

extern const SubtitleFormat VobSubFormat = Refused(
    "VobSub", [](std::string_view s) { return Starts(s, std::string_view("\x00\x00\x01\xBA", 4)); },
    "A VobSub picture stream is not subtitle text: its subtitles are pictures, which a subtitle "
    "editor's OCR makes into text first");
extern const SubtitleFormat ZipFormat = Refused(
    "ZIP", [](std::string_view s) { return Starts(s, "PK\x03\x04"); },
    "A ZIP archive is not subtitle text: unpack it first");
extern const SubtitleFormat RarFormat = Refused(
    "RAR", [](std::string_view s) { return Starts(s, "Rar!\x1A\x07"); },
    "A RAR archive is not subtitle text: unpack it first");
extern const SubtitleFormat SevenZipFormat = Refused(
    "7z", [](std::string_view s) { return Starts(s, "7z\xBC\xAF\x27\x1C"); },
    "A 7z archive is not subtitle text: unpack it first");
extern const SubtitleFormat GzipFormat = Refused(
    "gzip", [](std::string_view s) { return Starts(s, "\x1F\x8B"); },
    "A gzip file is not subtitle text: unpack it first");
extern const SubtitleFormat PdfFormat = Refused(
    "PDF", [](std::string_view s) { return Starts(s, "%PDF-"); },
    "A PDF document is not subtitle text: save the subtitles as a subtitle file first");
extern const SubtitleFormat PngFormat = Refused(
    "PNG", [](std::string_view s) { return Starts(s, "\x89PNG\r\n\x1A\n"); },
    "A PNG image is not subtitle text: open the subtitle file itself");
extern const SubtitleFormat JpegFormat = Refused(
    "JPEG", [](std::string_view s) { return Starts(s, "\xFF\xD8\xFF"); },
    "A JPEG image is not subtitle text: open the subtitle file itself");
// a server's answer saved whole, headers and page
extern const SubtitleFormat HttpAnswerFormat = Refused(
    "HTTP answer", [](std::string_view s) { return Starts(s, "HTTP/1."); }, WebPage);
extern const SubtitleFormat Utf32Format = Refused(
    "UTF-32",
    [](std::string_view s) {
        return Starts(s, std::string_view("\xFF\xFE\x00\x00", 4)) ||
               Starts(s, std::string_view("\x00\x00\xFE\xFF", 4));
    },
    Utf32Text);
extern const SubtitleFormat WebPageFormat = Refused("web page", IsWebPage, WebPage);

}  // namespace quintara
