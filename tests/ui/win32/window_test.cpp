// The Win32 window, driven through its controls' own messages while it stays hidden: the start
// state, the settings Convert hands to the job for the window's edge cases, a confirmed Open,
// the colour pop-up, the tab order, and a failing job shown by the error display.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "Unit1.h"
#include "application.h"
#include "color_selector.h"
#include "convertfile.h"
#include "form_description.h"
#include "settings_difference.h"
#include "test_files.h"

namespace {

// Reads the window text into a zeroed buffer, so a control with no text gives an empty string.
// Text beyond 511 characters is cut, since the last byte holds the terminator.
std::string TextOf(HWND control) {
    char text[512] = {};
    ::GetWindowTextA(control, text, sizeof text);
    return text;
}

bool Checked(HWND button) {
    return ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A notification as the control sends it to the window.
void Notify(const TForm1& form, HWND control, int notification) {
    ::SendMessageA(form.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), notification),
                   reinterpret_cast<LPARAM>(control));
}

// The form is a member, so GoogleTest builds a new window for each test and destroys it
// afterwards; nothing a test types or clicks carries over to the next one.
class Win32Window : public ::testing::Test {
protected:
    // GoogleTest runs this once before it constructs the first fixture object, so the control
    // classes are registered by the time a form is built.
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        ::InitCommonControlsEx(&controls);
    }
    TForm1 form;
};

TEST_F(Win32Window, StartsWithTheFormsValues) {
    EXPECT_EQ(TextOf(form.Handle()), "Quintara 1.0");
    EXPECT_EQ(TextOf(form.Control("Label3")), "Arial, 36pt");
    EXPECT_FALSE(::IsWindowEnabled(form.Control("Button2")));
    EXPECT_TRUE(::IsWindowEnabled(form.Control("Button1")));
    for (const char* name : {"RadioButton7", "RadioButton2", "RadioButton6"})
        EXPECT_TRUE(Checked(form.Control(name))) << name;
    EXPECT_EQ(TextOf(form.Control("Button1")), "Open");
    EXPECT_EQ(TextOf(form.Control("GroupBox3")), "Colors and Opacity:");
    // An empty difference means the untouched window and the engine agree on their defaults. No
    // source has been opened yet, so the script path is the one value set by hand.
    quintara::ConversionSettings defaults;  // the engine's, with the paths Convert gives it
    defaults.ScriptPath = "x.stl";
    EXPECT_EQ(quintara::testing::SettingsDifference(form.SettingsFromControls("x.stl"), defaults),
              "");
    // 495 x 316 at 120 pixels per inch, scaled to the screen's density
    RECT client;
    ::GetClientRect(form.Handle(), &client);
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    // MulDiv rounds to the nearest pixel. At 96 pixels per inch the width is 495 * 96 / 120 = 396,
    // and the height 252.8 becomes 253.
    EXPECT_EQ(client.right, MulDiv(495, dpi, 120));
    EXPECT_EQ(client.bottom, MulDiv(316, dpi, 120));
    // Both style bits are tested at once: the expectation fails if either a maximize box or a
    // sizing border is present.
    EXPECT_FALSE(::GetWindowLongA(form.Handle(), GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME));
}

TEST_F(Win32Window, ConvertTakesTheControlsValues) {
    // 99 typed into SpinEdit1 shows 15 once the focus leaves it
    ::SetWindowTextA(form.Control("SpinEdit1"), "99");
    // Setting the text moves no focus, so the notification that makes the field correct its value
    // is sent by hand.
    Notify(form, form.Control("SpinEdit1"), EN_KILLFOCUS);
    EXPECT_EQ(TextOf(form.Control("SpinEdit1")), "15");
    ::SetWindowTextA(form.Control("SpinEdit3"), "abc");  // not a number: 0
    ::SetWindowTextA(form.Control("Edit1"), "");
    ::SetWindowTextA(form.Control("Edit2"), "-3 px");
    // BM_CLICK acts as a press and release of the mouse, so the buttons change state and notify
    // their parent as they would for a user.
    for (const char* name : {"RadioButton8", "RadioButton1", "RadioButton5", "CheckBox1"})
        ::SendMessageA(form.Control(name), BM_CLICK, 0, 0);
    form.FontPoints = 20;
    form.FontBold = true;
    // The font fields were written directly, without the font dialog, so the label has to be
    // refreshed explicitly.
    form.UpdateFontLabel();
    EXPECT_EQ(TextOf(form.Control("Label3")), "Arial Bold, 20pt");
    const quintara::ConversionSettings settings = form.SettingsFromControls("out.stl");
    // 15 is the corrected 99, the third 0 comes from "abc", and the other two fields were left at
    // their start value.
    EXPECT_EQ(settings.Contrast, (std::array<int, 4>{15, 0, 0, 0}));
    EXPECT_EQ(settings.XOffsetText, "");
    // The offsets are handed over as typed, unit and all; no number is made of them here.
    EXPECT_EQ(settings.YOffsetText, "-3 px");
    EXPECT_EQ(settings.TvSystem, quintara::TelevisionSystem::NTSC);
    EXPECT_EQ(settings.HorzAlign, quintara::HorizontalAlignment::Left);
    EXPECT_EQ(settings.VertAlign, quintara::VerticalAlignment::Center);
    EXPECT_TRUE(settings.AbsoluteTimecode && settings.Bold && !settings.Italic);
    EXPECT_EQ(settings.FontSize, 20);
    EXPECT_EQ(settings.ScriptPath, "out.stl");
    // a radio group is one tab stop: its checked button
    EXPECT_TRUE(::GetWindowLongA(form.Control("RadioButton1"), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(::GetWindowLongA(form.Control("RadioButton2"), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Win32Window, OpenNamesTheSourceInTheCaption) {
    form.OpenSource("C:\\subs\\movie.srt");
    EXPECT_EQ(TextOf(form.Handle()), "Quintara 1.0 - movie.srt");
    EXPECT_TRUE(::IsWindowEnabled(form.Control("Button2")));
    EXPECT_EQ(form.OpenFileName, "C:\\subs\\movie.srt");  // where the open dialog starts next
    EXPECT_EQ(form.SettingsFromControls("x.stl").SourcePath, "C:\\subs\\movie.srt");
}

TEST_F(Win32Window, ColourPopupPicksAColour) {
    const HWND selector = form.Control("ColorSelector3");
    Notify(form, selector, BN_CLICKED);
    const HWND popup = TColorSelector::Popup();
    // An assertion rather than an expectation: without a pop-up the test must stop before Pick is
    // given a null handle.
    ASSERT_NE(popup, nullptr);
    TColorForm::Pick(popup, 8);  // yellow
    EXPECT_EQ(TColorSelector::Popup(), nullptr);
    // Index 2 belongs to ColorSelector3. The value has blue in its high byte, then green, then
    // red, so full green and red make yellow.
    EXPECT_EQ(form.SettingsFromControls("x.stl").PaletteColors[2], 0x00FFFFu);
}

TEST_F(Win32Window, ControlsFollowTheTabOrder) {
    // the window's Z order, which the dialog keys follow, is the form's tab order
    std::vector<std::string> expected, actual;
    for (const auto* control : quintara::form::TabOrder())
        expected.emplace_back(control->Name);
    // GW_CHILD starts at the top of the Z order and GW_HWNDNEXT goes down it. Children outside the
    // tab order, such as captions, match no name and are skipped, while a missing or misplaced
    // control makes the lists differ.
    for (HWND child = ::GetWindow(form.Handle(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        for (const std::string& name : expected)
            if (form.Control(name) == child) actual.push_back(name);
    EXPECT_EQ(actual, expected);
}

TEST_F(Win32Window, MovingToADenserScreenScalesEveryPlace) {
    // 240 pixels per inch is twice the design density of 120, so every distance expected below is
    // a design distance times two. The message carries the new window rectangle in its LPARAM.
    RECT suggested{0, 0, 1200, 800};
    ::SendMessageA(form.Handle(), WM_DPICHANGED, MAKEWPARAM(240, 240),
                   reinterpret_cast<LPARAM>(&suggested));
    // GetWindowRect answers in screen coordinates; mapping both corners as two points makes them
    // relative to the client area, where the design places are measured.
    const auto placeOf = [&](const char* name) {
        RECT place;
        ::GetWindowRect(form.Control(name), &place);
        ::MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    const RECT open = placeOf("Button1"), spin = placeOf("SpinEdit4");
    EXPECT_EQ(open.left, 2 * 266);
    EXPECT_EQ(open.right - open.left, 2 * 92);
    // The sum is doubled as a whole: 118 + 144 = 262 gives 524, and 266 + 158 = 424 gives 848 for
    // the left edge.
    EXPECT_EQ(spin.top, 2 * (118 + 144));
    EXPECT_EQ(spin.left, 2 * (266 + 158));
}

TEST_F(Win32Window, FailureIsShownAndTheWindowLivesOn) {
    std::string title, text;
    UINT style = 0;
    // Records the message instead of opening a modal box, which would wait for a user. The lambda
    // refers to this test's locals, so it is removed again below before they go out of scope.
    TApplication::SetMessageBoxForTests([&](const std::string& t, const std::string& m, UINT s) {
        title = t;
        text = m;
        style = s;
    });
    quintara::testing::TempFolder folder;
    // Nothing creates this file in the folder. Opening merely notes the path, so the failure comes
    // later, from the conversion.
    form.OpenSource(folder / "gone.srt");
    ::SendMessageA(form.Control("CheckBox2"), BM_CLICK, 0, 0);
    // Dispatch turns the exception thrown inside the callable into a message; without it the
    // exception would end the test here.
    TApplication::Dispatch(form.Handle(), [&] {
        quintara::convertfile(form.SettingsFromControls(folder / "out.stl"));
    });
    TApplication::SetMessageBoxForTests(nullptr);
    EXPECT_EQ(title, "Quintara");
    EXPECT_EQ(text, "File not found.");
    EXPECT_EQ(style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_TRUE(::IsWindow(form.Handle()));
    // The box was clicked before the failure, so its state and the input path show that the user's
    // entries outlast the error.
    EXPECT_TRUE(Checked(form.Control("CheckBox2")));
    EXPECT_EQ(form.InputPath, folder / "gone.srt");
}

}  // namespace
