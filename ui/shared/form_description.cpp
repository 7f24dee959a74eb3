// The form's table and its tab order (see form_description.h).
#include "form_description.h"

#include <algorithm>

namespace quintara::form {

using Id = ControlId;
using Kind = ControlKind;

// id, name, kind, parent, place, caption or text, value, tab, right-aligned, enabled
// clang-format off
constexpr std::array<ControlDescription, ControlCount> Table = {{
    {Id::FontButton, "FontButton", Kind::PictureButton, Id::Window, {10, 16, 21, 23}, "", 0, 8, false, true},
    {Id::FontLabel, "FontLabel", Kind::Label, Id::Window, {39, 20, 0, 0}, "Font", 0, -1, false, true},
    {Id::OpenButton, "OpenButton", Kind::PushButton, Id::Window, {266, 12, 92, 31}, "Open", 0, 0, false, true},
    {Id::ConvertButton, "ConvertButton", Kind::PushButton, Id::Window, {391, 12, 93, 31}, "Convert", 0, 1, false, false},
    {Id::TvSystemGroup, "TvSystemGroup", Kind::GroupBox, Id::Window, {10, 49, 247, 61}, "TV System:", 0, 5, false, true},
    {Id::PalButton, "PalButton", Kind::RadioButton, Id::TvSystemGroup, {20, 30, 70, 20}, "PAL", 1, 0, false, true},
    {Id::NtscButton, "NtscButton", Kind::RadioButton, Id::TvSystemGroup, {167, 30, 71, 20}, "NTSC", 0, 1, false, true},
    {Id::AbsoluteTimecodeBox, "AbsoluteTimecodeBox", Kind::CheckBox, Id::Window, {276, 55, 149, 21}, "Absolute Timecode", 0, 6, false, true},
    {Id::SavePaletteBox, "SavePaletteBox", Kind::CheckBox, Id::Window, {276, 89, 149, 21}, "Save Color Palette", 0, 7, false, true},
    {Id::HorizontalGroup, "HorizontalGroup", Kind::GroupBox, Id::Window, {10, 118, 247, 90}, "Horizontal Position:", 0, 2, false, true},
    {Id::LeftButton, "LeftButton", Kind::RadioButton, Id::HorizontalGroup, {20, 30, 50, 20}, "Left", 0, 0, false, true},
    {Id::CenterButton, "CenterButton", Kind::RadioButton, Id::HorizontalGroup, {89, 30, 70, 20}, "Center", 1, 1, false, true},
    {Id::RightButton, "RightButton", Kind::RadioButton, Id::HorizontalGroup, {167, 30, 61, 20}, "Right", 0, 2, false, true},
    {Id::XOffsetLabel, "XOffsetLabel", Kind::Label, Id::HorizontalGroup, {10, 59, 0, 0}, "Offset:", 0, -1, false, true},
    {Id::XOffsetEdit, "XOffsetEdit", Kind::Edit, Id::HorizontalGroup, {59, 54, 51, 24}, "0", 0, 3, false, true},
    {Id::VerticalGroup, "VerticalGroup", Kind::GroupBox, Id::Window, {10, 217, 247, 89}, "Vertical Position:", 0, 3, false, true},
    {Id::TopButton, "TopButton", Kind::RadioButton, Id::VerticalGroup, {20, 30, 50, 20}, "Top", 0, 0, false, true},
    {Id::MiddleButton, "MiddleButton", Kind::RadioButton, Id::VerticalGroup, {89, 30, 70, 20}, "Center", 0, 1, false, true},
    {Id::BottomButton, "BottomButton", Kind::RadioButton, Id::VerticalGroup, {167, 30, 71, 20}, "Bottom", 1, 2, false, true},
    {Id::YOffsetLabel, "YOffsetLabel", Kind::Label, Id::VerticalGroup, {10, 59, 0, 0}, "Offset:", 0, -1, false, true},
    {Id::YOffsetEdit, "YOffsetEdit", Kind::Edit, Id::VerticalGroup, {59, 54, 51, 24}, "2", 0, 3, false, true},
    {Id::ColorsGroup, "ColorsGroup", Kind::GroupBox, Id::Window, {266, 118, 219, 188}, "Colors and Opacity:", 0, 4, false, true},
    {Id::Outline1Label, "Outline1Label", Kind::Label, Id::ColorsGroup, {10, 31, 76, 0}, "Outline 1:", 0, -1, true, true},
    {Id::Outline1Color, "Outline1Color", Kind::ColorSelector, Id::ColorsGroup, {98, 26, 52, 26}, "", 0x000000, 0, false, true},
    {Id::Outline1Opacity, "Outline1Opacity", Kind::SpinField, Id::ColorsGroup, {158, 26, 51, 26}, "", 15, 4, false, true},
    {Id::Outline2Label, "Outline2Label", Kind::Label, Id::ColorsGroup, {10, 70, 76, 0}, "Outline 2:", 0, -1, true, true},
    {Id::Outline2Color, "Outline2Color", Kind::ColorSelector, Id::ColorsGroup, {98, 65, 52, 26}, "", 0x202020, 1, false, true},
    {Id::Outline2Opacity, "Outline2Opacity", Kind::SpinField, Id::ColorsGroup, {158, 65, 51, 26}, "", 0, 5, false, true},
    {Id::TextLabel, "TextLabel", Kind::Label, Id::ColorsGroup, {10, 110, 76, 0}, "Text:", 0, -1, true, true},
    {Id::TextColor, "TextColor", Kind::ColorSelector, Id::ColorsGroup, {98, 105, 52, 25}, "", 0xFFFFFF, 2, false, true},
    {Id::TextOpacity, "TextOpacity", Kind::SpinField, Id::ColorsGroup, {158, 105, 51, 26}, "", 15, 6, false, true},
    {Id::BackgroundLabel, "BackgroundLabel", Kind::Label, Id::ColorsGroup, {10, 149, 76, 0}, "Background:", 0, -1, true, true},
    {Id::BackgroundColor, "BackgroundColor", Kind::ColorSelector, Id::ColorsGroup, {98, 144, 52, 26}, "", 0x0000FF, 3, false, true},
    {Id::BackgroundOpacity, "BackgroundOpacity", Kind::SpinField, Id::ColorsGroup, {158, 144, 51, 26}, "", 0, 7, false, true},
    {Id::SpeedLabel, "SpeedLabel", Kind::Label, Id::Window, {10, 321, 0, 0}, "Source speed:", 0, -1, false, true},
    {Id::SpeedChoice, "SpeedChoice", Kind::ChoiceList, Id::Window, {106, 316, 220, 26}, "As it is\nFilm 23.976 fps on PAL\nFilm 24 fps on PAL\nPAL 25 fps on film rate", 0, 9, false, true},
    {Id::ShiftLabel, "ShiftLabel", Kind::Label, Id::Window, {340, 321, 0, 0}, "Shift:", 0, -1, false, true},
    {Id::ShiftEdit, "ShiftEdit", Kind::Edit, Id::Window, {384, 316, 101, 24}, "0", 0, 10, false, true},
    {Id::StatusLine, "StatusLine", Kind::Label, Id::Window, {10, 352, 475, 18}, "", 0, -1, false, true},
}};
// clang-format on

// Each control stands at the place of its id, so that Control() is a look-up, and its parent
// before it.
constexpr bool TableIsInIdOrder() {
    // Runs while compiling. A row left out fails too: the array is filled up with zeroed entries,
    // whose Id is 0, FontButton, and so does not match the last index.
    for (size_t index = 0; index < Table.size(); ++index) {
        if (Table[index].Id != static_cast<ControlId>(index)) return false;
        // A parent must have a smaller index than its child, so no control can be its own ancestor
        // and the recursion in AppendTabStops ends. XOffsetEdit at 14 passes with HorizontalGroup
        // at 9. Window is exempt: its number, 39, lies past the last row.
        if (Table[index].Parent != Id::Window && static_cast<size_t>(Table[index].Parent) >= index)
            return false;
    }
    return true;
}
// Control() indexes by id without comparing, so a row out of place would hand out another
// control's data; here it stops the build instead.
static_assert(TableIsInIdOrder(), "the form's table must list the controls in ControlId order");

// Hands out the table itself, so pointers to its entries stay valid for the whole run.
const std::array<ControlDescription, ControlCount>& Controls() {
    return Table;
}

// The id must name a real control. Window equals ControlCount, one past the last entry, so a
// Parent has to be tested for Window before it is looked up, as ControlRect does.
const ControlDescription& Control(ControlId id) {
    return Table[static_cast<size_t>(id)];
}

// The views point into the caption's characters and copy nothing, so they last as long as that
// text; for the table's rows that is the whole run. An empty caption gives an empty list.
std::vector<std::string_view> ChoicesOf(const ControlDescription& control) {
    std::vector<std::string_view> choices;
    for (std::string_view rest = control.Caption; !rest.empty();) {
        // The last choice has no line break after it: find then returns npos, and the minimum
        // turns that into the length of the rest.
        const size_t end = std::min(rest.find('\n'), rest.size());
        choices.push_back(rest.substr(0, end));
        // Drops the choice and its line break: "As it is" ends at 8, so 9 characters go. After the
        // last choice end + 1 would exceed the length, and remove_prefix must not take more than
        // there is.
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return choices;
}

// The tab stops among the children of parent, by their tab order, each group box followed by
// its own.
static void AppendTabStops(ControlId parent, std::vector<const ControlDescription*>& out) {
    std::vector<const ControlDescription*> children;
    // Labels have Tab -1 and drop out here. Enabled is not looked at, so ConvertButton is listed
    // although it starts disabled.
    for (const ControlDescription& control : Table)
        if (control.Parent == parent && control.Tab >= 0) children.push_back(&control);
    // Tab numbers count within one parent, so only siblings are compared; two with the same number
    // would keep their table order.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto* a, const auto* b) { return a->Tab < b->Tab; });
    for (const ControlDescription* child : children) {
        // A group box is no stop itself, its number only places its children: TvSystemGroup has 5,
        // so PalButton and NtscButton come after the contents of ColorsGroup (4) and before
        // AbsoluteTimecodeBox (6).
        if (child->Kind == Kind::GroupBox)
            AppendTabStops(child->Id, out);
        else
            out.push_back(child);
    }
}

// Walks down from Window: OpenButton, ConvertButton, the contents of the horizontal, vertical,
// colour and TV groups, the two check boxes, FontButton, SpeedChoice and ShiftEdit. Each radio
// button is listed; narrowing a group to its checked one is the matter of TakesTabStop.
std::vector<const ControlDescription*> TabOrder() {
    std::vector<const ControlDescription*> order;
    AppendTabStops(Id::Window, order);
    return order;
}

}  // namespace quintara::form
