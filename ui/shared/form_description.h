// The window's form, free of any toolkit: every control with its role, place, caption, start
// value and tab order. Both windows build themselves from this table and reach each control by
// its ControlId.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "quintara_version.h"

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
    SpinField,
    ChoiceList,  // a drop-down list of fixed choices
};

// Every control by its role, in the table's order: parents before their children.
enum class ControlId {
    FontButton,
    FontLabel,
    OpenButton,
    ConvertButton,
    TvSystemGroup,
    PalButton,
    NtscButton,
    AbsoluteTimecodeBox,
    SavePaletteBox,
    HorizontalGroup,
    LeftButton,
    CenterButton,
    RightButton,
    XOffsetLabel,
    XOffsetEdit,
    VerticalGroup,
    TopButton,
    MiddleButton,
    BottomButton,
    YOffsetLabel,
    YOffsetEdit,
    ColorsGroup,
    Outline1Label,
    Outline1Color,
    Outline1Opacity,
    Outline2Label,
    Outline2Color,
    Outline2Opacity,
    TextLabel,
    TextColor,
    TextOpacity,
    BackgroundLabel,
    BackgroundColor,
    BackgroundOpacity,
    SpeedLabel,
    SpeedChoice,
    ShiftLabel,
    ShiftEdit,
    StatusLine,  // what the last conversion did, at the window's foot
    Window,      // no control: the parent of the window's own controls
};
constexpr size_t ControlCount = static_cast<size_t>(ControlId::Window);

// The colour selectors and opacity fields of the palette's four colours: outline 1, outline 2,
// text, background.
constexpr std::array<ControlId, 4> PaletteColors = {ControlId::Outline1Color,
                                                    ControlId::Outline2Color, ControlId::TextColor,
                                                    ControlId::BackgroundColor};
constexpr std::array<ControlId, 4> PaletteOpacities = {
    ControlId::Outline1Opacity, ControlId::Outline2Opacity, ControlId::TextOpacity,
    ControlId::BackgroundOpacity};

// Left, top, width and height in pixels at 120 pixels per inch, relative to the parent. A label's
// size is its text's, unless it gives a width and a height of its own; a right-aligned label ends
// at Left + Width.
struct Place {
    int Left, Top, Width, Height;
};

struct ControlDescription {
    ControlId Id;
    std::string_view Name;  // the role's name, "ConvertButton", for tests and accessibility
    ControlKind Kind;
    ControlId Parent;  // Window: the window itself
    Place Where;
    std::string_view
        Caption;  // the caption, an edit's start text, or a list's choices (one a line)
    int Value;    // checked (1) or not (0), a colour (0x00BBGGRR), a spin value, the choice shown
    int Tab;      // tab order within the parent; -1 for labels
    bool RightAligned;  // labels only
    bool Enabled;
};

constexpr int DesignPixelsPerInch = 120;
constexpr int ClientWidth = 495;
constexpr int ClientHeight = 376;
constexpr int FontPixels = 14;
constexpr std::string_view FontName = "MS Sans Serif";
constexpr std::string_view Caption = "Quintara " QUINTARA_VERSION;

// The choices of a choice list, one a line of its caption.
std::vector<std::string_view> ChoicesOf(const ControlDescription& control);

// Every control, parents before their children, each at the place of its ControlId.
const std::array<ControlDescription, ControlCount>& Controls();
const ControlDescription& Control(ControlId id);
// The controls that take the focus, in the order Tab visits them: the window's by their tab
// order, a group box's children in its place.
std::vector<const ControlDescription*> TabOrder();

}  // namespace quintara::form
