// The message loop and the error display (see application.h).
#include "application.h"

#include "platform/wide_text_win32.h"

static std::function<int(const std::string&, const std::string&, UINT)>& MessageBoxForTests() {
    static std::function<int(const std::string&, const std::string&, UINT)> box;
    return box;
}

void Application::SetMessageBoxForTests(
    std::function<int(const std::string& title, const std::string& text, UINT style)> box) {
    MessageBoxForTests() = std::move(box);
}

// The message box, or the tests' stand-in for it: the button pressed.
static int ShowBox(HWND owner, const std::string& text, UINT style) {
    if (MessageBoxForTests()) return MessageBoxForTests()(Application::Title, text, style);
    return ::MessageBoxW(owner, quintara::WideFromUtf8(text).c_str(), L"Quintara", style);
}

void Application::ShowFailure(HWND owner, const std::string& text) {
    ShowBox(owner, text, MB_OK | MB_ICONSTOP);
}

void Application::ShowNotice(HWND owner, const std::string& text) {
    ShowBox(owner, text, MB_OK | MB_ICONINFORMATION);
}

bool Application::AskYesNo(HWND owner, const std::string& question) {
    return ShowBox(owner, question, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Whether the window is a push button (or an owner-drawn colour selector) that Enter presses.
static bool IsPushButton(HWND window) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0) return false;
    const LONG type = ::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Whether the control takes every key itself (the colour selector while its pop-up is open).
static bool TakesEveryKey(HWND control, MSG& message) {
    return ::SendMessageA(control, WM_GETDLGCODE, message.wParam,
                          reinterpret_cast<LPARAM>(&message)) &
           DLGC_WANTMESSAGE;
}

bool Application::HandleDialogKey(HWND mainWindow, MSG& message) {
    const HWND focused = ::GetFocus();
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && focused &&
        ::GetParent(focused) == mainWindow && IsPushButton(focused) &&
        !TakesEveryKey(focused, message)) {
        // Enter on a focused button presses it as Space does; elsewhere it does nothing
        ::SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focused), BN_CLICKED),
                       reinterpret_cast<LPARAM>(focused));
        return true;
    }
    return ::IsWindow(mainWindow) && ::IsDialogMessageA(mainWindow, &message);
}

int Application::Run(HWND mainWindow) {
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (HandleDialogKey(mainWindow, message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
