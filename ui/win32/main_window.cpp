// The Win32 window (see main_window.h). Every control is a child of the window, created in the
// order Tab visits them, so that the dialog keyboard of the message loop follows the form's tab
// order; a group box's controls stand at the group box's place plus their own.
#include "main_window.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <algorithm>
#include <vector>

#include "application.h"
#include "centered_edit.h"
#include "color_selector.h"
#include "convert_file.h"
#include "file_dialogs.h"
#include "layout.h"
#include "platform/wide_text_win32.h"
#include "script_suggestion.h"
#include "spin_field_rules.h"
#include "window_texts.h"

namespace form = quintara::form;
using form::ControlId;

// a Unicode window, so that its caption shows any file name
constexpr const wchar_t* WindowClass = L"QuintaraMainWindow";
constexpr int FirstControlId = 1000;  // above IDOK and IDCANCEL, which the dialog keys send
constexpr int SpinArrowsWidth = 20;   // at 120 pixels per inch: 16 at 96 dpi, the system's own

MainWindow::MainWindow() {
    static bool registered = false;
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (!registered) {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = instance;
        // the icon's images nearest the system's sizes, large and small
        const auto icon = [instance](int width, int height) {
            return static_cast<HICON>(::LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                   ::GetSystemMetrics(width),
                                                   ::GetSystemMetrics(height), 0));
        };
        windowClass.hIcon = icon(SM_CXICON, SM_CYICON);
        windowClass.hIconSm = icon(SM_CXSMICON, SM_CYSMICON);
        windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        ::RegisterClassExW(&windowClass);
        registered = true;
    }
    const HDC screen = ::GetDC(nullptr);
    dpi_ = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, Scaled(form::ClientWidth), Scaled(form::ClientHeight)};
    // a subtitle file can be dropped on the window (WM_DROPFILES)
    const DWORD extendedStyle = WS_EX_CONTROLPARENT | WS_EX_ACCEPTFILES;
    ::AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    window_ =
        ::CreateWindowExW(extendedStyle, WindowClass, quintara::WideFromUtf8(form::Caption).c_str(),
                          style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance, this);
    font_ = MakeFont();
    BuildControls();
    UpdateFontLabel();
}

MainWindow::~MainWindow() {
    if (::IsWindow(window_)) ::DestroyWindow(window_);
    ::DeleteObject(font_);
}

HWND MainWindow::Control(ControlId id) const {
    return controls_[static_cast<size_t>(id)];
}

// The place of a control in the window: its own, plus its group box's.
static RECT PlaceInWindow(const form::ControlDescription& control) {
    int left = control.Where.Left, top = control.Where.Top;
    if (control.Parent != ControlId::Window) {
        const form::ControlDescription& group = form::Control(control.Parent);
        left += group.Where.Left;
        top += group.Where.Top;
    }
    return RECT{left, top, left + control.Where.Width, top + control.Where.Height};
}

static SIZE TextSize(HWND window, HFONT font, const std::string& text) {
    const HDC dc = ::GetDC(window);
    const HGDIOBJ old = ::SelectObject(dc, font);
    SIZE size{};
    ::GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    return size;
}

// Check boxes and radio buttons keep their places but are not cut short by a wider font: the
// box, a gap and the caption.
static int CheckedCaptionWidth(HWND window, HFONT font, const std::string& caption) {
    return ::GetSystemMetrics(SM_CXMENUCHECK) + 8 + TextSize(window, font, caption).cx;
}

// A control's place in the window's pixels at the present density. Labels take their text's
// size; check boxes and radio buttons are not cut short by a wider font.
RECT MainWindow::PlaceOf(const form::ControlDescription& control) const {
    const RECT design = PlaceInWindow(control);
    const std::string caption(control.Caption);
    int left = Scaled(design.left), top = Scaled(design.top);
    int width = Scaled(design.right - design.left), height = Scaled(design.bottom - design.top);
    if (control.Kind == form::ControlKind::Label) {
        const SIZE text = TextSize(window_, font_, caption);
        height = text.cy;
        if (control.RightAligned) {
            const int right = left + width;
            width = std::max(width, static_cast<int>(text.cx));
            left = right - width;
        } else if (control.Id == ControlId::FontLabel) {
            width = Scaled(form::FontLabelRight()) - left;
        } else {
            width = text.cx;
        }
    }
    if (control.Kind == form::ControlKind::RadioButton ||
        control.Kind == form::ControlKind::CheckBox)
        width = std::max(width, CheckedCaptionWidth(window_, font_, caption));
    return RECT{left, top, left + width, top + height};
}

void MainWindow::MakeControl(const form::ControlDescription& control, bool groupStart) {
    const char* windowClass = "BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE | (groupStart ? WS_GROUP : 0);
    DWORD extended = 0;
    switch (control.Kind) {
        case form::ControlKind::PictureButton:
            style |= WS_TABSTOP | BS_OWNERDRAW;
            break;
        case form::ControlKind::Label:
            windowClass = "STATIC";
            // the font label is shortened with "..." where it is too long for its room
            style |= control.RightAligned ? SS_RIGHT : SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS;
            style |= SS_NOPREFIX;
            break;
        case form::ControlKind::PushButton:
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        case form::ControlKind::GroupBox:
            style |= BS_GROUPBOX;
            break;
        case form::ControlKind::RadioButton:
            style |= BS_AUTORADIOBUTTON | (control.Value ? WS_TABSTOP : 0);
            break;
        case form::ControlKind::CheckBox:
            style |= WS_TABSTOP | BS_AUTOCHECKBOX;
            break;
        case form::ControlKind::Edit:
        case form::ControlKind::SpinField:
            windowClass = "EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            extended = WS_EX_CLIENTEDGE;
            break;
        case form::ControlKind::ColorSelector:
            break;
    }
    const int id = FirstControlId + static_cast<int>(control.Id);
    const RECT place = PlaceOf(control);
    HWND made = nullptr;
    if (control.Kind == form::ControlKind::ColorSelector) {
        made = ColorSelector::Create(window_, id, place,
                                     static_cast<quintara::ColorValue>(control.Value));
    } else {
        made = ::CreateWindowExA(extended, windowClass, std::string(control.Caption).c_str(), style,
                                 place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ::GetModuleHandleA(nullptr), nullptr);
    }
    if (control.Kind == form::ControlKind::Edit || control.Kind == form::ControlKind::SpinField)
        CenteredEdit::Attach(made);  // the numbers on the labels' baseline at any density
    ::SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (control.Kind == form::ControlKind::RadioButton ||
        control.Kind == form::ControlKind::CheckBox)
        ::SendMessageA(made, BM_SETCHECK, control.Value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (control.Kind == form::ControlKind::SpinField) {
        // the up-down control takes the edit as its buddy and sits inside the field's place
        const HWND updown =
            ::CreateWindowExA(0, UPDOWN_CLASSA, "",
                              WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT |
                                  UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                              0, 0, 0, 0, window_, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        AttachArrows(updown, made);
        ::SendMessageA(updown, UDM_SETRANGE32, form::SpinMinimum, form::SpinMaximum);
        ::SendMessageA(updown, UDM_SETPOS32, 0, control.Value);
        upDowns_[static_cast<size_t>(control.Id)] = updown;
    }
    ::EnableWindow(made, control.Enabled);
    controls_[static_cast<size_t>(control.Id)] = made;
}

// The up-down control takes the edit as its buddy, which puts it inside the edit's right edge at
// the system's width; it is then widened to the density's width, to the left, and the edit narrowed
// by as much.
void MainWindow::AttachArrows(HWND updown, HWND edit) const {
    ::SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
    RECT arrows, field;
    ::GetWindowRect(updown, &arrows);
    ::GetWindowRect(edit, &field);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&arrows), 2);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&field), 2);
    const int wider = Scaled(SpinArrowsWidth) - (arrows.right - arrows.left);
    if (wider == 0) return;
    ::SetWindowPos(updown, nullptr, arrows.left - wider, arrows.top,
                   arrows.right - arrows.left + wider, arrows.bottom - arrows.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::SetWindowPos(edit, nullptr, 0, 0, field.right - field.left - wider, field.bottom - field.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// A move to a screen of another density: the window takes the size Windows suggests, and every
// control its place and font at the new density.
void MainWindow::ChangeDensity(int dpi, const RECT& suggested) {
    dpi_ = dpi;
    const HFONT old = font_;
    font_ = MakeFont();
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& control : form::Controls()) {
        const HWND made = Control(control.Id);
        const RECT place = PlaceOf(control);
        ::SetWindowPos(made, nullptr, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        // the arrows take their place in the field again, at the new density's width
        if (const HWND updown = upDowns_[static_cast<size_t>(control.Id)])
            AttachArrows(updown, made);
    }
    ::DeleteObject(old);
}

HFONT MainWindow::MakeFont() const {
    return ::CreateFontA(-Scaled(form::FontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, std::string(form::FontName).c_str());
}

// Controls are made in tab order, each group box (with its labels) just before its first
// control, so that the window's Z order is the tab order.
void MainWindow::BuildControls() {
    const auto makeWithLabels = [&](ControlId parent) {
        for (const auto& control : form::Controls())
            if (control.Parent == parent && control.Kind == form::ControlKind::Label)
                MakeControl(control, true);
    };
    makeWithLabels(ControlId::Window);
    ControlId previousParent = ControlId::Window;
    bool previousWasRadio = false;
    for (const form::ControlDescription* control : form::TabOrder()) {
        if (control->Parent != ControlId::Window && !Control(control->Parent)) {
            MakeControl(form::Control(control->Parent), true);
            makeWithLabels(control->Parent);
        }
        const bool radio = control->Kind == form::ControlKind::RadioButton;
        // a radio group goes on until another kind of control or another parent
        const bool groupStart = !(radio && previousWasRadio && control->Parent == previousParent);
        MakeControl(*control, groupStart);
        previousParent = control->Parent;
        previousWasRadio = radio;
    }
}

void MainWindow::Show() {
    RECT frame, work;
    ::GetWindowRect(window_, &frame);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    ::SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    ::ShowWindow(window_, SW_SHOW);
    ::UpdateWindow(window_);
    ::SetFocus(Control(ControlId::OpenButton));
}

void MainWindow::UpdateFontLabel() {
    const std::string description =
        form::FontDescription(Font.Face, Font.Bold, Font.Italic, Font.Points);
    ::SetWindowTextA(Control(ControlId::FontLabel), description.c_str());
}

// The installed face Windows draws a face name with: the face itself, or the one that stands in
// for it where it is missing; never a vertical ("@") face.
std::string InstalledFace(const std::string& face) {
    LOGFONTA wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynA(wanted.lfFaceName, face.c_str(), LF_FACESIZE);
    const HFONT font = ::CreateFontIndirectA(&wanted);
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(screen, font);
    char drawn[LF_FACESIZE] = {};
    ::GetTextFaceA(screen, LF_FACESIZE, drawn);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
    std::string installed = drawn[0] == '@' ? drawn + 1 : drawn;
    return installed.empty() ? face : installed;
}

// The font dialog opens on the current face (or its stand-in) and size; the face name stays what
// it was unless the user picks another face.
void MainWindow::FontButtonClick() {
    LOGFONTA font{};
    const HDC screen = ::GetDC(window_);
    font.lfHeight = -MulDiv(Font.Points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(window_, screen);
    font.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = Font.Italic;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::string shown = InstalledFace(Font.Face);
    lstrcpynA(font.lfFaceName, shown.c_str(), LF_FACESIZE);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = window_;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;  // no effects, no size limits
    if (::ChooseFontA(&choose)) {
        if (shown != font.lfFaceName) Font.Face = font.lfFaceName;
        Font.Points = choose.iPointSize / 10;
        Font.Bold = font.lfWeight >= FW_BOLD;
        Font.Italic = font.lfItalic != 0;
        UpdateFontLabel();
    }
    lastFocus_ = nullptr;
    ::SetFocus(window_);  // no control keeps the focus, also when the window is active again
}

// A filter list as the common dialogs take it: text and patterns, each ended by a NUL, and one
// more NUL at the end (the string's own).
static std::string DialogFilterList(const std::vector<form::DialogFilter>& filters) {
    std::string list;
    for (const form::DialogFilter& filter : filters)
        list.append(filter.Text).append(1, '\0').append(filter.Patterns).append(1, '\0');
    return list;
}

// The save dialog stays open on a typed name that is empty or only blanks.
static UINT_PTR CALLBACK SaveDialogHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message != WM_NOTIFY) return 0;
    const auto* notification = reinterpret_cast<const OFNOTIFYW*>(lParam);
    if (notification->hdr.code != CDN_FILEOK) return 0;
    wchar_t typed[MAX_PATH] = {};
    ::SendMessageW(::GetParent(dialog), CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(typed));
    if (form::IsScriptName(quintara::Utf8FromWide(typed))) return 0;
    ::SetWindowLongPtrW(dialog, DWLP_MSGRESULT, 1);
    return 1;
}

// Shows a common file dialog that starts on the given path (the open dialog's last confirmed
// source, the save dialog's suggested script), resizable and without the read-only box; a typed
// name need not exist, and nothing is asked before replacing a file.
// Returns the confirmed path, or an empty text when the user cancels.
static std::string RunFileDialog(HWND owner, bool save, const std::string& filter,
                                 const std::string& last) {
    std::vector<wchar_t> name(32768, L'\0');
    const std::wstring start = quintara::WideFromUtf8(last);
    std::copy(start.begin(), start.begin() + std::min(start.size(), name.size() - 1), name.begin());
    const std::wstring filters = quintara::WideFromUtf8(filter);
    const std::wstring extension = quintara::WideFromUtf8(form::ScriptExtension);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filters.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    dialog.lpstrDefExt = save ? extension.c_str() : nullptr;
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (save) {
        dialog.Flags |= OFN_ENABLEHOOK;
        dialog.lpfnHook = SaveDialogHook;
    }
    const BOOL confirmed = save ? ::GetSaveFileNameW(&dialog) : ::GetOpenFileNameW(&dialog);
    return confirmed ? quintara::Utf8FromWide(name.data()) : std::string();
}

void MainWindow::OpenButtonClick() {
    const std::string chosen =
        RunFileDialog(window_, false, DialogFilterList(form::OpenDialogFilters()), OpenFileName);
    if (!chosen.empty()) OpenSource(chosen);
}

void MainWindow::OpenSource(const std::string& path) {
    OpenFileName = path;
    InputPath = path;
    ::SetWindowTextW(window_, quintara::WideFromUtf8(form::WindowCaption(InputPath)).c_str());
    ::EnableWindow(Control(ControlId::ConvertButton), TRUE);
}

// The file dropped on the window, when it is one file and no folder; else an empty text.
static std::string DroppedFile(HDROP drop) {
    if (::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return std::string();
    std::wstring name(::DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    name.resize(::DragQueryFileW(drop, 0, name.data(), static_cast<UINT>(name.size())));
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::string();
    return quintara::Utf8FromWide(name);
}

// A dropped file is opened as a confirmed Open would; several files or a folder change nothing.
void MainWindow::FileDropped(HDROP drop) {
    const std::string path = DroppedFile(drop);
    ::DragFinish(drop);
    if (!path.empty()) OpenSource(path);
}

void MainWindow::ConvertButtonClick() {
    const std::string chosen = RunFileDialog(
        window_, true, DialogFilterList(form::SaveDialogFilters()), suggestions_.For(InputPath));
    if (chosen.empty()) return;
    SaveFileName = chosen;
    suggestions_.Confirm(InputPath, chosen);
    ConvertTo(SaveFileName);
}

void MainWindow::ConvertTo(const std::string& scriptPath) {
    const quintara::ConversionReport report =
        quintara::ConvertFile(SettingsFromControls(scriptPath));
    const std::string notice = form::ConversionNotice(report, InputPath);
    if (!notice.empty()) Application::ShowNotice(window_, notice);
}

bool MainWindow::Checked(ControlId id) const {
    return ::SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string MainWindow::Text(ControlId id) const {
    const HWND control = Control(id);
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

quintara::ColorValue MainWindow::Color(ControlId id) const {
    return ColorSelector::Color(Control(id));
}

quintara::ConversionSettings MainWindow::SettingsFromControls(const std::string& scriptPath) const {
    return form::SettingsFromControls(*this, Font, InputPath, scriptPath);
}

// As on every desktop, a radio group is one Tab stop: its checked button.
void MainWindow::KeepTabStopOnCheckedRadio(ControlId clicked) {
    const ControlId parent = form::Control(clicked).Parent;
    for (const auto& control : form::Controls()) {
        if (control.Kind != form::ControlKind::RadioButton || control.Parent != parent) continue;
        const HWND button = Control(control.Id);
        const LONG style = ::GetWindowLongA(button, GWL_STYLE);
        const bool checked = ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SetWindowLongA(button, GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void MainWindow::OnCommand(ControlId id, int notification, HWND control) {
    const form::ControlKind kind = form::Control(id).Kind;
    if (notification == BN_CLICKED) {
        if (id == ControlId::FontButton) FontButtonClick();
        if (id == ControlId::OpenButton) OpenButtonClick();
        if (id == ControlId::ConvertButton) ConvertButtonClick();
        if (kind == form::ControlKind::ColorSelector) ColorSelector::DropDown(control, dpi_);
        if (kind == form::ControlKind::RadioButton) KeepTabStopOnCheckedRadio(id);
    } else if (notification == EN_KILLFOCUS && kind == form::ControlKind::SpinField) {
        // a value outside the range becomes the nearer limit when the focus leaves the field
        const int value = form::ClampedSpinValue(form::SpinFieldValue(Text(id)));
        ::SetWindowTextA(control, std::to_string(value).c_str());
    }
}

static void DrawFontButton(const DRAWITEMSTRUCT& item, int dpi) {
    RECT face = item.rcItem;
    ::DrawFrameControl(item.hDC, &face, DFC_BUTTON,
                       DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    // a black triangle pointing right, 6 x 9 pixels at 96 dpi
    const int width = MulDiv(6, dpi, 96), height = MulDiv(9, dpi, 96);
    const int left = (face.left + face.right - width) / 2;
    const int top = (face.top + face.bottom - height) / 2;
    ColorSelector::DrawBlackTriangle(
        item.hDC, {{{left, top}, {left + width, top + height / 2}, {left, top + height}}});
    if (item.itemState & ODS_FOCUS) {
        ::InflateRect(&face, -3, -3);
        ::DrawFocusRect(item.hDC, &face);
    }
}

LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            const int id = LOWORD(wParam) - FirstControlId, notification = HIWORD(wParam);
            const auto control = reinterpret_cast<HWND>(lParam);
            // Enter and Escape elsewhere (IDOK, IDCANCEL) are no control's and do nothing
            if (id < 0 || id >= static_cast<int>(form::ControlCount)) return 0;
            Application::Dispatch(
                window_, [&] { OnCommand(static_cast<ControlId>(id), notification, control); });
            return 0;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item.hwndItem == Control(ControlId::FontButton))
                DrawFontButton(item, dpi_);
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
        case WM_DROPFILES:
            Application::Dispatch(window_, [&] { FileDropped(reinterpret_cast<HDROP>(wParam)); });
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
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<MainWindow*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!form || message == WM_NCCREATE) return ::DefWindowProcW(window, message, wParam, lParam);
    return form->Handle(message, wParam, lParam);
}
