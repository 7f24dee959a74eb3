// The window's form, free of any toolkit: every control with its place, caption and start value
// and tab order, and the rules the window applies to them (the font label, the caption, the spin
// fields, the settings a conversion takes). The Qt window builds itself from it, as a native
// window can.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "conversion_settings.h"

namespace quintara::form {

enum class ControlKind {
    PictureButton,  // the font button: a black triangle pointing right, no caption
    Label,
    PushButton,
    GroupBox,
    RadioButton,
    CheckBox,
    Edit,  // one-line text field
    ColorSelector,
    SpinEdit,
};

// Left, top, width and height in pixels at 120 pixels per inch, relative to the parent. A label's
// size is its text's; a right-aligned label ends at Left + Width.
struct Place {
    int Left, Top, Width, Height;
};

struct ControlDescription {
    std::string_view Name;  // "Button1"
    ControlKind Kind;
    std::string_view Parent;  // empty: the window
    Place Where;
    std::string_view Caption;  // the caption, or an edit's start text
    int Value;                 // checked (1) or not (0), a colour (0x00BBGGRR), a spin value
    int Tab;                   // tab order within the parent; -1 for labels
    bool RightAligned;         // labels only
    bool Enabled;
};

constexpr int DesignPixelsPerInch = 120;
constexpr int ClientWidth = 495;
constexpr int ClientHeight = 316;
constexpr int FontPixels = 14;
constexpr std::string_view FontName = "MS Sans Serif";
constexpr std::string_view Caption = "Quintara 1.0";
constexpr int SpinMinimum = 0;
constexpr int SpinMaximum = 15;

// Every control, parents before their children.
const std::vector<ControlDescription>& Controls();
const ControlDescription& Control(std::string_view name);
// The controls that take the focus, in the order Tab visits them: the window's by their tab
// order, a group box's children in its place.
std::vector<const ControlDescription*> TabOrder();

// The 20 colours of a colour selector's pop-up, 4 columns of 5 rows, row by row.
const std::array<ColorValue, 20>& PopupColors();

// "Arial, 36pt", "Times New Roman Bold Italic, 12pt".
std::string FontDescription(std::string_view face, bool bold, bool italic, int points);
// The file name part of a path: the text after the last folder separator ("\", "/" or ":" on
// Windows, "/" elsewhere).
std::string FileNamePart(std::string_view path);
// "Quintara 1.0" before the first source, "Quintara 1.0 - movie.srt" after.
std::string WindowCaption(std::string_view sourcePath);

// A spin field's text read as an integer; text that is not one reads as 0.
int SpinFieldValue(std::string_view text);
// The value a spin field shows once the focus leaves it: the nearer limit when outside them.
int ClampedSpinValue(int value);

// What the controls hold when Convert is confirmed.
struct FormValues {
    std::string SourcePath;  // InputPath
    std::string ScriptPath;  // the name confirmed in the save dialog
    bool Pal = true;         // RadioButton7
    std::string FontFace = "Arial";
    int FontPoints = 36;
    bool Bold = false;
    bool Italic = false;
    bool Left = false;          // RadioButton1
    bool Center = true;         // RadioButton2; Right is the remaining case
    bool Top = false;           // RadioButton4
    bool Middle = false;        // RadioButton5; Bottom is the remaining case
    std::string XOffset = "0";  // Edit1, exactly as typed
    std::string YOffset = "2";  // Edit2
    std::array<int, 4> Spins = {15, 0, 15, 0};
    bool AbsoluteTimecode = false;  // CheckBox1
    bool SavePalette = false;       // CheckBox2
    std::array<ColorValue, 4> Colors = {0x000000, 0x202020, 0xFFFFFF, 0x0000FF};
};

ConversionSettings SettingsFromForm(const FormValues& values);

}  // namespace quintara::form
