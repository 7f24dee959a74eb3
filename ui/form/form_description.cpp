// The form's controls and rules (see form_description.h).
#include "form_description.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace quintara::form {

using Kind = ControlKind;

// Holds the window's controls as one constant table and, beside it, functions that turn text,
// values and control states into what the window shows or what a conversion takes. The lookup by
// name and the tab order both read the table, so a changed row reaches them without further code.
// Parent names link the rows into a tree, with the empty name as the window itself. The lookup and
// the tab order hand out references and pointers into the table, which stay valid because it is a
// static, built on first use and not altered afterwards.
const std::vector<ControlDescription>& Controls() {
    // name, kind, parent, place, caption or text, value, tab, right-aligned, enabled
    static const std::vector<ControlDescription> controls = {
        {"BitBtn1", Kind::PictureButton, "", {10, 16, 21, 23}, "", 0, 8, false, true},
        {"Label3", Kind::Label, "", {39, 20, 0, 0}, "Font", 0, -1, false, true},
        {"Button1", Kind::PushButton, "", {266, 12, 92, 31}, "Open", 0, 0, false, true},
        {"Button2", Kind::PushButton, "", {391, 12, 93, 31}, "Convert", 0, 1, false, false},
        {"GroupBox4", Kind::GroupBox, "", {10, 49, 247, 61}, "TV System:", 0, 5, false, true},
        {"RadioButton7",
         Kind::RadioButton,
         "GroupBox4",
         {20, 30, 70, 20},
         "PAL",
         1,
         0,
         false,
         true},
        {"RadioButton8",
         Kind::RadioButton,
         "GroupBox4",
         {167, 30, 71, 20},
         "NTSC",
         0,
         1,
         false,
         true},
        {"CheckBox1",
         Kind::CheckBox,
         "",
         {276, 55, 149, 21},
         "Absolute Timecode",
         0,
         6,
         false,
         true},
        {"CheckBox2",
         Kind::CheckBox,
         "",
         {276, 89, 149, 21},
         "Save Color Palette",
         0,
         7,
         false,
         true},
        {"GroupBox1",
         Kind::GroupBox,
         "",
         {10, 118, 247, 90},
         "Horizontal Position:",
         0,
         2,
         false,
         true},
        {"RadioButton1",
         Kind::RadioButton,
         "GroupBox1",
         {20, 30, 50, 20},
         "Left",
         0,
         0,
         false,
         true},
        {"RadioButton2",
         Kind::RadioButton,
         "GroupBox1",
         {89, 30, 70, 20},
         "Center",
         1,
         1,
         false,
         true},
        {"RadioButton3",
         Kind::RadioButton,
         "GroupBox1",
         {167, 30, 61, 20},
         "Right",
         0,
         2,
         false,
         true},
        {"Label1", Kind::Label, "GroupBox1", {10, 59, 0, 0}, "Offset:", 0, -1, false, true},
        {"Edit1", Kind::Edit, "GroupBox1", {59, 54, 51, 24}, "0", 0, 3, false, true},
        {"GroupBox2",
         Kind::GroupBox,
         "",
         {10, 217, 247, 89},
         "Vertical Position:",
         0,
         3,
         false,
         true},
        {"RadioButton4",
         Kind::RadioButton,
         "GroupBox2",
         {20, 30, 50, 20},
         "Top",
         0,
         0,
         false,
         true},
        {"RadioButton5",
         Kind::RadioButton,
         "GroupBox2",
         {89, 30, 70, 20},
         "Center",
         0,
         1,
         false,
         true},
        {"RadioButton6",
         Kind::RadioButton,
         "GroupBox2",
         {167, 30, 71, 20},
         "Bottom",
         1,
         2,
         false,
         true},
        {"Label2", Kind::Label, "GroupBox2", {10, 59, 0, 0}, "Offset:", 0, -1, false, true},
        {"Edit2", Kind::Edit, "GroupBox2", {59, 54, 51, 24}, "2", 0, 3, false, true},
        {"GroupBox3",
         Kind::GroupBox,
         "",
         {266, 118, 219, 188},
         "Colors and Opacity:",
         0,
         4,
         false,
         true},
        {"Label4", Kind::Label, "GroupBox3", {10, 31, 76, 0}, "Outline 1:", 0, -1, true, true},
        {"ColorSelector1",
         Kind::ColorSelector,
         "GroupBox3",
         {98, 26, 52, 26},
         "",
         0x000000,
         0,
         false,
         true},
        {"SpinEdit1", Kind::SpinEdit, "GroupBox3", {158, 26, 51, 26}, "", 15, 4, false, true},
        {"Label5", Kind::Label, "GroupBox3", {10, 70, 76, 0}, "Outline 2:", 0, -1, true, true},
        {"ColorSelector2",
         Kind::ColorSelector,
         "GroupBox3",
         {98, 65, 52, 26},
         "",
         0x202020,
         1,
         false,
         true},
        {"SpinEdit2", Kind::SpinEdit, "GroupBox3", {158, 65, 51, 26}, "", 0, 5, false, true},
        {"Label6", Kind::Label, "GroupBox3", {10, 110, 76, 0}, "Text:", 0, -1, true, true},
        {"ColorSelector3",
         Kind::ColorSelector,
         "GroupBox3",
         {98, 105, 52, 25},
         "",
         0xFFFFFF,
         2,
         false,
         true},
        {"SpinEdit3", Kind::SpinEdit, "GroupBox3", {158, 105, 51, 26}, "", 15, 6, false, true},
        {"Label7", Kind::Label, "GroupBox3", {10, 149, 76, 0}, "Background:", 0, -1, true, true},
        {"ColorSelector4",
         Kind::ColorSelector,
         "GroupBox3",
         {98, 144, 52, 26},
         "",
         0x0000FF,
         3,
         false,
         true},
        {"SpinEdit4", Kind::SpinEdit, "GroupBox3", {158, 144, 51, 26}, "", 0, 7, false, true},
    };
    return controls;
}

// Searches the table row by row for an exact match, case included. An unknown name throws, so a
// misspelt one fails at the call itself and a caller need not test the result.
const ControlDescription& Control(std::string_view name) {
    for (const ControlDescription& control : Controls())
        if (control.Name == name) return control;
    throw std::out_of_range("no control " + std::string(name));
}

// The tab stops among the children of parent, by their tab order, each group box followed by
// its own.
static void AppendTabStops(std::string_view parent, std::vector<const ControlDescription*>& out) {
    // Tab numbers count within one parent only, so each level is gathered and sorted apart:
    // Button1 in the window and RadioButton7 in GroupBox4 both have 0.
    std::vector<const ControlDescription*> children;
    for (const ControlDescription& control : Controls())
        if (control.Parent == parent && control.Tab >= 0) children.push_back(&control);
    // The table is not in tab order: BitBtn1 is its first row but has the window's highest number,
    // 8. A stable sort leaves rows with equal numbers in table order.
    std::stable_sort(children.begin(), children.end(),
                     [](const auto* a, const auto* b) { return a->Tab < b->Tab; });
    for (const ControlDescription* child : children) {
        // A group box is no stop itself; its children take its place. GroupBox1 has number 2, so
        // RadioButton1, RadioButton2, RadioButton3 and Edit1 come straight after Button2, followed
        // by the children of GroupBox2.
        if (child->Kind == Kind::GroupBox)
            AppendTabStops(child->Name, out);
        else
            out.push_back(child);
    }
}

// Walks the tree from the empty parent name. A row whose parent is not a group box reached on the
// way does not appear. Enabled plays no part: Button2 is listed although it starts disabled.
std::vector<const ControlDescription*> TabOrder() {
    std::vector<const ControlDescription*> order;
    AppendTabStops("", order);
    return order;
}

// Blue is in the high byte and red in the low one, so 0x0000FF is red; a value written in the
// usual web order would show with red and blue exchanged. The position in the array is also the
// cell's index in the pop-up.
const std::array<ColorValue, 20>& PopupColors() {
    static const std::array<ColorValue, 20> colors = {
        0x000000, 0x202020, 0x808080, 0xC0C0C0, 0xFFFFFF,  // black to white
        0x000080, 0x0000FF, 0x0080FF, 0x00FFFF, 0x008080,  // maroon, red, orange, yellow, olive
        0x008000, 0x00FF00, 0x808000, 0xFFFF00, 0x800000,  // green, lime, teal, aqua, navy
        0xFF0000, 0x800080, 0xFF00FF, 0x004080, 0xE0E0E0,  // blue, purple, fuchsia, brown, light
    };
    return colors;
}

// The style words come in a fixed order, bold before italic, and a regular face gets none. The
// size is written as given, without a range check.
std::string FontDescription(std::string_view face, bool bold, bool italic, int points) {
    std::string description(face);
    if (bold) description += " Bold";
    if (italic) description += " Italic";
    return description + ", " + std::to_string(points) + "pt";
}

// A path without a separator comes back whole, and one that ends in a separator gives an empty
// text.
std::string FileNamePart(std::string_view path) {
#ifdef _WIN32
    // The colon covers a path relative to a drive: "C:movie.srt" gives "movie.srt".
    const size_t separator = path.find_last_of("\\/:");
#else
    // A backslash is an ordinary character of a file name here, so it must not split the path.
    const size_t separator = path.find_last_of('/');
#endif
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

// Only the file name goes in, so sources of the same name in two folders give the same caption.
std::string WindowCaption(std::string_view sourcePath) {
    if (sourcePath.empty()) return std::string(Caption);
    return std::string(Caption) + " - " + FileNamePart(sourcePath);
}

// Blanks around the number are allowed, as a person types them; anything else, or a number
// beyond an int, is not a number.
int SpinFieldValue(std::string_view text) {
    constexpr std::string_view Blanks = " \t\n\v\f\r";
    const size_t first = text.find_first_not_of(Blanks);
    // An empty or blank text ends here. The test has to come before substr, which throws when its
    // start lies past the end of the text.
    if (first == std::string_view::npos) return 0;
    // Only the outer blanks go. One inside the number stays and fails the digit test below, so "1
    // 2" reads as 0.
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    const bool negative = text[0] == '-';
    // The index of the first digit: 1 after a sign, else 0. Only one sign is skipped, so "+7"
    // reads as 7 and "--7" fails at its second sign.
    const size_t digits = negative || text[0] == '+' ? 1 : 0;
    // A sign alone is not a number. Ten digits are enough for a 32-bit int, and the limit keeps
    // the sum below at 9999999999 or less, which a long long holds. Leading zeros count too, so
    // fifteen written with eleven digits reads as 0.
    if (digits == text.size() || text.size() - digits > 10) return 0;
    long long value = 0;
    for (size_t index = digits; index < text.size(); ++index) {
        if (text[index] < '0' || text[index] > '9') return 0;
        value = value * 10 + (text[index] - '0');
    }
    // The sign is applied before the range test because the negative side reaches one further:
    // with a 32-bit int, -2147483648 is accepted and 2147483648 reads as 0.
    value = negative ? -value : value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(value);
}

// Both limits are allowed values: 15 stays 15, 99 becomes 15 and -3 becomes 0.
int ClampedSpinValue(int value) {
    return std::clamp(value, SpinMinimum, SpinMaximum);
}

// Copies the values across without checking or parsing them: the offsets remain text, and the spin
// values are not clamped here.
ConversionSettings SettingsFromForm(const FormValues& values) {
    ConversionSettings settings;
    settings.SourcePath = values.SourcePath;
    settings.ScriptPath = values.ScriptPath;
    settings.TvSystem = values.Pal ? TelevisionSystem::PAL : TelevisionSystem::NTSC;
    settings.FontName = values.FontFace;
    settings.FontSize = values.FontPoints;
    settings.Bold = values.Bold;
    settings.Italic = values.Italic;
    // the third radio button of a group is never read: it is the remaining case
    settings.HorzAlign = values.Left     ? HorizontalAlignment::Left
                         : values.Center ? HorizontalAlignment::Center
                                         : HorizontalAlignment::Right;
    // As with the horizontal group, the first flag that is set wins. The start values have Top and
    // Middle both false, which gives Bottom.
    settings.VertAlign = values.Top      ? VerticalAlignment::Top
                         : values.Middle ? VerticalAlignment::Center
                                         : VerticalAlignment::Bottom;
    settings.XOffsetText = values.XOffset;
    settings.YOffsetText = values.YOffset;
    // Spins and Colors run in the same order, so one index means one row of the form: index 2
    // starts as 15 and 0xFFFFFF, the values of the row "Text:".
    settings.Contrast = values.Spins;
    settings.AbsoluteTimecode = values.AbsoluteTimecode;
    settings.SavePalette = values.SavePalette;
    settings.PaletteColors = values.Colors;
    return settings;
}

}  // namespace quintara::form
