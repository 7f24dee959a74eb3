// The message loop and the error display (see application.h).
#include "application.h"

#include <commctrl.h>

#include <algorithm>

#include "quintara/wide_text_win32.h"

static std::function<int(const std::string&, const std::string&, UINT)>& MessageBoxForTests() {
    static std::function<int(const std::string&, const std::string&, UINT)> box;
    return box;
}

void Application::SetMessageBoxForTests(
    std::function<int(const std::string& title, const std::string& text, UINT style)> box) {
    MessageBoxForTests() = std::move(box);
}

using TaskDialogFunction = HRESULT(WINAPI*)(const TASKDIALOGCONFIG*, int*, int*, BOOL*);

// The task dialog of the common controls 6 (which the manifest asks for), where they are loaded.
static TaskDialogFunction TaskDialogOfThisProcess() {
    const HMODULE controls = ::GetModuleHandleW(L"comctl32.dll");
    return controls ? reinterpret_cast<TaskDialogFunction>(reinterpret_cast<void (*)()>(
                          ::GetProcAddress(controls, "TaskDialogIndirect")))
                    : nullptr;
}

// The text of a task dialog broken into lines of at most `characters` characters at blanks (a
// longer word keeps its own line), and the dialog's width in dialog units with room to spare (a
// character is about 4 wide, wide letters more) and the icon's: the lines are then never broken
// or cut again. Left to itself, wine's task dialog cuts the last characters of some lines.
static std::wstring Padding(size_t lineLength) {
    return std::wstring(lineLength * 3 / 5, L'\u00A0');
}

static std::wstring BrokenIntoLines(const std::wstring& text, size_t characters) {
    std::wstring lines;
    size_t lineStart = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t wordEnd = std::min(text.find_first_of(L" \n", at), text.size());
        if (wordEnd - lineStart > characters && at > lineStart) {
            lines.back() = L'\n';  // the blank before the word that does not fit
            lines.insert(lines.size() - 1, Padding(at - lineStart));
            lineStart = at;
        }
        lines.append(text, at, wordEnd - at);
        if (wordEnd == text.size()) {
            lines += Padding(wordEnd - lineStart);
            break;
        }
        if (text[wordEnd] == L'\n') {
            lines += Padding(wordEnd - lineStart);
            lineStart = wordEnd + 1;
        }
        lines += text[wordEnd];
        at = wordEnd + 1;
    }
    return lines;
}

// Lines of 36 to 44 characters, about three to the longest paragraph; a short text's own length.
static size_t LineLength(const std::wstring& text) {
    size_t longest = 0;
    for (size_t start = 0; start <= text.size();) {
        const size_t end = std::min(text.find(L'\n', start), text.size());
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    if (longest <= 44) return longest;  // a short text keeps its one line
    return std::clamp<size_t>(longest / 3, 36, 44);
}

// A message box as a task dialog, which sizes itself to its title and its text at any density
// (MessageBoxW, under wine, cuts the title of a short message); the icon and buttons from the
// MessageBox style. 0 where no task dialog can be shown.
static int ShowTaskDialog(HWND owner, const std::wstring& title, const std::wstring& text,
                          UINT style) {
    const TaskDialogFunction taskDialog = TaskDialogOfThisProcess();
    if (!taskDialog) return 0;
    TASKDIALOGCONFIG config{};
    config.cbSize = sizeof config;
    config.hwndParent = owner;
    config.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW;
    const std::wstring lines = BrokenIntoLines(text, LineLength(text));
    config.pszWindowTitle = title.c_str();
    config.pszContent = lines.c_str();
    const UINT icon = style & MB_ICONMASK;
    config.pszMainIcon = icon == MB_ICONSTOP      ? TD_ERROR_ICON
                         : icon == MB_ICONWARNING ? TD_WARNING_ICON
                                                  : TD_INFORMATION_ICON;
    const bool question = (style & MB_TYPEMASK) == MB_YESNO;
    config.dwCommonButtons = question ? TDCBF_YES_BUTTON | TDCBF_NO_BUTTON : TDCBF_OK_BUTTON;
    config.nDefaultButton = question && (style & MB_DEFBUTTON2) ? IDNO : 0;
    int pressed = 0;
    if (FAILED(taskDialog(&config, &pressed, nullptr, nullptr))) return 0;
    // Escape closes the question as No
    return question && pressed == IDCANCEL ? IDNO : pressed;
}

// The message box, or the tests' stand-in for it: the button pressed.
static int ShowBox(HWND owner, const std::string& text, UINT style) {
    if (MessageBoxForTests()) return MessageBoxForTests()(Application::Title, text, style);
    const std::wstring title = quintara::WideFromUtf8(Application::Title);
    const std::wstring wide = quintara::WideFromUtf8(text);
    if (const int pressed = ShowTaskDialog(owner, title, wide, style)) return pressed;
    return ::MessageBoxW(owner, wide.c_str(), title.c_str(), style);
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
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (lstrcmpiW(name, L"Button") != 0) return false;
    const LONG type = ::GetWindowLongW(window, GWL_STYLE) & BS_TYPEMASK;
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// Whether the control takes every key itself (the colour selector while its pop-up is open).
static bool TakesEveryKey(HWND control, MSG& message) {
    return ::SendMessageW(control, WM_GETDLGCODE, message.wParam,
                          reinterpret_cast<LPARAM>(&message)) &
           DLGC_WANTMESSAGE;
}

bool Application::HandleDialogKey(HWND mainWindow, MSG& message) {
    const HWND focused = ::GetFocus();
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN && focused &&
        ::GetParent(focused) == mainWindow && IsPushButton(focused) &&
        !TakesEveryKey(focused, message)) {
        // Enter on a focused button presses it as Space does; elsewhere it does nothing
        ::SendMessageW(mainWindow, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(focused), BN_CLICKED),
                       reinterpret_cast<LPARAM>(focused));
        return true;
    }
    return ::IsWindow(mainWindow) && ::IsDialogMessageW(mainWindow, &message);
}

int Application::Run(HWND mainWindow) {
    MSG message;
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (HandleDialogKey(mainWindow, message)) continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return 0;
}
