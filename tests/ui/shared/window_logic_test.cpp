// The shared window logic: the form's table holds together, reading the controls gives the
// engine's defaults at the start values and the settings a user chose, failures get one text,
// the texts, layout and spin rules cover the window's edge cases, and the window flow opens,
// converts and tells as a window does (a view that records what it is asked, real files).
#include "form_description.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <new>
#include <set>
#include <stdexcept>

#include "control_reading.h"
#include "failure_message.h"
#include "layout.h"
#include "quintara/failures.h"
#include "quintara/retiming.h"
#include "script_suggestion.h"
#include "settings_difference.h"
#include "spin_field_rules.h"
#include "test_files.h"
#include "window_flow.h"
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
    int Chosen(ControlId id) const override { return Value(id); }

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

// The speed row: each choice is its speed change, the shift is read as the command line reads it
// (blanks around it allowed, empty is none), and a shift that is no time says how one is written.
TEST(ControlReading, TheSpeedRowGivesTheRetiming) {
    const std::vector<std::string_view> choices = ChoicesOf(Control(ControlId::SpeedChoice));
    ASSERT_EQ(choices.size(), 4u);
    EXPECT_EQ(choices[0], "As it is");
    struct Case {
        int chosen;
        std::string shift;
        const char* change;  // "" none
        int64_t milliseconds;
    } const cases[] = {
        {0, "0", "", 0},
        {1, "", "23.976:25", 0},
        {2, " -1.5 ", "24:25", -1500},
        {3, "+1:00:00", "25:23.976", 3600000},
    };
    for (const Case& c : cases) {
        TableControls controls;
        controls.Values = {{ControlId::SpeedChoice, c.chosen}};
        controls.Texts = {{ControlId::ShiftEdit, c.shift}};
        const Retiming retiming = RetimingFromControls(controls);
        Retiming expected = *c.change ? *ReadSpeedChange(c.change) : Retiming();
        expected.ShiftMilliseconds = c.milliseconds;
        EXPECT_EQ(retiming.TimedFor, expected.TimedFor) << c.chosen;
        EXPECT_EQ(retiming.PlayedAt, expected.PlayedAt) << c.chosen;
        EXPECT_EQ(retiming.ShiftMilliseconds, c.milliseconds) << c.shift;
    }
    TableControls wrong;
    wrong.Texts = {{ControlId::ShiftEdit, "ten seconds"}};
    try {
        RetimingFromControls(wrong);
        ADD_FAILURE() << "a shift that is no time was taken";
    } catch (const UsageError& failure) {
        EXPECT_NE(std::string(failure.what()).find("such as -1.5"), std::string::npos);
    }
}

TEST(ScriptSuggestion, TheSourcesNameBesideItUntilAScriptIsConfirmed) {
    const std::pair<const char*, const char*> paths[] = {
        {"/home/me/subs/alpha.srt", "/home/me/subs/alpha.stl"},
        {"/home/me/subs/beta.sub", "/home/me/subs/beta.stl"},
        {"/subs/film.en.srt", "/subs/film.en.stl"},
        {"/subs/noextension", "/subs/noextension.stl"},
        {"/sub.folder/movie", "/sub.folder/movie.stl"},
        {"/subs/.hidden", "/subs/.hidden.stl"},
        {"/subs/movie.stl", "/subs/movie.script.stl"},  // never the source itself
        {"/subs/MOVIE.STL", "/subs/MOVIE.script.stl"},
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

// Labels take their caption's size (a right-aligned one ends where its place ends and grows to the
// left), check boxes are widened to their caption, and group boxes' children count from the
// window when asked; places scale from 120 pixels per inch.
TEST(Layout, ControlsStandWhereTheirPlaceAndCaptionPutThem) {
    struct Case {
        ControlId id;
        int dpi, captionWidth, captionHeight;
        bool inWindow;
        ScreenRect expected;
    };
    const Case cases[] = {
        {ControlId::OpenButton, 120, 10, 10, false, {266, 12, 358, 43}},
        {ControlId::OpenButton, 96, 10, 10, false, {213, 10, 287, 35}},
        {ControlId::XOffsetLabel, 120, 40, 13, false, {10, 59, 50, 72}},
        {ControlId::Outline1Label, 120, 50, 13, false, {10, 31, 86, 44}},  // within its place
        {ControlId::Outline1Label, 120, 90, 13, false, {-4, 31, 86, 44}},  // grown to the left
        {ControlId::AbsoluteTimecodeBox, 120, 100, 13, false, {276, 55, 425, 76}},
        {ControlId::AbsoluteTimecodeBox, 120, 500, 13, false, {276, 55, 776, 76}},
        {ControlId::FontLabel, 120, 30, 13, false, {39, 20, 260, 33}},  // up to Open's gap
    };
    for (const Case& c : cases) {
        ScreenRect place =
            ControlRect(Control(c.id), c.dpi, c.captionWidth, c.captionHeight, c.inWindow);
        EXPECT_EQ(std::tie(place.Left, place.Top, place.Right, place.Bottom),
                  std::tie(c.expected.Left, c.expected.Top, c.expected.Right, c.expected.Bottom))
            << Control(c.id).Name << " at " << c.dpi;
    }
    const ControlDescription& label = Control(ControlId::XOffsetLabel);
    const ControlDescription& group = Control(label.Parent);
    const ScreenRect inWindow = ControlRect(label, 120, 40, 13, true);
    EXPECT_EQ(inWindow.Left, group.Where.Left + 10);
    EXPECT_EQ(inWindow.Top, group.Where.Top + 59);
}

TEST(FailureMessage, EveryFailureGetsOneText) {
    const auto textOf = [](auto failure) {
        return FailureMessage(std::make_exception_ptr(failure));
    };
    EXPECT_EQ(textOf(InOutError("movie.stl", "Disk full", 28)), "Disk full.");
    EXPECT_EQ(textOf(InOutError("movie.srt", "File not found", 2, "choose it again")),
              "File not found: choose it again.");
    EXPECT_EQ(textOf(std::bad_alloc()), "Out of memory.");
    EXPECT_EQ(textOf(std::runtime_error("vector::_M_range_check")), "Unexpected failure.");
    EXPECT_EQ(textOf(42), "Unexpected failure.");
}

// What the information box says after a conversion, for each thing that wants a word, all in one
// box, with the advice that fits the system the window runs on.
TEST(WindowTexts, TheNoticeAfterAConversion) {
    const std::string onWindows =
        ". The script is kept. To write another code page, set this machine's code page for "
        "non-Unicode programs to one that holds them, or use quintara-convert --encoding.";
    const std::string elsewhere =
        ". The script is kept. To write another code page, start Quintara in a locale whose "
        "language's code page holds them (LANG=ru_RU.UTF-8 quintara, for one), or use "
        "quintara-convert --encoding.";
    const std::string threeMarks =
        "In the script of movie.srt, 3 characters have no place in windows-1250 and were "
        "written as \"?\"";
    const std::string questionMarks =
        threeMarks +
        ": windows-1250 is this machine's code page for non-Unicode programs, the one "
        "DVDMaestro reads the script in" +
        onWindows;
    const std::string questionMarksElsewhere =
        threeMarks +
        ": windows-1250 is the code page of this system's language (its locale), the one "
        "DVDMaestro is taken to read the script in" +
        elsewhere;
    const std::string questionMarksOfChosen =
        threeMarks + ": windows-1250 holds its letters" + onWindows;
    const std::string nowhere =
        "In the script of movie.srt, 3 characters are in no Windows code page and were written "
        "as \"?\". The script is kept. No Windows code page holds them, so no setting brings "
        "them to the disc: change them in the source where they matter.";
    const std::string someNowhere =
        threeMarks + " (2 of them are in no Windows code page)" +
        ": windows-1250 is this machine's code page for non-Unicode programs, the one "
        "DVDMaestro reads the script in" +
        onWindows;
    const std::string chosen =
        "The script of movie.srt is written in windows-1250 (Central European), which holds its "
        "letters: open it where the code page for non-Unicode programs is Central European.";
    const std::string damage = "the XML breaks off at line 9 (Unexpected end)";
    const std::string damaged = "In movie.srt, " + damage + ".";
    const std::string endsBeforeStart =
        "In the script of movie.srt, subtitles that end before they start: 1 (script line 19): "
        "each is written as the source has it and shows nothing; correct its times in the "
        "source.";
    struct Case {
        size_t subtitles, withoutText, unmappable, nowhere;
        bool chosen;
        std::string damage;
        size_t endsBeforeStart;
        System system;
        std::string notice;
    };
    const System windows = System::Windows;
    const Case cases[] = {
        {0, 0, 0, 0, false, "", 0, windows,
         "No subtitles found in movie.srt: the script holds the header only."},
        {0, 2, 0, 0, false, "", 0, windows,
         "No subtitles found in movie.srt: its 2 entries hold no text."},
        {1, 1, 0, 0, false, "", 0, windows, ""},
        {1, 0, 3, 0, false, "", 0, windows, questionMarks},
        {1, 0, 3, 0, false, "", 0, System::Other, questionMarksElsewhere},
        {1, 0, 3, 3, false, "", 0, windows, nowhere},
        {1, 0, 3, 2, false, "", 0, windows, someNowhere},
        {1, 0, 0, 0, true, "", 0, windows, chosen},
        {1, 0, 3, 0, true, "", 0, windows, chosen + "\n\n" + questionMarksOfChosen},
        {0, 0, 0, 0, false, damage, 0, windows,
         "No subtitles found in movie.srt: the script holds the header only.\n\n" + damaged},
        {1, 0, 0, 0, true, damage, 0, windows, damaged + "\n\n" + chosen},
        {1, 0, 0, 0, false, "", 1, windows, endsBeforeStart},
        {1, 0, 3, 3, true, damage, 1, windows,
         damaged + "\n\n" + chosen + "\n\n" + nowhere + "\n\n" + endsBeforeStart},
    };
    for (const Case& c : cases) {
        ConversionReport report;
        report.SourceDamage = c.damage;
        report.Subtitles = c.subtitles;
        report.WithoutText = c.withoutText;
        report.Unmappable = c.unmappable;
        report.UnmappableEverywhere = c.nowhere;
        report.CodePageChosenForLetters = c.chosen;
        report.ScriptCodePage = FindCodePage("1250");
        report.EndsBeforeStart = c.endsBeforeStart;
        if (c.endsBeforeStart) report.EndsBeforeStartLines = {19};
        EXPECT_EQ(ConversionNotice(report, "/subs/movie.srt", c.system), c.notice) << c.notice;
    }
}

TEST(WindowTexts, FontDescriptionAndCaption) {
    EXPECT_EQ(FontDescription("Arial", false, false, 36), "Arial, 36pt");
    EXPECT_EQ(FontDescription("Times New Roman", true, true, 12),
              "Times New Roman Bold Italic, 12pt");
    EXPECT_EQ(FontDescription("Arial", false, true, 20), "Arial Italic, 20pt");
    const std::string caption(Caption);
    EXPECT_EQ(WindowCaption(""), caption);
    EXPECT_EQ(WindowCaption("/home/me/subs/movie.srt"), caption + " - movie.srt");
#ifdef _WIN32
    EXPECT_EQ(WindowCaption("C:\\subs\\movie.srt"), caption + " - movie.srt");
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

// A window that answers its dialogs from lists a test fills and notes what it was asked to show.
class RecordingView : public WindowView {
public:
    TableControls Table;
    std::deque<std::optional<std::string>> Sources, Scripts;  // the dialogs' answers, in turn
    std::deque<std::optional<ChosenFont>> Fonts;
    std::deque<bool> Answers;        // to the yes-or-no questions, in turn (none left: No)
    std::vector<std::string> Asked;  // where each dialog started, the font it was given, questions
    std::string Caption, FontLabel, Notice, Status, Failure;
    bool ConvertEnabled = false;

    const ControlValues& Controls() const override { return Table; }
    std::optional<std::string> AskSource(const std::string& start) override {
        Asked.push_back("open " + start);
        return Next(Sources);
    }
    std::optional<std::string> AskScript(const std::string& suggestion) override {
        Asked.push_back("save " + suggestion);
        return Next(Scripts);
    }
    std::optional<ChosenFont> AskFont(const ChosenFont& current) override {
        Asked.push_back("font " + current.Face);
        return Next(Fonts);
    }
    bool AskYesNo(const std::string& question) override {
        Asked.push_back("question " + question);
        const bool yes = !Answers.empty() && Answers.front();
        if (!Answers.empty()) Answers.pop_front();
        return yes;
    }
    void ShowCaption(const std::string& caption) override { Caption = caption; }
    void ShowFontDescription(const std::string& description) override { FontLabel = description; }
    void EnableConvert() override { ConvertEnabled = true; }
    void ShowNotice(const std::string& text) override { Notice = text; }
    void ShowStatus(const std::string& text) override { Status = text; }
    void ShowFailure(const std::string& text) override { Failure = text; }

private:
    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& answers) {
        if (answers.empty()) return std::nullopt;
        const std::optional<T> answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

TEST(WindowFlow, OpenNamesTheSourceAndConvertWritesTheSuggestedScript) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "movie.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
    RecordingView view;
    WindowFlow flow(view);
    flow.Start();
    EXPECT_EQ(view.FontLabel, "Arial, 36pt");
    view.Sources = {std::nullopt};  // cancelled: nothing changes
    flow.OpenClicked();
    EXPECT_FALSE(view.ConvertEnabled);
    EXPECT_EQ(flow.SourcePath(), "");
    view.Sources = {folder / "movie.srt"};
    flow.OpenClicked();
    EXPECT_EQ(view.Caption, std::string(Caption) + " - movie.srt");
    EXPECT_TRUE(view.ConvertEnabled);
    view.Scripts = {std::nullopt, folder / "chosen.stl"};
    flow.ConvertClicked();  // cancelled: no script
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.stl"));
    flow.ConvertClicked();
    EXPECT_NE(testing::ReadBytes(folder / "chosen.stl").find("00:00:01:00,00:00:02:00,A"),
              std::string::npos);
    flow.OpenClicked();  // the open dialog starts on the source; the save dialog on its script
    flow.ConvertClicked();
    const std::vector<std::string> asked = {
        "open ",
        "open ",
        "save " + (folder / "movie.stl"),
        "save " + (folder / "movie.stl"),
        "open " + (folder / "movie.srt"),
        "save " + (folder / "chosen.stl"),
    };
    EXPECT_EQ(view.Asked, asked);
    EXPECT_EQ(view.Notice, "");
    EXPECT_EQ(view.Failure, "");
    // every conversion is said at the window's foot, and a new source clears it
    EXPECT_EQ(view.Status, "chosen.stl written: 1 subtitle");
    flow.SourceDropped(folder / "movie.srt");
    EXPECT_EQ(view.Status, "");
}

TEST(WindowFlow, FailuresAndNoticesAreShownAndTheFlowGoesOn) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "empty.srt", "");
    RecordingView view;
    WindowFlow flow(view);
    flow.SourceDropped(folder / "gone.srt");
    flow.ConvertTo(folder / "out.stl");
    EXPECT_EQ(view.Failure, "File not found: there is no gone.srt in " + folder.Path().string() +
                                " (moved, renamed or deleted?): choose it again where it is now.");
    EXPECT_FALSE(std::filesystem::exists(folder / "out.stl"));
    EXPECT_EQ(view.Status, "");  // a failure is said in its box only
    flow.SourceDropped(folder / "empty.srt");
    flow.ConvertTo(folder / "out.stl");
    EXPECT_EQ(view.Notice, "No subtitles found in empty.srt: the script holds the header only.");
    // what the command line warns of, the window says too: an entry that ends before it starts
    testing::WriteBytes(
        folder / "slip.ass",
        "[Events]\nFormat: Start, End, Text\nDialogue: 0:00:05.00,0:00:03.00,Slip\n");
    flow.SourceDropped(folder / "slip.ass");
    flow.ConvertTo(folder / "slip.stl");
    EXPECT_EQ(view.Notice,
              "In the script of slip.ass, subtitles that end before they start: 1 (script line "
              "15): each is written as the source has it and shows nothing; correct its times in "
              "the source.");
    flow.Guarded([] { throw std::logic_error("internal"); });
    EXPECT_EQ(view.Failure, "Unexpected failure.");
    flow.Guarded([] { throw std::bad_alloc(); });
    EXPECT_EQ(view.Failure, "Out of memory.");
}

// A file that is no script is replaced only with a yes; a No brings the dialog back with the name
// typed. A script, a new name or an empty file are written without a question.
TEST(WindowFlow, ConvertAsksBeforeReplacingAFileThatIsNoScript) {
    testing::TempFolder folder;
    const std::string source = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n";
    const std::string other = "1\r\n00:00:05,000 --> 00:00:06,000\r\nOther\r\n";
    testing::WriteBytes(folder / "movie.srt", source);
    testing::WriteBytes(folder / "other.srt", other);
    testing::WriteBytes(folder / "model.stl", "solid cube\nfacet normal 0 0 1\n");
    testing::WriteBytes(folder / "empty.txt", "");
    RecordingView view;
    WindowFlow flow(view);
    flow.SourceDropped(folder / "movie.srt");
    view.Scripts = {folder / "other.srt", folder / "model.stl", std::nullopt};
    flow.ConvertClicked();  // No, No, then cancelled
    const std::vector<std::string> asked = {
        "save " + (folder / "movie.stl"),
        "question other.srt already exists and is not a subtitle script. Replace it?",
        "save " + (folder / "other.srt"),
        "question model.stl already exists and is not a subtitle script. Replace it?",
        "save " + (folder / "model.stl"),
    };
    EXPECT_EQ(view.Asked, asked);
    EXPECT_EQ(testing::ReadBytes(folder / "other.srt"), other);
    EXPECT_EQ(testing::ReadBytes(folder / "model.stl").substr(0, 5), "solid");
    for (const char* name : {"movie.stl", "movie.stl", "empty.txt"}) {  // new, script, empty
        view.Asked.clear();
        view.Scripts = {folder / name};
        flow.ConvertClicked();
        EXPECT_EQ(view.Asked.size(), 1u) << name;
        EXPECT_NE(testing::ReadBytes(folder / name).find("00:00:01:00,00:00:02:00,A"),
                  std::string::npos);
    }
    view.Scripts = {folder / "other.srt"};
    view.Answers = {true};
    flow.ConvertClicked();
    EXPECT_NE(testing::ReadBytes(folder / "other.srt").find("00:00:01:00,00:00:02:00,A"),
              std::string::npos);
}

// Only a script that was written becomes the next suggestion: a failed one is not offered again.
TEST(WindowFlow, AFailedScriptIsNotSuggestedAgain) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "movie.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
    RecordingView view;
    WindowFlow flow(view);
    flow.SourceDropped(folder / "movie.srt");
    view.Scripts = {folder / "none/x.stl", std::nullopt};
    flow.ConvertClicked();
    EXPECT_EQ(view.Failure.substr(0, 34),
              "Invalid filename: the folder " + folder.Path().string().substr(0, 5));
    flow.ConvertClicked();
    EXPECT_EQ(view.Asked.back(), "save " + (folder / "movie.stl"));
}

// The source itself as the script is refused at once, before any file is touched, and the dialog
// comes back with the name typed.
TEST(WindowFlow, TheSourceIsNeverItsOwnScript) {
    testing::TempFolder folder;
    const std::string source = "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n";
    testing::WriteBytes(folder / "movie.srt", source);
    RecordingView view;
    WindowFlow flow(view);
    flow.SourceDropped(folder / "movie.srt");
    view.Answers = {true, true};  // a yes would be given to any question
    view.Scripts = {folder / "movie.srt", folder / "./movie.srt", std::nullopt};
    flow.ConvertClicked();
    const std::vector<std::string> asked = {"save " + (folder / "movie.stl"),
                                            "save " + (folder / "movie.srt"),
                                            "save " + (folder / "./movie.srt")};
    EXPECT_EQ(view.Asked, asked);
    EXPECT_EQ(view.Failure,
              "movie.srt is the subtitle source being converted: choose another name.");
    EXPECT_EQ(testing::ReadBytes(folder / "movie.srt"), source);
}

// An existing script is replaced without a question only where this window wrote it for this same
// source and it still holds what was written: converting movie.sub after movie.srt asks before
// replacing movie.stl, and so does going back to movie.srt, or a script changed since; a No
// brings the dialog back. A palette beside it that is no palette is asked about too.
TEST(WindowFlow, AnotherSourcesScriptIsReplacedOnlyWithAYes) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "movie.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nSrt\r\n");
    testing::WriteBytes(folder / "movie.sub", "{25}{50}Sub\r\n");
    RecordingView view;
    WindowFlow flow(view);
    flow.SourceDropped(folder / "movie.srt");
    view.Scripts = {folder / "movie.stl", folder / "movie.stl"};
    flow.ConvertClicked();  // new: no question
    flow.ConvertClicked();  // this window's script for this source: no question
    EXPECT_EQ(view.Asked.size(), 2u);
    flow.SourceDropped(folder / "movie.sub");
    view.Asked.clear();
    view.Scripts = {folder / "movie.stl", std::nullopt};
    flow.ConvertClicked();  // No, then cancelled
    const std::vector<std::string> asked = {"save " + (folder / "movie.stl"),
                                            "question movie.stl already exists. Replace it?",
                                            "save " + (folder / "movie.stl")};
    EXPECT_EQ(view.Asked, asked);
    EXPECT_NE(testing::ReadBytes(folder / "movie.stl").find(",Srt"), std::string::npos);
    view.Scripts = {folder / "movie.stl"};
    view.Answers = {true};
    flow.ConvertClicked();
    EXPECT_NE(testing::ReadBytes(folder / "movie.stl").find(",Sub"), std::string::npos);
    // back to movie.srt: movie.stl now holds movie.sub's script, and is asked about
    flow.SourceDropped(folder / "movie.srt");
    view.Asked.clear();
    view.Scripts = {folder / "movie.stl", std::nullopt};
    flow.ConvertClicked();
    EXPECT_EQ(view.Asked, asked);
    EXPECT_NE(testing::ReadBytes(folder / "movie.stl").find(",Sub"), std::string::npos);
    // movie.sub's script, changed by hand since it was written, is asked about too
    flow.SourceDropped(folder / "movie.sub");
    testing::WriteBytes(folder / "movie.stl", "//TVSYSTEM = PAL\r\n$FONTNAME = Mine\r\n");
    view.Asked.clear();
    view.Scripts = {folder / "movie.stl", std::nullopt};
    flow.ConvertClicked();
    EXPECT_EQ(view.Asked, asked);
    EXPECT_EQ(testing::ReadBytes(folder / "movie.stl"), "//TVSYSTEM = PAL\r\n$FONTNAME = Mine\r\n");

    // the palette beside the script
    testing::WriteBytes(folder / "notes.spf", "my notes");
    view.Table.Values[ControlId::SavePaletteBox] = 1;
    view.Asked.clear();
    view.Scripts = {folder / "notes.stl", std::nullopt};
    flow.ConvertClicked();
    EXPECT_EQ(view.Asked[1], "question notes.spf already exists and is not a palette. Replace it?");
    EXPECT_EQ(testing::ReadBytes(folder / "notes.spf"), "my notes");
    EXPECT_FALSE(std::filesystem::exists(folder / "notes.stl"));
}

TEST(WindowFlow, TheFontDialogStartsOnTheFontAndAConfirmedFontIsUsed) {
    testing::TempFolder folder;
    testing::WriteBytes(folder / "movie.sub", "{1}{2}A\r\n");
    RecordingView view;
    WindowFlow flow(view);
    view.Fonts = {std::nullopt, ChosenFont{"Courier", 20, true, false}};
    flow.FontClicked();
    EXPECT_EQ(flow.Font().Face, "Arial");
    flow.FontClicked();
    EXPECT_EQ(view.FontLabel, "Courier Bold, 20pt");
    flow.FontClicked();
    EXPECT_EQ(view.Asked, (std::vector<std::string>{"font Arial", "font Arial", "font Courier"}));
    flow.SourceDropped(folder / "movie.sub");
    flow.ConvertTo(folder / "movie.stl");
    EXPECT_NE(
        testing::ReadBytes(folder / "movie.stl").find("$FONTNAME = Courier\r\n$FONTSIZE = 20"),
        std::string::npos);
}

}  // namespace
}  // namespace quintara::form
