// Reading the controls into settings (see control_reading.h).
#include "control_reading.h"

#include "spin_field_rules.h"

namespace quintara::form {

ChosenFont DefaultFont() {
    const ConversionSettings defaults;
    return {defaults.FontName, defaults.FontSize, defaults.Bold, defaults.Italic};
}

ConversionSettings SettingsFromControls(const ControlValues& controls, const ChosenFont& font,
                                        const std::string& sourcePath,
                                        const std::string& scriptPath) {
    using Id = ControlId;
    ConversionSettings settings;
    settings.SourcePath = sourcePath;
    settings.ScriptPath = scriptPath;
    settings.TvSystem =
        controls.Checked(Id::PalButton) ? TelevisionSystem::PAL : TelevisionSystem::NTSC;
    settings.FontName = font.Face;
    settings.FontSize = font.Points;
    settings.Bold = font.Bold;
    settings.Italic = font.Italic;
    // the third radio button of a group is never read: it is the remaining case
    settings.HorzAlign = controls.Checked(Id::LeftButton)     ? HorizontalAlignment::Left
                         : controls.Checked(Id::CenterButton) ? HorizontalAlignment::Center
                                                              : HorizontalAlignment::Right;
    settings.VertAlign = controls.Checked(Id::TopButton)      ? VerticalAlignment::Top
                         : controls.Checked(Id::MiddleButton) ? VerticalAlignment::Center
                                                              : VerticalAlignment::Bottom;
    settings.XOffsetText = controls.Text(Id::XOffsetEdit);  // exactly as typed
    settings.YOffsetText = controls.Text(Id::YOffsetEdit);
    for (size_t index = 0; index < PaletteColors.size(); ++index) {
        settings.Contrast[index] = SpinFieldValue(controls.Text(PaletteOpacities[index]));
        settings.PaletteColors[index] = controls.Color(PaletteColors[index]);
    }
    settings.AbsoluteTimecode = controls.Checked(Id::AbsoluteTimecodeBox);
    settings.SavePalette = controls.Checked(Id::SavePaletteBox);
    return settings;
}

}  // namespace quintara::form
