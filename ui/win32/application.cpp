// The message loop and the error display (see application.h).
#include "application.h"

#include <new>
#include <stdexcept>

#include "in_out_error.h"

static std::function<void(const std::string&, const std::string&, UINT)>& MessageBoxForTests() {
    static std::function<void(const std::string&, const std::string&, UINT)> box;
    return box;
}

void TApplication::SetMessageBoxForTests(
    std::function<void(const std::string& title, const std::string& text, UINT style)> box) {
    MessageBoxForTests() = std::move(box);
}

void TApplication::ShowException(HWND owner, const std::string& message) {
    const std::string text = quintara::MessageWithFullStop(message);
    const UINT style = MB_OK | MB_ICONSTOP;
    if (MessageBoxForTests())
        MessageBoxForTests()(Title, text, style);
    else
        ::MessageBoxA(owner, text.c_str(), Title, style);
}

// The one place where this front end catches failures.
void TApplication::Dispatch(HWND owner, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::bad_alloc&) {
        ShowException(owner, "Out of memory");
    } catch (const std::exception& failure) {
        ShowException(owner, failure.what());
    }
}

// Whether the window is a push button (or an owner-drawn colour selector) that Enter presses.
static bool IsPushButton(HWND window) {
    char name[16] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (lstrcmpiA(name, "Button") != 0) return false;
    const LONG type = ::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

int TApplication::Run(HWND mainWindow) {
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) {
        const HWND focused = ::GetFocus();
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && focused &&
            ::GetParent(focused) == mainWindow && IsPushButton(focused)) {
            // Enter on a focused button presses it as Space does; elsewhere it does nothing
            ::SendMessageA(mainWindow, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focused), BN_CLICKED),
                           reinterpret_cast<LPARAM>(focused));
            continue;
        }
        if (::IsWindow(mainWindow) && ::IsDialogMessageA(mainWindow, &message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageA(&message);
    }
    return 0;
}
