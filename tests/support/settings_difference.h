// Test support: which field two settings records differ in, by name, so that a test can compare
// whole records and say where they part.
#pragma once

#include <string>

#include "quintara/conversion_settings.h"

namespace quintara::testing {

// The first field in which a and b differ, or an empty text when they are the same.
inline std::string SettingsDifference(const ConversionSettings& a, const ConversionSettings& b) {
    const std::pair<const char*, bool> fields[] = {
        {"SourcePath", a.SourcePath == b.SourcePath},
        {"ScriptPath", a.ScriptPath == b.ScriptPath},
        {"TvSystem", a.TvSystem == b.TvSystem},
        {"FontName", a.FontName == b.FontName},
        {"FontSize", a.FontSize == b.FontSize},
        {"Bold", a.Bold == b.Bold},
        {"Italic", a.Italic == b.Italic},
        {"HorzAlign", a.HorzAlign == b.HorzAlign},
        {"VertAlign", a.VertAlign == b.VertAlign},
        {"XOffsetText", a.XOffsetText == b.XOffsetText},
        {"YOffsetText", a.YOffsetText == b.YOffsetText},
        {"Contrast", a.Contrast == b.Contrast},
        {"AbsoluteTimecode", a.AbsoluteTimecode == b.AbsoluteTimecode},
        {"SavePalette", a.SavePalette == b.SavePalette},
        {"PaletteColors", a.PaletteColors == b.PaletteColors},
        {"Encoding", a.Encoding.Rule == b.Encoding.Rule && a.Encoding.Page == b.Encoding.Page},
        {"Timing", a.Timing.TimedFor == b.Timing.TimedFor &&
                       a.Timing.PlayedAt == b.Timing.PlayedAt &&
                       a.Timing.ShiftMilliseconds == b.Timing.ShiftMilliseconds},
    };
    for (const auto& [name, same] : fields)
        if (!same) return name;
    return {};
}

}  // namespace quintara::testing
