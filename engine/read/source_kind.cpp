// The kinds of file that are no subtitle text (see source_kind.h).
#include "read/source_kind.h"

#include "characters.h"

namespace quintara {

namespace {

struct Signature {
    std::string_view Start;
    const char* What;
};

const Signature Signatures[] = {
    {std::string_view("\x00\x00\x01\xBA", 4), "A VobSub picture stream is not subtitle text"},
    {"PK\x03\x04", "A ZIP archive is not subtitle text: unpack it first"},
    {"Rar!\x1A\x07", "A RAR archive is not subtitle text: unpack it first"},
    {"7z\xBC\xAF\x27\x1C", "A 7z archive is not subtitle text: unpack it first"},
    {"\x1F\x8B", "A gzip file is not subtitle text: unpack it first"},
    {"%PDF-", "A PDF document is not subtitle text"},
    {"\x89PNG\r\n\x1A\n", "A PNG image is not subtitle text"},
    {"\xFF\xD8\xFF", "A JPEG image is not subtitle text"},
};

}  // namespace

const char* WhatIsNotSubtitleText(std::string_view start) {
    for (const Signature& signature : Signatures)
        if (start.substr(0, signature.Start.size()) == signature.Start) return signature.What;
    const size_t first = start.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) {
        const std::string_view text = start.substr(first);
        if (StartsWithLetters(text, "<!doctype html") || StartsWithLetters(text, "<html"))
            return "A web page is not subtitle text";
    }
    return nullptr;
}

}  // namespace quintara
