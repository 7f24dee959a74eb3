// A face's letters by the face's glyphs, through GDI (see font_letters.h).
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <memory>
#include <vector>

#include "platform/font_letters.h"
#include "quintara/wide_text_win32.h"

namespace quintara {

namespace {

struct DcRelease {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
};
struct FontRelease {
    void operator()(HFONT font) const { ::DeleteObject(font); }
};
using DeviceContext = std::unique_ptr<std::remove_pointer_t<HDC>, DcRelease>;
using Font = std::unique_ptr<std::remove_pointer_t<HFONT>, FontRelease>;

// How many of the characters (of the Basic Multilingual Plane) the face has no glyph for, and
// the first of them; where standIn is given, the face GDI took where it is not installed.
size_t Lacking(HDC dc, const std::wstring& face, std::u32string_view characters, char32_t* first,
               std::string* standIn = nullptr) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    wanted.lfHeight = -16;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    const Font font(::CreateFontIndirectW(&wanted));
    const HGDIOBJ old = ::SelectObject(dc, font.get());
    if (standIn) {
        wchar_t taken[LF_FACESIZE] = {};
        ::GetTextFaceW(dc, LF_FACESIZE, taken);
        if (::lstrcmpiW(taken, face.c_str()) != 0) *standIn = Utf8FromWide(taken);
    }
    size_t lacking = 0;
    for (const char32_t character : characters) {
        const wchar_t unit = character < 0x10000 ? static_cast<wchar_t>(character) : L'?';
        WORD glyph = 0;
        if (::GetGlyphIndicesW(dc, &unit, 1, &glyph, GGI_MARK_NONEXISTING_GLYPHS) == 1 &&
            glyph != 0xFFFF)
            continue;
        if (lacking++ == 0 && first) *first = character;
    }
    ::SelectObject(dc, old);
    return lacking;
}

int CALLBACK NoteFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM families) {
    const std::wstring name = font->lfFaceName;
    auto& names = *reinterpret_cast<std::vector<std::wstring>*>(families);
    // vertical faces ("@MS Gothic") are no face to write subtitles in
    if (!name.empty() && name[0] != L'@') names.push_back(name);
    return 1;
}

}  // namespace

std::optional<FaceLetters> LettersOfFace(const std::string& face, std::u32string_view characters) {
    const DeviceContext dc(::CreateCompatibleDC(nullptr));
    if (!dc) return std::nullopt;
    FaceLetters letters;
    letters.Lacking =
        Lacking(dc.get(), WideFromUtf8(face), characters, &letters.FirstLacking, &letters.StandIn);
    if (letters.Lacking == 0) return letters;
    LOGFONTW every{};
    every.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::wstring> families;
    ::EnumFontFamiliesExW(dc.get(), &every, NoteFamily, reinterpret_cast<LPARAM>(&families), 0);
    for (const std::wstring& family : families) {
        if (Lacking(dc.get(), family, characters, nullptr) != 0) continue;
        letters.FaceWithThem = Utf8FromWide(family);
        break;
    }
    return letters;
}

}  // namespace quintara
