// Application on the Win32 API: the message loop with the keyboard of a dialog (Tab, arrow
// keys in radio groups, Enter on a focused button), and the message boxes titled "Quintara": the
// error display, which the window flow's guard shows every failure of a handler in, and the
// information box.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <functional>
#include <string>

class Application {
public:
    static constexpr const char* Title = "Quintara";

    // Runs the message loop until the main window is destroyed; returns the exit code.
    static int Run(HWND mainWindow);
    // The loop's dialog keyboard for one message; returns whether it took the message.
    static bool HandleDialogKey(HWND mainWindow, MSG& message);
    // The error display: the stop icon, one OK button and the text (with the full-stop rule).
    static void ShowFailure(HWND owner, const std::string& text);
    // An information box with the same title and one OK button.
    static void ShowNotice(HWND owner, const std::string& text);
    // A question with Yes and No, No the default; whether the answer was Yes.
    static bool AskYesNo(HWND owner, const std::string& question);
    // Replaces the message box for tests: it is given the title, text and style instead, and
    // returns the button pressed (IDOK, IDYES, IDNO).
    static void SetMessageBoxForTests(
        std::function<int(const std::string& title, const std::string& text, UINT style)> box);
};
