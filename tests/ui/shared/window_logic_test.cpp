// The shared window logic: the form's table holds together, reading the controls gives the
// engine's defaults at the start values and the settings a user chose, failures get one text,
// and the texts and spin rules cover the window's edge cases.
#include "form_description.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <set>
#include <stdexcept>

#include "control_reading.h"
#include "failure_message.h"
#include "in_out_error.h"
#include "layout.h"
#include "script_suggestion.h"
#include "settings_difference.h"
#include "spin_field_rules.h"
#include "window_texts.h"

namespace quintara::form {
namespace {

TEST(FormDescription, TableHoldsTogether) {
    std::set<std::string_view> names;
    std::set<std::pair<ControlId, int>> tabs;
    for (const ControlDescription& control : Controls()) {
        EXPECT_TRUE(names.insert(control.Name).second) << control.Name;
        if (control.Kind == ControlKind::Label)
            EXPECT_EQ(control.Tab, -1) << control.Name;
        else
            EXPECT_TRUE(tabs.insert({control.Parent, control.Tab}).second) << control.Name;
        EXPECT_EQ(control.Caption.find('&'), std::string_view::npos) << control.Name;
    }
}

// Tab visits every control that takes the focus once, a group box's children one after another.
TEST(FormDescription, TabOrderVisitsEveryControlOnceAndGroupsInPlace) {
    std::vector<ControlId> visited;
    for (const ControlDescription* control : TabOrder())
        visited.push_back(control->Id);
    std::set<ControlId> expected;
    for (const ControlDescription& control : Controls())
        if (control.Kind != ControlKind::Label && control.Kind != ControlKind::GroupBox)
            expected.insert(control.Id);
    EXPECT_EQ(std::set<ControlId>(visited.begin(), visited.end()), expected);
    EXPECT_EQ(visited.size(), expected.size());
    std::set<ControlId> finishedParents;
    for (size_t index = 1; index < visited.size(); ++index) {
        const ControlId parent = Control(visited[index]).Parent,
                        before = Control(visited[index - 1]).Parent;
        if (parent != before) {
            EXPECT_TRUE(finishedParents.insert(before).second);  // left once, never entered again
        }
    }
    EXPECT_EQ(visited.front(), ControlId::OpenButton);
}

// A window whose controls hold what the table starts them with, or what a test sets.
class TableControls : public ControlValues {
public:
    std::map<ControlId, int> Values;
    std::map<ControlId, std::string> Texts;

    bool Checked(ControlId id) const override { return Value(id) != 0; }
    std::string Text(ControlId id) const override {
        const auto text = Texts.find(id);
        if (text != Texts.end()) return text->second;
        const ControlDescription& control = Control(id);
        return control.Kind == ControlKind::SpinField ? std::to_string(control.Value)
                                                      : std::string(control.Caption);
    }
    ColorValue Color(ControlId id) const override { return static_cast<ColorValue>(Value(id)); }

private:
    int Value(ControlId id) const {
        const auto value = Values.find(id);
        return value != Values.end() ? value->second : Control(id).Value;
    }
};

TEST(ControlReading, StartValuesAreTheEnginesDefaults) {
    const ConversionSettings settings =
        SettingsFromControls(TableControls(), DefaultFont(), "", "");
    EXPECT_EQ(testing::SettingsDifference(settings, ConversionSettings()), "");
}

TEST(ControlReading, SettingsAreWhatTheControlsHold) {
    TableControls controls;
    controls.Values = {{ControlId::PalButton, 0},      {ControlId::CenterButton, 0},
                       {ControlId::MiddleButton, 1},   {ControlId::BottomButton, 0},
                       {ControlId::SavePaletteBox, 1}, {ControlId::TextColor, 0x00FFFF}};
    controls.Texts = {{ControlId::XOffsetEdit, ""},
                      {ControlId::YOffsetEdit, "-3 px"},
                      {ControlId::Outline1Opacity, "99"},  // read as typed; clamped on leaving
                      {ControlId::TextOpacity, "abc"}};
    const ConversionSettings settings =
        SettingsFromControls(controls, {"Courier", 20, true, false}, "movie.srt", "movie.stl");
    EXPECT_EQ(settings.TvSystem, TelevisionSystem::NTSC);
    EXPECT_EQ(settings.HorzAlign, HorizontalAlignment::Right);  // neither Left nor Center
    EXPECT_EQ(settings.VertAlign, VerticalAlignment::Center);
    EXPECT_EQ(settings.XOffsetText, "");
    EXPECT_EQ(settings.YOffsetText, "-3 px");
    EXPECT_EQ(settings.Contrast, (std::array<int, 4>{99, 0, 0, 0}));
    EXPECT_EQ(settings.PaletteColors[2], 0x00FFFFu);
    EXPECT_TRUE(settings.SavePalette && settings.Bold && !settings.Italic);
    EXPECT_EQ(settings.FontName, "Courier");
    EXPECT_EQ(settings.FontSize, 20);
    EXPECT_EQ(settings.SourcePath, "movie.srt");
    EXPECT_EQ(settings.ScriptPath, "movie.stl");
}

TEST(ScriptSuggestion, TheSourcesNameBesideItUntilAScriptIsConfirmed) {
    const std::pair<const char*, const char*> paths[] = {
        {"/home/me/subs/alpha.srt", "/home/me/subs/alpha.stl"},
        {"/home/me/subs/beta.sub", "/home/me/subs/beta.stl"},
        {"/subs/film.en.srt", "/subs/film.en.stl"},
        {"/subs/noextension", "/subs/noextension.stl"},
        {"/sub.folder/movie", "/sub.folder/movie.stl"},
        {"/subs/.hidden", "/subs/.hidden.stl"},
        {"/subs/movie.stl", "/subs/movie.stl"},
        {"relative.srt", "relative.stl"},
    };
    ScriptSuggestions suggestions;
    for (const auto& [source, script] : paths)
        EXPECT_EQ(suggestions.For(source), script) << source;
    suggestions.Confirm("/home/me/subs/alpha.srt", "/tmp/chosen.stl");
    EXPECT_EQ(suggestions.For("/home/me/subs/alpha.srt"), "/tmp/chosen.stl");
    EXPECT_EQ(suggestions.For("/home/me/subs/beta.sub"), "/home/me/subs/beta.stl");
#ifdef _WIN32
    EXPECT_EQ(suggestions.For("C:\\subs.d\\movie"), "C:\\subs.d\\movie.stl");
#endif
    for (const char* name : {"", " ", "   ", "\t "})
        EXPECT_FALSE(IsScriptName(name)) << name;
    for (const char* name : {"a", " a ", ".stl"})
        EXPECT_TRUE(IsScriptName(name)) << name;
}

TEST(Layout, ArrowKeysMoveAroundThePopupsGridAndWrap) {
    struct Move {
        int From, Columns, Rows, To;
    };
    const Move moves[] = {
        {0, 1, 0, 1},   {3, 1, 0, 0},   {0, -1, 0, 3}, {5, 0, 1, 9},   {17, 0, 1, 1},
        {1, 0, -1, 17}, {19, 1, 0, 16}, {-1, 1, 0, 0}, {-1, 0, -1, 0},
    };
    for (const Move& move : moves)
        EXPECT_EQ(PopupNeighbour(move.From, move.Columns, move.Rows), move.To) << move.From;
    EXPECT_EQ(PopupIndexOf(0xFFFFFF), 4);
    EXPECT_EQ(PopupIndexOf(0x123456), -1);
}

// The pop-up opens below its selector unless the work area ends there; then above, where there
// is room; it is moved left where the work area ends on the right.
TEST(Layout, ThePopupOpensWhereTheScreenHasRoom) {
    struct Case {
        ScreenRect Selector;
        ScreenPoint Corner;
    };
    const ScreenRect work{0, 0, 800, 600};  // the pop-up is 100 x 150
    const Case cases[] = {
        {{100, 100, 152, 126}, {100, 126}},  // room below
        {{100, 440, 152, 466}, {100, 290}},  // none below: above
        {{100, 424, 152, 450}, {100, 450}},  // just room below
        {{100, 150, 152, 460}, {100, 0}},    // none below, just room above
        {{100, 130, 152, 500}, {100, 500}},  // no room either way: below, as it was
        {{750, 100, 802, 126}, {700, 126}},  // past the right edge: moved left
        {{-30, 100, 22, 126}, {-30, 126}},   // past the left edge: left as it is
    };
    for (const Case& test : cases) {
        const ScreenPoint corner = PopupCorner(test.Selector, 100, 150, work);
        EXPECT_EQ(corner, test.Corner) << test.Selector.Left << "," << test.Selector.Top;
    }
}

TEST(FailureMessage, EveryFailureGetsOneText) {
    const auto textOf = [](auto failure) {
        return FailureMessage(std::make_exception_ptr(failure));
    };
    EXPECT_EQ(textOf(InOutError("movie.stl", "Disk full", 28)), "Disk full.");
    EXPECT_EQ(textOf(InOutError("movie.srt", "File not found", 2)), "File not found.");
    EXPECT_EQ(textOf(std::bad_alloc()), "Out of memory.");
    EXPECT_EQ(textOf(std::runtime_error("vector::_M_range_check")), "Unexpected failure.");
    EXPECT_EQ(textOf(42), "Unexpected failure.");
}

TEST(WindowTexts, FontDescriptionAndCaption) {
    EXPECT_EQ(FontDescription("Arial", false, false, 36), "Arial, 36pt");
    EXPECT_EQ(FontDescription("Times New Roman", true, true, 12),
              "Times New Roman Bold Italic, 12pt");
    EXPECT_EQ(FontDescription("Arial", false, true, 20), "Arial Italic, 20pt");
    EXPECT_EQ(WindowCaption(""), "Quintara 1.0");
    ConversionReport report;
    EXPECT_EQ(ConversionNotice(report, "/subs/movie.srt"),
              "No subtitles found in movie.srt: the script holds the header only.");
    report.Subtitles = 1;
    EXPECT_EQ(ConversionNotice(report, "/subs/movie.srt"), "");
    report.Unmappable = 3;
    report.ScriptCodePage = FindCodePage("1250");
    EXPECT_EQ(ConversionNotice(report, "/subs/movie.srt"),
              "3 characters of movie.srt have no place in windows-1250, the code page the "
              "authoring tool reads, and were written as \"?\". The script is kept.");
    EXPECT_EQ(WindowCaption("/home/me/subs/movie.srt"), "Quintara 1.0 - movie.srt");
#ifdef _WIN32
    EXPECT_EQ(WindowCaption("C:\\subs\\movie.srt"), "Quintara 1.0 - movie.srt");
    EXPECT_EQ(FileNamePart("C:movie.srt"), "movie.srt");
#else
    EXPECT_EQ(FileNamePart("odd\\name:1.srt"), "odd\\name:1.srt");
#endif
}

TEST(SpinFieldRules, AnyTextReadsAsANumberOrZero) {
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
    EXPECT_EQ(ClampedSpinValue(99), 15);
    EXPECT_EQ(ClampedSpinValue(-1), 0);
    EXPECT_EQ(ClampedSpinValue(9), 9);
}

}  // namespace
}  // namespace quintara::form
