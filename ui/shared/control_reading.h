// Reading the window's controls into the settings a conversion takes. Each toolkit answers only
// what a control holds, by its id; what that means for the job is decided here, once.
#pragma once

#include <string>

#include "form_description.h"
#include "quintara/conversion_settings.h"

namespace quintara::form {

// What a toolkit's window tells about its controls.
class ControlValues {
public:
    virtual ~ControlValues() = default;
    virtual bool Checked(ControlId id) const = 0;      // radio buttons and check boxes
    virtual std::string Text(ControlId id) const = 0;  // edits and spin fields, as the engine
                                                       // writes them
    virtual ColorValue Color(ControlId id) const = 0;  // colour selectors
    virtual int Chosen(ControlId id) const = 0;        // choice lists: the choice's place
};

// The font the font dialog last confirmed.
struct ChosenFont {
    std::string Face;
    int Points = 0;
    bool Bold = false;
    bool Italic = false;
};

// The font the window starts with: the engine's default.
ChosenFont DefaultFont();

// The retiming of the source's speed chosen and the shift typed ("", "0", "-1.5", "+1:00:00"); a
// shift that is no time is a UsageError that says how one is written.
Retiming RetimingFromControls(const ControlValues& controls);

// The settings exactly as Convert hands them to the engine.
ConversionSettings SettingsFromControls(const ControlValues& controls, const ChosenFont& font,
                                        const std::string& sourcePath,
                                        const std::string& scriptPath);

}  // namespace quintara::form
