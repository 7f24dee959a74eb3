// A face's letters by fontconfig (see font_letters.h).
#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/font_letters.h"

namespace quintara {

namespace {

// Asks fontconfig which installed face it would use for a name, then checks that face's character
// set against the wanted characters. LettersOfFace builds one pattern, matches it, and goes
// through the characters once, counting those that are lacking and gathering the whole lot into a
// set. Only where some are lacking does FaceHaving sort the fonts for the same pattern and look
// for one that holds the set. The deleters give fontconfig's objects back whichever return is
// taken.
struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct CharSetRelease {
    void operator()(FcCharSet* set) const { FcCharSetDestroy(set); }
};
struct FontSetRelease {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;
using CharSet = std::unique_ptr<FcCharSet, CharSetRelease>;
using FontSet = std::unique_ptr<FcFontSet, FontSetRelease>;

// The pattern that asks for the face, as fontconfig fills it in for matching.
Pattern PatternOf(const std::string& face) {
    Pattern pattern(FcPatternCreate());
    if (!pattern) return pattern;
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    // Matching and sorting expect a pattern that has been through both substitutions, so they come
    // before the pattern is handed out.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    return pattern;
}

// The first face of the fonts, in fontconfig's order of likeness, that has every character.
std::string FaceHaving(FcPattern* asked, FcCharSet* needed) {
    FcResult result = FcResultNoMatch;
    // FcFalse keeps the list untrimmed: trimming drops a font whose characters the earlier ones
    // cover between them, and that font may be the only one with the full set.
    const FontSet fonts(FcFontSort(nullptr, asked, FcFalse, nullptr, &result));
    if (!fonts) return {};
    for (int index = 0; index < fonts->nfont; ++index) {
        FcCharSet* has = nullptr;
        FcChar8* family = nullptr;
        if (FcPatternGetCharSet(fonts->fonts[index], FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetIsSubset(needed, has) &&
            FcPatternGetString(fonts->fonts[index], FC_FAMILY, 0, &family) == FcResultMatch)
            return reinterpret_cast<const char*>(family);
    }
    return {};
}

}  // namespace

std::optional<FaceLetters> LettersOfFace(const std::string& face, std::u32string_view characters) {
    if (!FcInit()) return std::nullopt;
    const Pattern asked = PatternOf(face);
    if (!asked) return std::nullopt;
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(nullptr, asked.get(), &result));
    // This set belongs to match and is not released here; match has to outlive the loop below.
    FcCharSet* has = nullptr;
    if (!match || FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &has) != FcResultMatch)
        return std::nullopt;
    FaceLetters letters;
    FcChar8* family = nullptr;
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &family) == FcResultMatch &&
        FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(face.c_str())) != 0)
        letters.StandIn = reinterpret_cast<const char*>(family);
    const CharSet needed(FcCharSetCreate());
    if (!needed) return std::nullopt;
    for (const char32_t character : characters) {
        // Added before the test, so the set also holds what the face does have. For A, Ж and Я
        // with a face that has only A, Lacking is 2, FirstLacking is Ж, and another face must have
        // all three.
        FcCharSetAddChar(needed.get(), character);
        if (FcCharSetHasChar(has, character)) continue;
        if (letters.Lacking++ == 0) letters.FirstLacking = character;
    }
    if (letters.Lacking != 0) letters.FaceWithThem = FaceHaving(asked.get(), needed.get());
    return letters;
}

}  // namespace quintara
