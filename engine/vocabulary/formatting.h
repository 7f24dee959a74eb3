// How a subtitle is formatted, as its reader found it in the source's markup, the same whatever
// the format: styles (italic, bold, underline) switched on and off at places in its text, styles of
// whole lines and of the whole subtitle, and its place on the screen. The script writer makes the
// script's codes and alignment commands from it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quintara {

enum Style : uint8_t { Italic = 1, Bold = 2, Underline = 4 };
using StyleSet = uint8_t;  // Style bits
constexpr Style Styles[] = {Italic, Bold, Underline};

// A subtitle's place on the numeric keypad: 1 bottom left ... 5 middle centre ... 9 top right; 0
// where the source asks for none (the header's place).
using KeypadAlignment = int;

// A style switched on where it was off, or off where it was on, at byte At of the text.
struct StyleSwitch {
    uint32_t At;
    Style Which;
};

struct EntryFormatting {
    StyleSet Subtitle = 0;              // on for every line
    std::vector<StyleSet> Lines;        // on for each whole line (lines past its end: none)
    std::vector<StyleSwitch> Switches;  // in the order of the text
    KeypadAlignment Alignment = 0;

    StyleSet LineStyles(size_t line) const {
        return static_cast<StyleSet>(Subtitle | (line < Lines.size() ? Lines[line] : 0));
    }
};

// Whether two texts' formattings are the same (none is the same only as none).
inline bool SameFormatting(const EntryFormatting* a, const EntryFormatting* b) {
    if (!a || !b) return a == b;
    const auto sameSwitch = [](const StyleSwitch& x, const StyleSwitch& y) {
        return x.At == y.At && x.Which == y.Which;
    };
    return a->Subtitle == b->Subtitle && a->Alignment == b->Alignment && a->Lines == b->Lines &&
           std::equal(a->Switches.begin(), a->Switches.end(), b->Switches.begin(),
                      b->Switches.end(), sameSwitch);
}

}  // namespace quintara
