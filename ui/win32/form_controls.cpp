// The form's controls (see form_controls.h). A group box's controls are children of the window,
// standing at the group box's place plus their own.
#include "form_controls.h"

#include <commctrl.h>

#include <string>

#include "centered_edit.h"
#include "color_selector.h"
#include "layout.h"
#include "quintara/wide_text_win32.h"
#include "spin_field_rules.h"

namespace form = quintara::form;
using form::ControlId;

constexpr int SpinArrowsWidth = 20;  // at 120 pixels per inch: 16 at 96 dpi, the system's own

FormControls::~FormControls() {
    if (font_) ::DeleteObject(font_);
}

int FormControls::Scaled(int pixels) const {
    return form::Scaled(pixels, dpi_);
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

// Where the shared layout puts the control, its caption measured in the window's font (a check
// box's and radio button's with the box and the gap before the text).
RECT FormControls::PlaceOf(const form::ControlDescription& control) const {
    const SIZE text = TextSize(window_, font_, std::string(control.Caption));
    int captionWidth = text.cx;
    if (control.Kind == form::ControlKind::RadioButton ||
        control.Kind == form::ControlKind::CheckBox)
        captionWidth += ::GetSystemMetrics(SM_CXMENUCHECK) + 8;
    const form::ScreenRect place = form::ControlRect(control, dpi_, captionWidth, text.cy, true);
    RECT rect{place.Left, place.Top, place.Right, place.Bottom};
    // a drop-down list's window holds its list as well: a line for each choice below the field
    if (control.Kind == form::ControlKind::ChoiceList)
        rect.bottom += (rect.bottom - rect.top) * static_cast<int>(form::ChoicesOf(control).size());
    return rect;
}

// The window class and styles a control of the form is made with.
struct WindowKind {
    const wchar_t* Class = L"BUTTON";
    DWORD Style = WS_CHILD | WS_VISIBLE;
    DWORD Extended = 0;
};

static WindowKind KindOf(const form::ControlDescription& control, bool groupStart) {
    WindowKind kind;
    kind.Style |= groupStart ? WS_GROUP : 0;
    switch (control.Kind) {
        case form::ControlKind::PictureButton:
            kind.Style |= WS_TABSTOP | BS_OWNERDRAW;
            break;
        case form::ControlKind::Label:
            kind.Class = L"STATIC";
            // the font label is shortened with "..." where it is too long for its room
            kind.Style |= control.RightAligned ? SS_RIGHT : SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS;
            // SS_NOTIFY: the mouse reaches the label, for the font label's tooltip
            kind.Style |= SS_NOPREFIX | SS_NOTIFY;
            break;
        case form::ControlKind::PushButton:
            // BS_NOTIFY: the window hears of its focus, to draw it as the default button
            kind.Style |= WS_TABSTOP | BS_PUSHBUTTON | BS_NOTIFY;
            break;
        case form::ControlKind::GroupBox:
            kind.Style |= BS_GROUPBOX;
            break;
        case form::ControlKind::RadioButton:
            kind.Style |=
                BS_AUTORADIOBUTTON | (form::TakesTabStop(control, control.Value) ? WS_TABSTOP : 0);
            break;
        case form::ControlKind::CheckBox:
            kind.Style |= WS_TABSTOP | BS_AUTOCHECKBOX;
            break;
        case form::ControlKind::Edit:
        case form::ControlKind::SpinField:
            kind.Class = L"EDIT";
            kind.Style |= WS_TABSTOP | ES_AUTOHSCROLL;
            kind.Extended = WS_EX_CLIENTEDGE;
            break;
        case form::ControlKind::ChoiceList:
            kind.Class = L"COMBOBOX";
            kind.Style |= WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
            break;
        case form::ControlKind::ColorSelector:
            break;
    }
    return kind;
}

void FormControls::Make(const form::ControlDescription& control, bool groupStart) {
    const int id = FirstId + static_cast<int>(control.Id);
    const RECT place = PlaceOf(control);
    HWND made = nullptr;
    if (control.Kind == form::ControlKind::ColorSelector) {
        made = ColorSelector::Create(window_, id, place,
                                     static_cast<quintara::ColorValue>(control.Value));
    } else {
        const WindowKind kind = KindOf(control, groupStart);
        const bool list = control.Kind == form::ControlKind::ChoiceList;
        made = ::CreateWindowExW(
            kind.Extended, kind.Class, list ? L"" : quintara::WideFromUtf8(control.Caption).c_str(),
            kind.Style, place.left, place.top, place.right - place.left, place.bottom - place.top,
            window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr),
            nullptr);
    }
    FillIn(made, control);
    ::EnableWindow(made, control.Enabled);
    controls_[Index(control.Id)] = made;
}

// A control made gets its font, its value, and what serves it: a field its centring, a list its
// choices, a number its arrows.
void FormControls::FillIn(HWND made, const form::ControlDescription& control) {
    if (control.Kind == form::ControlKind::Edit || control.Kind == form::ControlKind::SpinField)
        CenteredEdit::Attach(made);  // the numbers on the labels' baseline at any density
    ::SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (control.Kind == form::ControlKind::ChoiceList) {
        for (const std::string_view choice : form::ChoicesOf(control))
            ::SendMessageW(made, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(quintara::WideFromUtf8(choice).c_str()));
        ::SendMessageW(made, CB_SETCURSEL, static_cast<WPARAM>(control.Value), 0);
    }
    if (control.Kind == form::ControlKind::RadioButton ||
        control.Kind == form::ControlKind::CheckBox)
        ::SendMessageW(made, BM_SETCHECK, control.Value ? BST_CHECKED : BST_UNCHECKED, 0);
    if (control.Kind == form::ControlKind::SpinField) {
        // the up-down control takes the edit as its buddy and sits inside the field's place
        const HWND updown =
            ::CreateWindowExW(0, UPDOWN_CLASSW, L"",
                              WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT |
                                  UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                              0, 0, 0, 0, window_, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        AttachArrows(updown, made);
        ::SendMessageW(updown, UDM_SETRANGE32, form::SpinMinimum, form::SpinMaximum);
        ::SendMessageW(updown, UDM_SETPOS32, 0, control.Value);
        upDowns_[Index(control.Id)] = updown;
    }
}

// The up-down control takes the edit as its buddy, which puts it inside the edit's right edge at
// the system's width; it is then widened to the density's width, to the left, and the edit
// narrowed by as much.
void FormControls::AttachArrows(HWND updown, HWND edit) const {
    ::SendMessageW(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit), 0);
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

void FormControls::ChangeDensity(int dpi) {
    dpi_ = dpi;
    const HFONT old = font_;
    font_ = MakeFont();
    for (const auto& control : form::Controls()) {
        const HWND made = Control(control.Id);
        const RECT place = PlaceOf(control);
        ::SetWindowPos(made, nullptr, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        // the arrows take their place in the field again, at the new density's width
        if (const HWND updown = upDowns_[Index(control.Id)]) AttachArrows(updown, made);
    }
    ::DeleteObject(old);
}

HFONT FormControls::MakeFont() const {
    return ::CreateFontW(-Scaled(form::FontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, quintara::WideFromUtf8(form::FontName).c_str());
}

// Controls are made in tab order, each group box (with its labels) just before its first
// control, so that the window's Z order is the tab order.
void FormControls::Build(HWND window, int dpi) {
    window_ = window;
    dpi_ = dpi;
    font_ = MakeFont();
    const auto makeWithLabels = [&](ControlId parent) {
        for (const auto& control : form::Controls())
            if (control.Parent == parent && control.Kind == form::ControlKind::Label)
                Make(control, true);
    };
    makeWithLabels(ControlId::Window);
    ControlId previousParent = ControlId::Window;
    bool previousWasRadio = false;
    for (const form::ControlDescription* control : form::TabOrder()) {
        if (control->Parent != ControlId::Window && !Control(control->Parent)) {
            Make(form::Control(control->Parent), true);
            makeWithLabels(control->Parent);
        }
        const bool radio = control->Kind == form::ControlKind::RadioButton;
        // a radio group goes on until another kind of control or another parent
        const bool groupStart = !(radio && previousWasRadio && control->Parent == previousParent);
        Make(*control, groupStart);
        previousParent = control->Parent;
        previousWasRadio = radio;
    }
}

void FormControls::KeepTabStopOnCheckedRadio(ControlId clicked) {
    const ControlId parent = form::Control(clicked).Parent;
    for (const auto& control : form::Controls()) {
        if (control.Kind != form::ControlKind::RadioButton || control.Parent != parent) continue;
        const HWND button = Control(control.Id);
        const LONG style = ::GetWindowLongW(button, GWL_STYLE);
        const bool checked = ::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SetWindowLongW(
            button, GWL_STYLE,
            form::TakesTabStop(control, checked) ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}
