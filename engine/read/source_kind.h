// Telling files that are no subtitle text from their first bytes, so that a job refuses them
// before the script is made: DVD subtitle pictures, archives, documents, images, web pages (and
// a server's whole answer), song lyrics and UTF-32 text; each refusal says what to do instead.
#pragma once

#include <string_view>

namespace quintara {

// What the file that starts with these bytes (after any byte-order mark and UTF-16 decoding; a
// UTF-32 mark stays) is,
// as the failure's message ("A ZIP archive is not subtitle text: unpack it first"), or nullptr
// for anything that may be subtitle text.
const char* WhatIsNotSubtitleText(std::string_view start);

// How many bytes of the start the check looks at.
constexpr size_t SourceStartSize = 64;

}  // namespace quintara
