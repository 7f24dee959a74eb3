// The colour palette file written beside a script on request: 16 colours of 4 bytes (red, green,
// blue, 0), the four chosen colours of outline 1, outline 2, text and background, then 12 fixed.
#pragma once

#include <array>
#include <string>

#include "conversion_settings.h"
#include "platform/file_system.h"

namespace quintara {

using PaletteColorTable = std::array<ColorValue, 16>;

// The process's palette: entries 0 to 3 hold the colours of the last palette step.
PaletteColorTable& PaletteTable();

// The script path with its last three characters replaced by "spf", whatever they are.
std::string PaletteFileName(const std::string& scriptPath);

// The palette step, the last step of a job: does nothing unless SavePalette is set. A palette
// path that leads to the script or the source is refused and nothing is written.
void WritePaletteFile(const ConversionSettings& settings, const FileIdentity& script,
                      const FileIdentity& source);

}  // namespace quintara
