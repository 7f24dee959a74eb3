// ConversionSettings: everything one conversion needs, filled by a front end (the window or the
// command line) and only read by the engine. Its texts (paths, the font name, the offsets) are
// UTF-8.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "quintara/code_pages.h"
#include "quintara/frame_rates.h"
#include "quintara/retiming.h"

namespace quintara {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Center, Bottom };

enum class EncodingRule {
    // Sources that are Unicode (a UTF-8 or UTF-16 byte-order mark, valid UTF-8 with a character
    // beyond ASCII, every WebVTT source) are decoded and written in the code page that holds their
    // letters; 8-bit sources keep their bytes.
    Auto,
    Every,  // every source in one code page (--encoding NAME); 8-bit bytes stay as they are
    Keep,   // none: bytes as they stand, UTF-16 sources as UTF-8
};

// How the font name and the texts are written, one setting: a code page chosen for the source's
// letters (preferring a page, or the authoring code page), one page for every source, or the
// bytes as they stand.
struct TextEncoding {
    EncodingRule Rule = EncodingRule::Auto;
    // Every: the page written; Auto: the page preferred; none: this machine's authoring code page.
    const CodePage* Page = nullptr;

    static TextEncoding Chosen(const CodePage* preferred = nullptr) {
        return {EncodingRule::Auto, preferred};
    }
    static TextEncoding Every(const CodePage& page) { return {EncodingRule::Every, &page}; }
    static TextEncoding Kept() { return {EncodingRule::Keep, nullptr}; }
};

// The font sizes a script may ask for, in points: those a font dialog takes (Qt's takes 1 to 512;
// Windows' is held to the same), far beyond what a line of a DVD's picture holds.
constexpr int SmallestFontSize = 1;
constexpr int LargestFontSize = 512;

// 0x00BBGGRR: red in the lowest byte.
using ColorValue = uint32_t;

struct ConversionSettings {
    std::string SourcePath;
    std::string ScriptPath;
    TelevisionSystem TvSystem = TelevisionSystem::PAL;
    std::string FontName = "Arial";
    int FontSize = 36;  // SmallestFontSize to LargestFontSize
    bool Bold = false;
    bool Italic = false;
    HorizontalAlignment HorzAlign = HorizontalAlignment::Center;
    VerticalAlignment VertAlign = VerticalAlignment::Bottom;
    std::string XOffsetText = "0";  // written exactly as typed, never parsed
    std::string YOffsetText = "2";
    std::array<int, 4> Contrast = {15, 0, 15, 0};  // outline 1, outline 2, text, background
    bool AbsoluteTimecode = false;                 // set: no tape-offset line
    bool SavePalette = false;
    // Formatting in the texts (<i>, {\i1}, {y:i}, {\an8} ...) written as the script's codes and
    // alignment commands; off: SubRip and frame-based texts as they stand (--no-styles).
    bool Styles = true;
    // The options a format declares for itself (quintara/formats.h), by name, as given: a SAMI
    // source's class ("sami-class": "ENCC"), a frame-based source's rate ("source-fps": "23.976").
    std::map<std::string, std::string> FormatOptions;
    // The source's times for the disc: its speed changed (a film's subtitles on a PAL disc) and
    // shifted; none: as the source gives them.
    Retiming Timing;
    std::array<ColorValue, 4> PaletteColors = {0x000000, 0x202020, 0xFFFFFF, 0x0000FF};
    // Which sources have their font name and texts written in a code page, and which have them
    // copied byte for byte.
    TextEncoding Encoding;
};

}  // namespace quintara
