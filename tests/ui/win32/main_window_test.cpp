// The Win32 window, driven through its controls' own messages while it stays hidden: the start
// state, the settings Convert hands to the job for the window's edge cases, a confirmed Open,
// the colour pop-up, the tab order, and a failing job shown by the error display.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>
#include <dlgs.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "form_description.h"
#include "quintara/code_pages.h"
#include "quintara/convert_file.h"
#include "quintara/wide_text_win32.h"
#include "settings_difference.h"
#include "test_files.h"
#include "win32/application.h"
#include "win32/color_selector.h"
#include "win32/dialogs.h"
#include "win32/main_window.h"

namespace {

using Id = quintara::form::ControlId;

// A control's text, in UTF-8.
std::string TextOf(HWND control) {
    wchar_t text[512] = {};
    ::GetWindowTextW(control, text, 512);
    return quintara::Utf8FromWide(text);
}

// A notice without its paragraph on the face's letters, which depend on the fonts installed.
std::string WithoutFontLetters(const std::string& notice) {
    std::string kept;
    for (size_t at = 0; at < notice.size();) {
        const size_t end = std::min(notice.find("\n\n", at), notice.size());
        const std::string paragraph = notice.substr(at, end - at);
        if (paragraph.find(" has no letter for ") == std::string::npos)
            kept += (kept.empty() ? "" : "\n\n") + paragraph;
        at = end + 2;
    }
    return kept;
}

bool Checked(HWND button) {
    return ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// A notification as the control sends it to the window.
void Notify(const MainWindow& form, HWND control, int notification) {
    ::SendMessageW(form.Handle(), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(control), notification),
                   reinterpret_cast<LPARAM>(control));
}

class Win32Window : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        INITCOMMONCONTROLSEX controls{sizeof controls,
                                      ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
        ::InitCommonControlsEx(&controls);
    }
    MainWindow form;
};

TEST_F(Win32Window, StartsWithTheFormsValues) {
    EXPECT_EQ(TextOf(form.Handle()), std::string(quintara::form::Caption));
    EXPECT_EQ(TextOf(form.Control(Id::FontLabel)), "Arial, 36pt");
    EXPECT_FALSE(::IsWindowEnabled(form.Control(Id::ConvertButton)));
    EXPECT_TRUE(::IsWindowEnabled(form.Control(Id::OpenButton)));
    for (Id id : {Id::PalButton, Id::CenterButton, Id::BottomButton})
        EXPECT_TRUE(Checked(form.Control(id))) << quintara::form::Control(id).Name;
    EXPECT_EQ(TextOf(form.Control(Id::OpenButton)), "Open");
    EXPECT_EQ(TextOf(form.Control(Id::ColorsGroup)), "Colors and Opacity:");
    quintara::ConversionSettings defaults;  // the engine's, with the paths Convert gives it
    defaults.ScriptPath = "x.stl";
    EXPECT_EQ(quintara::testing::SettingsDifference(form.SettingsFromControls("x.stl"), defaults),
              "");
    // 495 x 376 at 120 pixels per inch, scaled to the screen's density
    RECT client;
    ::GetClientRect(form.Handle(), &client);
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(client.right, MulDiv(495, dpi, 120));
    EXPECT_EQ(client.bottom, MulDiv(376, dpi, 120));
    EXPECT_FALSE(::GetWindowLongW(form.Handle(), GWL_STYLE) & (WS_MAXIMIZEBOX | WS_THICKFRAME));
}

bool DrawnAsDefault(HWND button) {
    return (::GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

// One default button at a time: the push button with the focus, as Enter presses it; none with
// the focus elsewhere, also when the focus comes back after a message box.
TEST_F(Win32Window, OnlyTheFocusedButtonIsDrawnAsTheDefault) {
    quintara::testing::TempFolder folder;
    quintara::testing::WriteBytes(folder / "movie.sub", "{1}{2}A\r\n");
    form.Flow().SourceDropped(folder / "movie.sub");
    form.Show();
    const HWND open = form.Control(Id::OpenButton), convert = form.Control(Id::ConvertButton);
    const std::pair<HWND, std::pair<bool, bool>> steps[] = {
        {open, {true, false}},
        {convert, {false, true}},
        {form.Control(Id::XOffsetEdit), {false, false}},
        {open, {true, false}},
    };
    for (const auto& [focus, drawn] : steps) {
        ::SetFocus(focus);
        EXPECT_EQ(DrawnAsDefault(open), drawn.first);
        EXPECT_EQ(DrawnAsDefault(convert), drawn.second);
    }
    ::SendMessageW(form.Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    ::SetFocus(nullptr);
    ::SendMessageW(form.Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(::GetFocus(), open);
    EXPECT_TRUE(DrawnAsDefault(open));
    EXPECT_FALSE(DrawnAsDefault(convert));
}

// The font label's tooltip holds its whole description, which the label may shorten.
TEST_F(Win32Window, TheFontLabelsTooltipHoldsTheWholeDescription) {
    form.Flow().UseFont({"Liberation Sans Narrow", 72, true, true});
    HWND tip = nullptr;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM found) {
            wchar_t name[64] = {};
            ::GetClassNameW(window, name, 64);
            if (std::wstring(name) != TOOLTIPS_CLASSW) return TRUE;
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);
    wchar_t text[256] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = form.Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(form.Control(Id::FontLabel));
    tool.lpszText = text;
    ::SendMessageW(tip, TTM_GETTEXTW, 256, reinterpret_cast<LPARAM>(&tool));
    EXPECT_EQ(std::wstring(text), L"Liberation Sans Narrow Bold Italic, 72pt");
}

TEST_F(Win32Window, ConvertTakesTheControlsValues) {
    // 99 typed into the first opacity field shows 15 once the focus leaves it
    ::SetWindowTextW(form.Control(Id::Outline1Opacity), L"99");
    Notify(form, form.Control(Id::Outline1Opacity), EN_KILLFOCUS);
    EXPECT_EQ(TextOf(form.Control(Id::Outline1Opacity)), "15");
    ::SetWindowTextW(form.Control(Id::TextOpacity), L"abc");  // not a number: 0
    ::SetWindowTextW(form.Control(Id::XOffsetEdit), L"");
    ::SetWindowTextW(form.Control(Id::YOffsetEdit), L"-3 px");
    for (Id id : {Id::NtscButton, Id::LeftButton, Id::MiddleButton, Id::AbsoluteTimecodeBox})
        ::SendMessageW(form.Control(id), BM_CLICK, 0, 0);
    form.Flow().UseFont({"Arial", 20, true, false});
    EXPECT_EQ(TextOf(form.Control(Id::FontLabel)), "Arial Bold, 20pt");
    const quintara::ConversionSettings settings = form.SettingsFromControls("out.stl");
    EXPECT_EQ(settings.Contrast, (std::array<int, 4>{15, 0, 0, 0}));
    EXPECT_EQ(settings.XOffsetText, "");
    EXPECT_EQ(settings.YOffsetText, "-3 px");
    EXPECT_EQ(settings.TvSystem, quintara::TelevisionSystem::NTSC);
    EXPECT_EQ(settings.HorzAlign, quintara::HorizontalAlignment::Left);
    EXPECT_EQ(settings.VertAlign, quintara::VerticalAlignment::Center);
    EXPECT_TRUE(settings.AbsoluteTimecode && settings.Bold && !settings.Italic);
    EXPECT_EQ(settings.FontSize, 20);
    EXPECT_EQ(settings.ScriptPath, "out.stl");
    // a radio group is one tab stop: its checked button
    EXPECT_TRUE(::GetWindowLongW(form.Control(Id::LeftButton), GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(::GetWindowLongW(form.Control(Id::CenterButton), GWL_STYLE) & WS_TABSTOP);
}

TEST_F(Win32Window, OpenNamesTheSourceInTheCaption) {
    form.Flow().SourceDropped("C:\\subs\\movie.srt");
    EXPECT_EQ(TextOf(form.Handle()), std::string(quintara::form::Caption) + " - movie.srt");
    EXPECT_TRUE(::IsWindowEnabled(form.Control(Id::ConvertButton)));
    EXPECT_EQ(form.Flow().OpenDialogStart(),
              "C:\\subs\\movie.srt");  // where the open dialog starts next
    EXPECT_EQ(form.SettingsFromControls("x.stl").SourcePath, "C:\\subs\\movie.srt");
}

// Files dropped on the window as the shell drops them: a DROPFILES block with the names in
// UTF-16, each ended by a NUL, and one more NUL at the end.
void DropFiles(const MainWindow& form, const std::vector<std::filesystem::path>& files) {
    std::wstring names;
    for (const auto& file : files)
        names.append(file.wstring()).append(1, L'\0');
    names.append(1, L'\0');
    const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    const HGLOBAL memory = ::GlobalAlloc(GHND, bytes);
    auto* drop = static_cast<DROPFILES*>(::GlobalLock(memory));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::copy(names.begin(), names.end(), reinterpret_cast<wchar_t*>(drop + 1));
    ::GlobalUnlock(memory);
    ::SendMessageW(form.Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(memory), 0);
}

// One dropped file is opened as a confirmed Open; several files or a folder change nothing.
TEST_F(Win32Window, DroppingOneFileOpensIt) {
    quintara::testing::TempFolder folder;
    quintara::testing::WriteBytes(folder / "movie.srt", "{1}{2}A\r\n");
    quintara::testing::WriteBytes(folder / "other.srt", "{1}{2}B\r\n");
    EXPECT_TRUE(::GetWindowLongW(form.Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    DropFiles(form, {folder.Path() / "movie.srt", folder.Path() / "other.srt"});
    DropFiles(form, {folder.Path()});
    EXPECT_EQ(TextOf(form.Handle()), std::string(quintara::form::Caption));
    EXPECT_FALSE(::IsWindowEnabled(form.Control(Id::ConvertButton)));
    DropFiles(form, {folder.Path() / "movie.srt"});
    EXPECT_EQ(TextOf(form.Handle()), std::string(quintara::form::Caption) + " - movie.srt");
    EXPECT_EQ(form.Flow().SourcePath(), folder / "movie.srt");
    EXPECT_EQ(form.Flow().OpenDialogStart(),
              folder / "movie.srt");  // where the open dialog starts next
    EXPECT_TRUE(::IsWindowEnabled(form.Control(Id::ConvertButton)));
}

TEST_F(Win32Window, ColourPopupPicksAColour) {
    const HWND selector = form.Control(Id::TextColor);
    Notify(form, selector, BN_CLICKED);
    const HWND popup = ColorSelector::Popup();
    ASSERT_NE(popup, nullptr);
    ColorPopup::Pick(popup, 8);  // yellow
    EXPECT_EQ(ColorSelector::Popup(), nullptr);
    EXPECT_EQ(form.SettingsFromControls("x.stl").PaletteColors[2], 0x00FFFFu);
}

// The pop-up by keyboard, through the window's dialog keyboard: the selector keeps the focus and
// the window the activation, and the selector hands the pop-up every key. It starts on the
// current colour (white, 4), the arrows move and wrap, Enter picks; Tab goes to "Other..." and
// back, and Escape closes without a change.
TEST_F(Win32Window, ColourPopupWorksByKeyboard) {
    form.Show();
    const HWND selector = form.Control(Id::TextColor);
    ::SetFocus(selector);
    const auto key = [&](WPARAM code) {
        MSG message{selector, WM_KEYDOWN, code, 0, 0, {}};
        if (!Application::HandleDialogKey(form.Handle(), message)) ::DispatchMessageW(&message);
    };
    key(VK_RETURN);  // opens it, as a click does
    ASSERT_NE(ColorSelector::Popup(), nullptr);
    EXPECT_EQ(::GetActiveWindow(), form.Handle());
    EXPECT_EQ(::GetFocus(), selector);
    EXPECT_EQ(ColorPopup::FocusedItem(), 4);
    key(VK_DOWN);  // 8, yellow
    key(VK_LEFT);  // wraps to 11
    EXPECT_EQ(ColorPopup::FocusedItem(), 11);
    key(VK_RIGHT);  // 8
    key(VK_RETURN);
    EXPECT_EQ(ColorSelector::Popup(), nullptr);
    EXPECT_EQ(ColorSelector::Color(selector), 0x00FFFFu);
    EXPECT_EQ(::GetFocus(), selector);

    key(VK_SPACE);
    ::SendMessageW(selector, WM_KEYUP, VK_SPACE, 0);  // a button opens on Space coming up
    ASSERT_NE(ColorSelector::Popup(), nullptr);
    key(VK_DOWN);  // 12
    key(VK_TAB);
    EXPECT_EQ(ColorPopup::FocusedItem(), 20);  // "Other..."
    EXPECT_EQ(::GetFocus(), selector);
    key(VK_TAB);  // back where it was in the grid
    EXPECT_EQ(ColorPopup::FocusedItem(), 12);
    key(VK_TAB);
    key(VK_ESCAPE);
    EXPECT_EQ(ColorSelector::Popup(), nullptr);
    EXPECT_EQ(ColorSelector::Color(selector), 0x00FFFFu);
    // a click elsewhere, or another window taking the focus, closes it
    Notify(form, selector, BN_CLICKED);
    ::SetFocus(form.Control(Id::OpenButton));
    EXPECT_EQ(ColorSelector::Popup(), nullptr);
}

// At the bottom of the screen the pop-up opens above its selector, as a combo box's list does.
TEST_F(Win32Window, ThePopupStaysOnTheScreen) {
    RECT work, frame;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    ::GetWindowRect(form.Handle(), &frame);
    ::SetWindowPos(form.Handle(), nullptr, work.left, work.bottom - (frame.bottom - frame.top), 0,
                   0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const HWND selector = form.Control(Id::TextColor);
    Notify(form, selector, BN_CLICKED);
    ASSERT_NE(ColorSelector::Popup(), nullptr);
    RECT popup, below;
    ::GetWindowRect(ColorSelector::Popup(), &popup);
    ::GetWindowRect(selector, &below);
    ::DestroyWindow(ColorSelector::Popup());
    EXPECT_EQ(popup.bottom, below.top);
    EXPECT_GE(popup.top, work.top);
}

// The control that had the focus gets it back when the window is active again; after the font
// dialog none does.
TEST_F(Win32Window, FocusComesBackAfterTheWindowWasInactive) {
    form.Show();
    const HWND check = form.Control(Id::SavePaletteBox);
    ::SetFocus(check);
    ::SendMessageW(form.Handle(), WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    ::SetFocus(nullptr);
    ::SendMessageW(form.Handle(), WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), 0);
    EXPECT_EQ(::GetFocus(), check);
}

TEST(Win32CodePage, TheAuthoringCodePageIsTheAnsiCodePage) {
    const quintara::CodePage* ansi = quintara::FindCodePage(std::to_string(::GetACP()));
    EXPECT_EQ(quintara::AuthoringCodePage().Number, ansi ? ansi->Number : 1252);
}

TEST(Win32Fonts, TheFontDialogOpensOnAnInstalledHorizontalFace) {
    for (const char* face : {"Arial", "Quintara Missing Face", "Tahoma"}) {
        const std::string installed = InstalledFace(face);
        EXPECT_FALSE(installed.empty()) << face;
        EXPECT_NE(installed[0], '@') << face;
    }
}

// The speed row by keyboard: Tab from the font button reaches the source's speed, an arrow picks a
// speed change, Tab reaches the shift; Convert takes both.
TEST_F(Win32Window, TheSpeedRowWorksByKeyboard) {
    form.Show();
    const auto key = [&](WPARAM code) {
        MSG message{::GetFocus(), WM_KEYDOWN, code, 0, 0, {}};
        if (!Application::HandleDialogKey(form.Handle(), message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    };
    ::SetFocus(form.Control(Id::FontButton));
    key(VK_TAB);
    ASSERT_EQ(::GetFocus(), form.Control(Id::SpeedChoice));
    key(VK_DOWN);
    EXPECT_EQ(::SendMessageW(form.Control(Id::SpeedChoice), CB_GETCURSEL, 0, 0), 1);
    key(VK_TAB);
    ASSERT_EQ(::GetFocus(), form.Control(Id::ShiftEdit));
    ::SetWindowTextW(form.Control(Id::ShiftEdit), L"-0.5");
    const quintara::ConversionSettings settings = form.SettingsFromControls("out.stl");
    EXPECT_EQ(settings.Timing.TimedFor, (quintara::ExactRate{24000, 1001}));
    EXPECT_EQ(settings.Timing.PlayedAt, (quintara::ExactRate{25, 1}));
    EXPECT_EQ(settings.Timing.ShiftMilliseconds, -500);
}

TEST_F(Win32Window, ControlsFollowTheTabOrder) {
    // the window's Z order, which the dialog keys follow, is the form's tab order
    std::vector<Id> expected, actual;
    for (const auto* control : quintara::form::TabOrder())
        expected.push_back(control->Id);
    for (HWND child = ::GetWindow(form.Handle(), GW_CHILD); child;
         child = ::GetWindow(child, GW_HWNDNEXT))
        for (Id id : expected)
            if (form.Control(id) == child) actual.push_back(id);
    EXPECT_EQ(actual, expected);
}

// The pop-up's width, opened on the text colour and closed again.
int PopupWidth(const MainWindow& form) {
    Notify(form, form.Control(Id::TextColor), BN_CLICKED);
    RECT place{};
    ::GetWindowRect(ColorSelector::Popup(), &place);
    ::DestroyWindow(ColorSelector::Popup());
    return place.right - place.left;
}

TEST_F(Win32Window, MovingToADenserScreenScalesEveryPlace) {
    const int popupWidth = PopupWidth(form);
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    RECT suggested{0, 0, 1200, 800};
    ::SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(240, 240),
                   reinterpret_cast<LPARAM>(&suggested));
    // the pop-up opens at the window's density, not the system's (its border stays 2 pixels)
    EXPECT_NEAR(PopupWidth(form) - 2, MulDiv(popupWidth - 2, 240, dpi), 3);
    const auto placeOf = [&](Id id) {
        RECT place;
        ::GetWindowRect(form.Control(id), &place);
        ::MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    const RECT open = placeOf(Id::OpenButton), spin = placeOf(Id::BackgroundOpacity);
    EXPECT_EQ(open.left, 2 * 266);
    EXPECT_EQ(open.right - open.left, 2 * 92);
    EXPECT_EQ(spin.top, 2 * (118 + 144));
    EXPECT_EQ(spin.left, 2 * (266 + 158));
    // the spin fields' arrows grow with the window: 20 pixels at 120 pixels per inch
    const HWND arrows = ::GetWindow(form.Control(Id::BackgroundOpacity), GW_HWNDNEXT);
    RECT arrowsPlace;
    ::GetWindowRect(arrows, &arrowsPlace);
    EXPECT_EQ(arrowsPlace.right - arrowsPlace.left, 2 * 20);
    // a field's line of text stands in the middle of its box, where the label beside it does
    for (Id id : {Id::BackgroundOpacity, Id::XOffsetEdit}) {
        const HWND edit = form.Control(id);
        RECT box, line;
        ::GetWindowRect(edit, &box);
        ::GetClientRect(edit, &line);
        ::MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&line), 2);
        const HDC dc = ::GetDC(edit);
        const HGDIOBJ old =
            ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(edit, WM_GETFONT, 0, 0)));
        TEXTMETRICW metrics{};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        ::ReleaseDC(edit, dc);
        EXPECT_EQ(line.bottom - line.top, metrics.tmHeight + 2) << quintara::form::Control(id).Name;
        EXPECT_LE(std::abs((line.top - box.top) - (box.bottom - line.bottom)), 1)
            << quintara::form::Control(id).Name;
    }
}

TEST_F(Win32Window, FailureIsShownAndTheWindowLivesOn) {
    std::string title, text;
    UINT style = 0;
    Application::SetMessageBoxForTests([&](const std::string& t, const std::string& m, UINT s) {
        title = t;
        text = m;
        style = s;
        return IDOK;
    });
    quintara::testing::TempFolder folder;
    form.Flow().SourceDropped(folder / "gone.srt");
    ::SendMessageW(form.Control(Id::SavePaletteBox), BM_CLICK, 0, 0);
    form.Flow().Guarded(
        [&] { quintara::ConvertFile(form.SettingsFromControls(folder / "out.stl")); });
    Application::SetMessageBoxForTests(nullptr);
    EXPECT_EQ(title, "Quintara");
    EXPECT_EQ(text, "File not found: there is no gone.srt in " + folder.Path().u8string() +
                        " (moved, renamed or deleted?): choose it again where it is now.");
    EXPECT_EQ(style, static_cast<UINT>(MB_OK | MB_ICONSTOP));
    EXPECT_TRUE(::IsWindow(form.Handle()));
    EXPECT_TRUE(Checked(form.Control(Id::SavePaletteBox)));
    EXPECT_EQ(form.Flow().SourcePath(), folder / "gone.srt");
}

// A source without subtitles gets its script and an information box; a file that is no subtitle
// text gets the error box and no script.
TEST_F(Win32Window, EmptyAndRefusedSourcesAreShown) {
    struct Shown {
        std::string Text;
        UINT Style = 0;
    };
    const std::string authoring(quintara::AuthoringCodePage().Name);
    const std::string lacking =
        "In the script of movie.srt, 1 character has no place in " + authoring +
        " and was written as \"?\": " + authoring +
        " is this machine's code page for non-Unicode programs, the one DVDMaestro reads the "
        "script in. The script is kept. To write another code page, set this machine's code "
        "page for non-Unicode programs to one that holds it (Japanese, for one), or use "
        "quintara-convert "
        "--encoding.";
    const std::pair<std::string, Shown> cases[] = {
        // a square root, marked as UTF-8: the East Asian code pages have it
        {"\xEF\xBB\xBF{1}{2}\xE2\x88\x9A\r\n", {lacking, MB_OK | MB_ICONINFORMATION}},
        // a snowman: no code page has it
        {"\xEF\xBB\xBF{1}{2}\xE2\x98\x83\r\n",
         {"In the script of movie.srt, 1 character is in no Windows code page and was written as "
          "\"?\". The script is kept. No Windows code page holds it, so no setting brings "
          "it to the disc: change it in the source where it matters.",
          MB_OK | MB_ICONINFORMATION}},
        // Korean letters, which the ANSI code page under wine (windows-1252) lacks
        {"{1}{2}\xEC\x95\x88\xEB\x85\x95\r\n",
         {"The script of movie.srt is written in windows-949 (Korean), which holds its letters: "
          "open it where the code page for non-Unicode programs is Korean.",
          MB_OK | MB_ICONINFORMATION}},
        {"",
         {"No subtitles found in movie.srt: the script holds the header only.",
          MB_OK | MB_ICONINFORMATION}},
        {"PK\x03\x04\x14\x00",
         {"A ZIP archive is not subtitle text: unpack it first.", MB_OK | MB_ICONSTOP}},
    };
    for (const auto& [bytes, expected] : cases) {
        quintara::testing::TempFolder folder;
        quintara::testing::WriteBytes(folder / "movie.srt", bytes);
        Shown shown;
        Application::SetMessageBoxForTests([&](const std::string&, const std::string& m, UINT s) {
            shown = {m, s};
            return IDOK;
        });
        form.Flow().SourceDropped(folder / "movie.srt");
        form.Flow().Guarded([&] { form.Flow().ConvertTo(folder / "movie.stl"); });
        Application::SetMessageBoxForTests(nullptr);
        EXPECT_EQ(WithoutFontLetters(shown.Text), expected.Text);
        EXPECT_EQ(shown.Style, expected.Style);
        EXPECT_EQ(std::filesystem::exists(folder / "movie.stl"), bytes.rfind("PK", 0) != 0)
            << expected.Text;
    }
}

// Without any option, as the command line: UTF-8 letters in the ANSI code page, tags as codes.
TEST_F(Win32Window, LettersAndTagsReachTheScriptAsMeant) {
    quintara::testing::TempFolder folder;
    quintara::testing::WriteBytes(
        folder / "movie.srt",
        "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Caf\xC3\xA9</i> {\\an8}top\r\n");
    form.Flow().SourceDropped(folder / "movie.srt");
    form.Flow().ConvertTo(folder / "movie.stl");
    EXPECT_NE(quintara::testing::ReadBytes(folder / "movie.stl")
                  .find("$VERTALIGN = Top\r\n00:00:01:00,00:00:02:00,^ICaf\xE9^I top\r\n"),
              std::string::npos);
    // said at the window's foot
    EXPECT_EQ(TextOf(form.Control(Id::StatusLine)),
              "movie.stl written: 1 subtitle (1 subtitle styled; 1 alignment change; written in "
              "windows-1252)");
}

// A file that is no script is replaced only with a yes, asked with No as the default button.
TEST_F(Win32Window, ReplacingAFileThatIsNoScriptIsAskedFirst) {
    quintara::testing::TempFolder folder;
    quintara::testing::WriteBytes(folder / "movie.srt", "{1}{2}A\r\n");
    quintara::testing::WriteBytes(folder / "other.srt", "{5}{6}Keep\r\n");
    form.Flow().SourceDropped(folder / "movie.srt");
    for (const int answer : {IDNO, IDYES}) {
        std::string text;
        UINT style = 0;
        Application::SetMessageBoxForTests([&](const std::string&, const std::string& m, UINT s) {
            text = m;
            style = s;
            return answer;
        });
        EXPECT_EQ(form.Flow().ConvertTo(folder / "other.srt"), answer == IDYES);
        Application::SetMessageBoxForTests(nullptr);
        EXPECT_EQ(text, "other.srt already exists and is not a subtitle script. Replace it?");
        EXPECT_EQ(style, static_cast<UINT>(MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2));
        EXPECT_EQ(
            quintara::testing::ReadBytes(folder / "other.srt").find("Keep") != std::string::npos,
            answer == IDNO);
    }
}

// A name outside the ANSI code page is opened, named in the caption and written.
TEST_F(Win32Window, AnyFileNameConverts) {
    quintara::testing::TempFolder folder;
    const std::string name =
        "\xC5\x81\xC3\xB3"
        "d\xC5\xBA \xE6\x98\xA0\xE7\x94\xBB \xE2\x98\x83";
    const std::string base = folder.Path().u8string() + "\\" + name;
    {
        std::ofstream file(std::filesystem::u8path(base + ".srt"), std::ios::binary);
        file << "{1}{2}A\r\n";
    }
    form.Flow().SourceDropped(base + ".srt");
    wchar_t caption[256] = {};
    ::GetWindowTextW(form.Handle(), caption, 256);
    EXPECT_EQ(std::wstring(caption),
              quintara::WideFromUtf8(std::string(quintara::form::Caption) + " - " + name + ".srt"));
    form.Flow().Guarded([&] { form.Flow().ConvertTo(base + ".stl"); });
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(base + ".stl")));
}

// The names the next common dialogs get, in turn, typed into their name field and confirmed with
// OK by a timer while the dialog runs, as a person would; an empty one cancels the dialog.
std::deque<std::wstring>& DialogAnswers() {
    static std::deque<std::wstring> answers;
    return answers;
}

constexpr int ItemDialogNameField = 1152;

// A dialog is answered once it has been seen on two ticks in a row, so that it is ready; should
// it stay open, the next tick gives it the next answer.
void CALLBACK AnswerDialog(HWND, UINT, UINT_PTR, DWORD) {
    static HWND seen = nullptr;
    HWND dialog = nullptr;
    // the item dialog is "Save As" on Windows, "Save" under wine
    for (const wchar_t* title : {L"Open", L"Save As", L"Save"})
        if (!dialog) dialog = ::FindWindowW(L"#32770", title);
    if (!dialog || !::IsWindowVisible(dialog) || dialog != seen || DialogAnswers().empty()) {
        seen = dialog;
        return;
    }
    const std::wstring answer = DialogAnswers().front();
    DialogAnswers().pop_front();
    seen = nullptr;  // the next answer waits two more ticks
    if (answer.empty()) {
        ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return;
    }
    // the name field: the older dialogs' combo box or edit, wine's item dialog's edit
    for (int field : {cmb13, edt1, ItemDialogNameField})
        if (::GetDlgItem(dialog, field)) ::SetDlgItemTextW(dialog, field, answer.c_str());
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

// The windows of the tests before posted their quit when they closed: a modal dialog would take
// it as the end of the program.
void DropPendingQuit() {
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

// Both file dialogs take a name outside the ANSI code page.
TEST_F(Win32Window, TheFileDialogsTakeAnyFileName) {
    quintara::testing::TempFolder folder;
    const std::wstring base = std::filesystem::path(folder.Path()).wstring() +
                              L"\\\u0141\u00F3d\u017A \u6620\u753B \u2603";
    {
        std::ofstream file(std::filesystem::path(base + L".srt"), std::ios::binary);
        file << "{1}{2}A\r\n";
    }
    DropPendingQuit();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, AnswerDialog);
    DialogAnswers() = {base + L".srt"};
    form.Flow().OpenClicked();
    wchar_t caption[256] = {};
    ::GetWindowTextW(form.Handle(), caption, 256);
    EXPECT_EQ(std::wstring(caption), quintara::WideFromUtf8(std::string(quintara::form::Caption)) +
                                         L" - \u0141\u00F3d\u017A \u6620\u753B \u2603.srt");
    DialogAnswers() = {base + L".stl"};
    form.Flow().ConvertClicked();
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(base + L".stl")));
}

// The save dialog stays open on a blank name (its OnFileOk event says no): the next answer, a
// cancel, finds it still there, and no script is written.
TEST_F(Win32Window, TheSaveDialogStaysOpenOnABlankName) {
    quintara::testing::TempFolder folder;
    quintara::testing::WriteBytes(folder / "movie.srt", "{1}{2}A\r\n");
    form.Flow().SourceDropped(folder / "movie.srt");
    DropPendingQuit();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 200, AnswerDialog);
    DialogAnswers() = {L"   ", L""};
    form.Flow().ConvertClicked();
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(DialogAnswers().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "movie.stl"));
    EXPECT_FALSE(std::filesystem::exists(folder / "   .stl"));
}

TEST_F(Win32Window, NoFailureEscapesAHandler) {
    std::string text;
    Application::SetMessageBoxForTests(
        [&](const std::string&, const std::string& m, UINT) { return text = m, IDOK; });
    form.Flow().Guarded([] { throw std::logic_error("internal"); });
    Application::SetMessageBoxForTests(nullptr);
    EXPECT_EQ(text, "Unexpected failure.");
}

}  // namespace
