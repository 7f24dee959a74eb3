// Whether a font face has letters for a script's characters, as this system's fonts tell it
// (fontconfig on Linux, the face's glyphs on Windows): the installed face of that name, or the
// one the system stands in for it where it has none (Liberation Sans for Arial); and an installed
// face that has them all, to name instead.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quintara {

struct FaceLetters {
    size_t Lacking = 0;         // of the characters, those the face has no letter for
    char32_t FirstLacking = 0;  // the first of them
    std::string FaceWithThem;   // an installed face that has them all (UTF-8); empty: none
    // The face that stood in for it, where the face is not installed here (UTF-8); empty where it
    // is.
    std::string StandIn;
};

// The face's letters for the characters (each once); nothing where this system cannot tell.
std::optional<FaceLetters> LettersOfFace(const std::string& face, std::u32string_view characters);

}  // namespace quintara
