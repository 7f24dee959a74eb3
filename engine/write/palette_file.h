// The colour palette file written beside a script on request: 16 colours of 4 bytes (red, green,
// blue, 0), the four chosen colours of outline 1, outline 2, text and background, then 12 fixed.
#pragma once

#include <array>
#include <string>

#include "platform/file_system.h"
#include "quintara/conversion_settings.h"

namespace quintara {

using PaletteColorTable = std::array<ColorValue, 16>;

// The palette before the chosen colours take entries 0 to 3: the window's start colours, then the
// 12 fixed ones.
constexpr PaletteColorTable FixedPalette = {
    0x00000000, 0x00202020, 0x00FFFFFF, 0x000000FF,  // outline 1, outline 2, text, background
    0x00808080, 0x00C0C0C0, 0x00FFFF00, 0x00FF00FF,  // grey, silver, aqua, fuchsia
    0x0000FFFF, 0x00800000, 0x00008000, 0x00000080,  // yellow, navy, green, maroon
    0x00808000, 0x00800080, 0x00008080, 0x00FFFFFF,  // teal, purple, olive, white
};

// The palette a job writes: its four chosen colours, then the fixed ones.
PaletteColorTable PaletteFor(const ConversionSettings& settings);

// The palette step, the last step of a job: does nothing unless SavePalette is set. The palette
// goes beside the script (PalettePathFor); a palette path that leads to the script or the source
// is refused and nothing is written.
void WritePaletteFile(const ConversionSettings& settings, const FileIdentity& script,
                      const FileIdentity& source);

}  // namespace quintara
