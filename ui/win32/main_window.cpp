// The Win32 window (see main_window.h): the window class, the routing of its messages, and its
// answers to the window flow.
#include "main_window.h"

#include <commctrl.h>

#include "application.h"
#include "artwork.h"
#include "color_selector.h"
#include "dialogs.h"
#include "layout.h"
#include "quintara/wide_text_win32.h"
#include "spin_field_rules.h"

namespace form = quintara::form;
using form::ControlId;

// a Unicode window, so that its caption shows any file name
constexpr const wchar_t* WindowClass = L"QuintaraMainWindow";

static void RegisterWindowClass(HINSTANCE instance, WNDPROC procedure) {
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadWindowIcon(instance, false);
    windowClass.hIconSm = LoadWindowIcon(instance, true);
    windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = WindowClass;
    ::RegisterClassExW(&windowClass);
    registered = true;
}

MainWindow::MainWindow() {
    const HINSTANCE instance = ::GetModuleHandleW(nullptr);
    RegisterWindowClass(instance, Procedure);
    const HDC screen = ::GetDC(nullptr);
    const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, form::Scaled(form::ClientWidth, dpi), form::Scaled(form::ClientHeight, dpi)};
    // a subtitle file can be dropped on the window (WM_DROPFILES)
    const DWORD extendedStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
    ::AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    window_ =
        ::CreateWindowExW(extendedStyle, WindowClass, quintara::WideFromUtf8(form::Caption).c_str(),
                          style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance, this);
    controls_.Build(window_, dpi);
    MakeFontTip();
    flow_.Start();
}

// The font label is shortened with "..." where its room ends; its tooltip shows it whole.
void MainWindow::MakeFontTip() {
    fontTip_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                 WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                 CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                                 ::GetModuleHandleW(nullptr), nullptr);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(Control(ControlId::FontLabel));
    tool.lpszText = const_cast<wchar_t*>(L"");
    ::SendMessageW(fontTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

// The focused push button is drawn as the default one, as Enter presses it, and no other; with
// the focus elsewhere none is. The dialog manager asks and tells through DM_GETDEFID and
// DM_SETDEFID.
void MainWindow::ShowDefaultButton(HWND button) {
    if (button == defaultButton_) return;
    if (defaultButton_) ::SendMessageW(defaultButton_, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    defaultButton_ = button;
    if (defaultButton_) ::SendMessageW(defaultButton_, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

MainWindow::~MainWindow() {
    if (::IsWindow(window_)) ::DestroyWindow(window_);
}

void MainWindow::Show() {
    RECT frame, work;
    ::GetWindowRect(window_, &frame);
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    ::SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    ::ShowWindow(window_, SW_SHOW);
    ::UpdateWindow(window_);
    ::SetFocus(Control(ControlId::OpenButton));
}

// A move to a screen of another density: the window takes the size Windows suggests, and every
// control its place and font at the new density.
void MainWindow::ChangeDensity(int dpi, const RECT& suggested) {
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    controls_.ChangeDensity(dpi);
}

std::optional<std::string> MainWindow::AskSource(const std::string& start) {
    return AskSourceFile(window_, start);
}

std::optional<std::string> MainWindow::AskScript(const std::string& suggestion) {
    return AskScriptFile(window_, suggestion);
}

// No control keeps the focus after the font dialog, also when the window is active again.
std::optional<form::ChosenFont> MainWindow::AskFont(const form::ChosenFont& current) {
    const std::optional<form::ChosenFont> chosen = ::AskFont(window_, current);
    lastFocus_ = nullptr;
    ::SetFocus(window_);
    return chosen;
}

void MainWindow::ShowCaption(const std::string& caption) {
    ::SetWindowTextW(window_, quintara::WideFromUtf8(caption).c_str());
}

void MainWindow::ShowFontDescription(const std::string& description) {
    std::wstring text = quintara::WideFromUtf8(description);
    ::SetWindowTextW(Control(ControlId::FontLabel), text.c_str());
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = window_;
    tool.uId = reinterpret_cast<UINT_PTR>(Control(ControlId::FontLabel));
    tool.lpszText = text.data();
    ::SendMessageW(fontTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void MainWindow::EnableConvert() {
    ::EnableWindow(Control(ControlId::ConvertButton), TRUE);
}

void MainWindow::ShowNotice(const std::string& text) {
    Application::ShowNotice(window_, text);
}

void MainWindow::ShowFailure(const std::string& text) {
    Application::ShowFailure(window_, text);
}

// The foot line; a text too long for it ends in "..." (the label's own ellipsis).
void MainWindow::ShowStatus(const std::string& text) {
    ::SetWindowTextW(Control(ControlId::StatusLine), quintara::WideFromUtf8(text).c_str());
}

bool MainWindow::AskYesNo(const std::string& question) {
    return Application::AskYesNo(window_, question);
}

// A dropped file is opened as a confirmed Open would; several files or a folder change nothing.
void MainWindow::FileDropped(HDROP drop) {
    const std::string path = DroppedFile(drop);
    ::DragFinish(drop);
    if (!path.empty()) flow_.SourceDropped(path);
}

bool MainWindow::Checked(ControlId id) const {
    return ::SendMessageW(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string MainWindow::Text(ControlId id) const {
    const HWND control = Control(id);
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return quintara::Utf8FromWide(text);
}

quintara::ColorValue MainWindow::Color(ControlId id) const {
    return ColorSelector::Color(Control(id));
}

int MainWindow::Chosen(ControlId id) const {
    return static_cast<int>(::SendMessageW(Control(id), CB_GETCURSEL, 0, 0));
}

quintara::ConversionSettings MainWindow::SettingsFromControls(const std::string& scriptPath) const {
    return form::SettingsFromControls(*this, flow_.Font(), flow_.SourcePath(), scriptPath);
}

void MainWindow::OnCommand(ControlId id, int notification, HWND control) {
    const form::ControlKind kind = form::Control(id).Kind;
    if (notification == BN_CLICKED) {
        if (id == ControlId::FontButton) flow_.FontClicked();
        if (id == ControlId::OpenButton) flow_.OpenClicked();
        if (id == ControlId::ConvertButton) flow_.ConvertClicked();
        if (kind == form::ControlKind::ColorSelector)
            ColorSelector::DropDown(control, controls_.Dpi());
        if (kind == form::ControlKind::RadioButton) controls_.KeepTabStopOnCheckedRadio(id);
    } else if (kind == form::ControlKind::PushButton && notification == BN_SETFOCUS) {
        ShowDefaultButton(control);
    } else if (kind == form::ControlKind::PushButton && notification == BN_KILLFOCUS) {
        ShowDefaultButton(nullptr);
    } else if (notification == EN_KILLFOCUS && kind == form::ControlKind::SpinField) {
        // a value outside the range becomes the nearer limit when the focus leaves the field
        const int value = form::ClampedSpinValue(form::SpinFieldValue(Text(id)));
        ::SetWindowTextW(control, std::to_wstring(value).c_str());
    }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam) - FormControls::FirstId;
            const int notification = HIWORD(wParam);
            const auto control = reinterpret_cast<HWND>(lParam);
            // Enter and Escape elsewhere (IDOK, IDCANCEL) are no control's and do nothing
            if (id < 0 || id >= static_cast<int>(form::ControlCount)) return 0;
            flow_.Guarded([&] { OnCommand(static_cast<ControlId>(id), notification, control); });
            return 0;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.hwndItem == Control(ControlId::FontButton))
                DrawFontButton(item, controls_.Dpi());
            else
                ColorSelector::Draw(item);
            return TRUE;
        }
        case WM_ACTIVATE:
            // as the dialog manager does: the control that had the focus gets it back when the
            // window is active again (after a dialog, a message box, a minimise)
            if (LOWORD(wParam) == WA_INACTIVE) {
                const HWND focused = ::GetFocus();
                if (focused && ::IsChild(window_, focused)) lastFocus_ = focused;
            } else if (!HIWORD(wParam) && lastFocus_ && ::IsWindow(lastFocus_)) {
                ::SetFocus(lastFocus_);
                return 0;
            }
            return ::DefWindowProcW(window_, message, wParam, lParam);
        case DM_GETDEFID:
            return defaultButton_ ? MAKELRESULT(::GetDlgCtrlID(defaultButton_), DC_HASDEFID) : 0;
        case DM_SETDEFID: {
            const HWND button = ::GetDlgItem(window_, static_cast<int>(wParam));
            ShowDefaultButton(button && button == ::GetFocus() ? button : nullptr);
            return TRUE;
        }
        case WM_DROPFILES:
            flow_.Guarded([&] { FileDropped(reinterpret_cast<HDROP>(wParam)); });
            return 0;
        case WM_DPICHANGED:
            ChangeDensity(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            ::DestroyWindow(window_);  // closing asks nothing
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            return 0;
        default:
            return ::DefWindowProcW(window_, message, wParam, lParam);
    }
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* form =
            static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<MainWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!form || message == WM_NCCREATE) return ::DefWindowProcW(window, message, wParam, lParam);
    return form->Handle(message, wParam, lParam);
}
