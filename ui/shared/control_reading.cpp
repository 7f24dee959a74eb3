// Reading the controls into settings (see control_reading.h).
#include "control_reading.h"

#include <iterator>
#include <optional>

#include "quintara/failures.h"
#include "quintara/retiming.h"
#include "spin_field_rules.h"

namespace quintara::form {

// Gathers what a conversion needs from the form's controls, the font the caller holds and the two
// paths. SettingsFromControls copies these into one ConversionSettings and asks
// RetimingFromControls last for speed and shift. A shift that cannot be read ends the whole
// reading with a UsageError, so the caller gets no half-filled settings. The start font comes from
// a default-built ConversionSettings, so it is defined in one place.
ChosenFont DefaultFont() {
    const ConversionSettings defaults;
    return {defaults.FontName, defaults.FontSize, defaults.Bold, defaults.Italic};
}

Retiming RetimingFromControls(const ControlValues& controls) {
    // Indexed by the choice's place in SpeedChoice's caption, so both lists must keep the same
    // order: place 2, "Film 24 fps on PAL", is "24:25".
    static constexpr const char* Changes[] = {"", "23.976:25", "24:25", "25:23.976"};
    Retiming retiming;
    const int chosen = controls.Chosen(ControlId::SpeedChoice);
    // Place 0, a negative place and one past the list all keep the default retiming.
    if (chosen > 0 && chosen < static_cast<int>(std::size(Changes)))
        retiming = *ReadSpeedChange(Changes[chosen]);
    const std::string shift = controls.Text(ControlId::ShiftEdit);
    const size_t first = shift.find_first_not_of(' ');
    if (first == std::string::npos) return retiming;  // empty: none
    const size_t last = shift.find_last_not_of(' ');
    // Only spaces are trimmed: " -1.5 " has first 1 and last 4, so the four characters "-1.5" are
    // read.
    const std::optional<int64_t> milliseconds = ReadShift(shift.substr(first, last - first + 1));
    if (!milliseconds)
        throw UsageError("The shift \"" + shift +
                         "\" is no time: write seconds, such as -1.5 or +10, or hours, minutes "
                         "and seconds, such as +1:00:00");
    retiming.ShiftMilliseconds = *milliseconds;
    return retiming;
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
    // PaletteColors and PaletteOpacities name the four colours in the same order, so one index
    // pairs a colour with its opacity.
    for (size_t index = 0; index < PaletteColors.size(); ++index) {
        settings.Contrast[index] = SpinFieldValue(controls.Text(PaletteOpacities[index]));
        settings.PaletteColors[index] = controls.Color(PaletteColors[index]);
    }
    settings.AbsoluteTimecode = controls.Checked(Id::AbsoluteTimecodeBox);
    settings.SavePalette = controls.Checked(Id::SavePaletteBox);
    settings.Timing = RetimingFromControls(controls);
    return settings;
}

}  // namespace quintara::form
