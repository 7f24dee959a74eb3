// The form description: its table holds together (parents, tab orders, start values as the
// engine's defaults), and its rules give the texts and settings of the window's edge cases.
#include "form_description.h"

#include <gtest/gtest.h>

#include <set>

#include "settings_difference.h"

namespace quintara::form {
namespace {

// Walks the table once in its own order, collecting names and tab positions as it goes, so each
// control is checked against those listed before it.
TEST(FormDescription, TableHoldsTogether) {
    std::set<std::string_view> seen;
    std::set<std::pair<std::string_view, int>> tabs;
    for (const ControlDescription& control : Controls()) {
        EXPECT_TRUE(seen.insert(control.Name).second) << control.Name;
        // A parent has to be listed before its children, so code that builds the controls in table
        // order finds the parent already made. An empty Parent passes.
        EXPECT_TRUE(control.Parent.empty() || seen.count(control.Parent)) << control.Name;
        // Labels take no part in tabbing and carry -1. For the others the pair of parent and
        // number must be unique, so the same number may return under another parent.
        if (control.Kind == ControlKind::Label)
            EXPECT_EQ(control.Tab, -1) << control.Name;
        else
            EXPECT_TRUE(tabs.insert({control.Parent, control.Tab}).second) << control.Name;
        EXPECT_EQ(control.Caption.find('&'), std::string_view::npos) << control.Name;
    }
    EXPECT_EQ(seen.size(), 34u);
    EXPECT_FALSE(Control("Button2").Enabled);
    EXPECT_EQ(Control("GroupBox3").Where.Width, 219);
}

TEST(FormDescription, TabOrderVisitsGroupsInPlace) {
    // The table numbers tabs per parent. TabOrder has to flatten them so that a group's controls
    // appear where the group itself stands.
    std::vector<std::string_view> names;
    for (const ControlDescription* control : TabOrder())
        names.push_back(control->Name);
    const std::vector<std::string_view> expected = {
        "Button1",        "Button2",        "RadioButton1",   "RadioButton2",   "RadioButton3",
        "Edit1",          "RadioButton4",   "RadioButton5",   "RadioButton6",   "Edit2",
        "ColorSelector1", "ColorSelector2", "ColorSelector3", "ColorSelector4", "SpinEdit1",
        "SpinEdit2",      "SpinEdit3",      "SpinEdit4",      "RadioButton7",   "RadioButton8",
        "CheckBox1",      "CheckBox2",      "BitBtn1",
    };
    EXPECT_EQ(names, expected);
}

// Builds the form's values from the table alone and turns them into settings, so a start value
// changed in the table but not in the engine, or the other way round, is reported by field name.
TEST(FormDescription, StartValuesAreTheEnginesDefaults) {
    const ConversionSettings defaults;
    FormValues values;
    for (int index = 0; index < 4; ++index) {
        const std::string number = std::to_string(index + 1);
        values.Colors[index] = static_cast<ColorValue>(Control("ColorSelector" + number).Value);
        values.Spins[index] = Control("SpinEdit" + number).Value;
    }
    // Values not assigned here keep what FormValues starts with, and they are compared with the
    // engine's defaults as well.
    values.Pal = Control("RadioButton7").Value;
    values.Left = Control("RadioButton1").Value;
    values.Center = Control("RadioButton2").Value;
    values.Top = Control("RadioButton4").Value;
    values.Middle = Control("RadioButton5").Value;
    values.XOffset = Control("Edit1").Caption;
    values.YOffset = Control("Edit2").Caption;
    EXPECT_EQ(testing::SettingsDifference(SettingsFromForm(values), defaults), "");
}

TEST(FormDescription, TextsOfTheWindow) {
    EXPECT_EQ(FontDescription("Arial", false, false, 36), "Arial, 36pt");
    EXPECT_EQ(FontDescription("Times New Roman", true, true, 12),
              "Times New Roman Bold Italic, 12pt");
    EXPECT_EQ(FontDescription("Arial", false, true, 20), "Arial Italic, 20pt");
    EXPECT_EQ(WindowCaption(""), "Quintara 1.0");
    EXPECT_EQ(WindowCaption("/home/me/subs/movie.srt"), "Quintara 1.0 - movie.srt");
#ifdef _WIN32
    EXPECT_EQ(WindowCaption("C:\\subs\\movie.srt"), "Quintara 1.0 - movie.srt");
    EXPECT_EQ(FileNamePart("C:movie.srt"), "movie.srt");
#else
    // Outside Windows a backslash and a colon are ordinary characters of a file name, so nothing
    // is cut off.
    EXPECT_EQ(FileNamePart("odd\\name:1.srt"), "odd\\name:1.srt");
#endif
}

TEST(FormDescription, SpinFieldsReadAnyText) {
    // Blanks around a number are skipped, but anything else that is not part of it makes the whole
    // text 0, not just the tail: "15a" gives 0, not 15. A number beyond int also gives 0 instead
    // of the nearest limit. The lowest int is written as a subtraction because 2147483648 itself
    // does not fit in an int.
    const std::pair<const char*, int> cases[] = {
        {"7", 7},
        {" 12 ", 12},
        {"-3", -3},
        {"+4", 4},
        {"99", 99},
        {"", 0},
        {"abc", 0},
        {"1 2", 0},
        {"-", 0},
        {"0x10", 0},
        {"15a", 0},
        {"\t9\n", 9},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", -2147483647 - 1},
        {"99999999999", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(SpinFieldValue(text), value) << text;
    // Reading and limiting are separate steps: SpinFieldValue leaves 99 as it is, and
    // ClampedSpinValue brings it into 0 to 15.
    EXPECT_EQ(ClampedSpinValue(99), 15);
    EXPECT_EQ(ClampedSpinValue(-1), 0);
    EXPECT_EQ(ClampedSpinValue(9), 9);
}

TEST(FormDescription, SettingsFromTheControls) {
    FormValues values;
    values.SourcePath = "movie.srt";
    values.ScriptPath = "movie.stl";
    values.Pal = false;
    values.FontPoints = 20;
    values.Bold = true;
    values.Center = false;  // neither Left nor Center: Right
    values.Middle = true;
    // An empty offset must arrive as an empty text and not turn into "0".
    values.XOffset = "";
    // "99" is read as 99 and then limited to 15, which is what Contrast[0] must hold below.
    values.Spins = {ClampedSpinValue(SpinFieldValue("99")), 0, 15, 0};
    values.SavePalette = true;
    const ConversionSettings settings = SettingsFromForm(values);
    EXPECT_EQ(settings.TvSystem, TelevisionSystem::NTSC);
    EXPECT_EQ(settings.HorzAlign, HorizontalAlignment::Right);
    EXPECT_EQ(settings.VertAlign, VerticalAlignment::Center);
    EXPECT_EQ(settings.XOffsetText, "");
    EXPECT_EQ(settings.Contrast[0], 15);
    EXPECT_TRUE(settings.Bold && settings.SavePalette);
    EXPECT_EQ(settings.FontSize, 20);
    EXPECT_EQ(settings.SourcePath, "movie.srt");
    EXPECT_EQ(settings.ScriptPath, "movie.stl");
}

}  // namespace
}  // namespace quintara::form
