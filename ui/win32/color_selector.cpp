// The colour selector and its pop-up on the Win32 API (see color_selector.h). A COLORREF is
// 0x00BBGGRR, the engine's colour value, so colours pass unchanged.
#include "color_selector.h"

#include <commdlg.h>

#include "layout.h"

namespace {

constexpr int OtherId = 100;
using quintara::form::PopupCell;
using quintara::form::PopupCellSpacing;
using quintara::form::PopupMargin;
constexpr int ColorCount = static_cast<int>(quintara::form::PopupColors.size());
const char* const PopupClass = "QuintaraColorForm";

struct PopupState {
    HWND Selector = nullptr;
    HWND Window = nullptr;
    HWND Other = nullptr;
    WNDPROC OtherProcedure = nullptr;  // the button's own, which ours hands on to
    int Focused = -1;                  // the colour the keyboard is on, or none
    bool ChoosingOther = false;
    int Scale(int pixels) const { return MulDiv(pixels, Dpi, 96); }
    int Dpi = 96;
};

// The one pop-up that can be open at a time (it closes when it loses the focus).
PopupState& OpenPopup() {
    static PopupState state;
    return state;
}

}  // namespace

namespace ColorPopup {

static RECT CellRect(int index) {
    const PopupState& state = OpenPopup();
    const int left = state.Scale(PopupMargin + quintara::form::PopupColumn(index) *
                                                   (PopupCell + PopupCellSpacing));
    const int top =
        state.Scale(PopupMargin + quintara::form::PopupRow(index) * (PopupCell + PopupCellSpacing));
    return RECT{left, top, left + state.Scale(PopupCell), top + state.Scale(PopupCell)};
}

static void Close() {
    PopupState& state = OpenPopup();
    if (state.Window) ::DestroyWindow(state.Window);
}

void Pick(HWND popup, int index) {
    PopupState& state = OpenPopup();
    if (popup != state.Window || index < 0 || index >= ColorCount) return;
    ColorSelector::SetColor(state.Selector,
                            quintara::form::PopupColors[static_cast<size_t>(index)]);
    Close();
}

static void ChooseOther() {
    PopupState& state = OpenPopup();
    state.ChoosingOther = true;
    ::ShowWindow(state.Window, SW_HIDE);
    static COLORREF custom[16] = {};
    CHOOSECOLORA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = ::GetParent(state.Selector);
    choose.rgbResult = ColorSelector::Color(state.Selector);
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_ANYCOLOR;
    if (::ChooseColorA(&choose)) ColorSelector::SetColor(state.Selector, choose.rgbResult);
    Close();
}

static void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    const quintara::ColorValue current = ColorSelector::Color(OpenPopup().Selector);
    for (int index = 0; index < ColorCount; ++index) {
        RECT cell = CellRect(index);
        const quintara::ColorValue color = quintara::form::PopupColors[static_cast<size_t>(index)];
        RECT focus = cell;
        if (color == current) ::DrawEdge(dc, &cell, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(dc, &cell, brush);
        ::DeleteObject(brush);
        ::FrameRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        if (index == OpenPopup().Focused && ::GetFocus() == window) {
            ::InflateRect(&focus, 2, 2);
            ::DrawFocusRect(dc, &focus);
        }
    }
    ::EndPaint(window, &paint);
}

// The pop-up's keyboard, in the grid of colours and on "Other...": the arrows move between the
// colours, Enter and Space pick one, Tab goes between the grid and "Other...", Escape closes.
// Returns whether the key was the pop-up's.
static bool HandleKey(HWND focused, WPARAM key) {
    PopupState& state = OpenPopup();
    const bool onOther = focused == state.Other;
    switch (key) {
        case VK_ESCAPE:
            Close();
            return true;
        case VK_TAB:
            ::SetFocus(onOther ? state.Window : state.Other);
            ::InvalidateRect(state.Window, nullptr, TRUE);
            return true;
        case VK_RETURN:
        case VK_SPACE:
            if (onOther) {
                if (key == VK_SPACE) return false;  // the button's own click
                ChooseOther();
            } else if (state.Focused >= 0) {
                Pick(state.Window, state.Focused);
            }
            return true;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (onOther) return false;
            state.Focused = quintara::form::PopupNeighbour(state.Focused,
                                                           key == VK_LEFT    ? -1
                                                           : key == VK_RIGHT ? 1
                                                                             : 0,
                                                           key == VK_UP     ? -1
                                                           : key == VK_DOWN ? 1
                                                                            : 0);
            ::InvalidateRect(state.Window, nullptr, TRUE);
            return true;
        default:
            return false;
    }
}

// Alt+O opens "&Other..." from anywhere in the pop-up.
static bool IsAltO(UINT message, WPARAM character) {
    return message == WM_SYSCHAR && (character == 'o' || character == 'O');
}

static LRESULT CALLBACK OtherButtonProcedure(HWND button, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    const WNDPROC own = OpenPopup().OtherProcedure;
    if (message == WM_KEYDOWN && HandleKey(button, wParam)) return 0;
    if (IsAltO(message, wParam)) {
        ChooseOther();
        return 0;
    }
    return ::CallWindowProcA(own, button, message, wParam, lParam);
}

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupState& state = OpenPopup();
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_LBUTTONDOWN: {
            const POINT point{static_cast<short>(LOWORD(lParam)),
                              static_cast<short>(HIWORD(lParam))};
            for (int index = 0; index < ColorCount; ++index) {
                const RECT cell = CellRect(index);
                if (::PtInRect(&cell, point)) {
                    Pick(window, index);
                    return 0;
                }
            }
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == OtherId) ChooseOther();
            return 0;
        case WM_KEYDOWN:
            HandleKey(window, wParam);
            return 0;
        case WM_SYSCHAR:
            if (IsAltO(message, wParam)) {
                ChooseOther();
                return 0;
            }
            return ::DefWindowProcA(window, message, wParam, lParam);
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            ::InvalidateRect(window, nullptr, TRUE);  // the focus rectangle comes and goes
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) == WA_INACTIVE && !state.ChoosingOther)
                ::PostMessageA(window, WM_CLOSE, 0, 0);  // the pop-up lost the focus
            return 0;
        case WM_DESTROY:
            if (state.Window == window) {
                const HWND selector = state.Selector;
                state = PopupState{};
                ::InvalidateRect(selector, nullptr, TRUE);
            }
            return 0;
        default:
            return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace ColorPopup

namespace ColorSelector {

HWND Create(HWND parent, int id, const RECT& place, quintara::ColorValue color) {
    const HWND selector = ::CreateWindowExA(
        0, "BUTTON", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, place.left,
        place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleA(nullptr), nullptr);
    SetColor(selector, color);
    return selector;
}

quintara::ColorValue Color(HWND selector) {
    return static_cast<quintara::ColorValue>(::GetWindowLongPtrA(selector, GWLP_USERDATA));
}

void SetColor(HWND selector, quintara::ColorValue color) {
    ::SetWindowLongPtrA(selector, GWLP_USERDATA, static_cast<LONG_PTR>(color & 0xFFFFFF));
    ::InvalidateRect(selector, nullptr, TRUE);
}

void DrawBlackTriangle(HDC dc, const std::array<POINT, 3>& corners) {
    const HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(BLACK_BRUSH));
    const HGDIOBJ oldPen = ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
    ::Polygon(dc, corners.data(), 3);
    ::SelectObject(dc, oldBrush);
    ::SelectObject(dc, oldPen);
}

void Draw(const DRAWITEMSTRUCT& item) {
    RECT face = item.rcItem;
    const bool open = OpenPopup().Selector == item.hwndItem;
    ::DrawFrameControl(
        item.hDC, &face, DFC_BUTTON,
        DFCS_BUTTONPUSH | (open || (item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    const int height = face.bottom - face.top;
    const int arrow = height / 3 > 8 ? height / 3 : 8;
    RECT swatch{face.left + 5, face.top + 5, face.right - arrow - 8, face.bottom - 5};
    HBRUSH brush = ::CreateSolidBrush(Color(item.hwndItem));
    ::FillRect(item.hDC, &swatch, brush);
    ::DeleteObject(brush);
    ::FrameRect(item.hDC, &swatch, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // the drop-down arrow: a small black triangle pointing down
    const int left = face.right - arrow - 5, top = face.top + (height - arrow / 2) / 2;
    const POINT triangle[3] = {
        {left, top}, {left + arrow, top}, {left + arrow / 2, top + arrow / 2}};
    const HGDIOBJ oldBrush = ::SelectObject(item.hDC, ::GetStockObject(BLACK_BRUSH));
    const HGDIOBJ oldPen = ::SelectObject(item.hDC, ::GetStockObject(BLACK_PEN));
    ::Polygon(item.hDC, triangle, 3);
    ::SelectObject(item.hDC, oldBrush);
    ::SelectObject(item.hDC, oldPen);
    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(item.hDC, &focus);
    }
}

static void RegisterPopupClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA popupClass{};
    popupClass.style = CS_DROPSHADOW;
    popupClass.lpfnWndProc = ColorPopup::Procedure;
    popupClass.hInstance = ::GetModuleHandleA(nullptr);
    popupClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    popupClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    popupClass.lpszClassName = PopupClass;
    ::RegisterClassA(&popupClass);
    registered = true;
}

void DropDown(HWND selector) {
    PopupState& state = OpenPopup();
    if (state.Window) return;
    RegisterPopupClass();
    const HWND owner = ::GetParent(selector);
    state.Selector = selector;
    const HDC screen = ::GetDC(owner);
    state.Dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(owner, screen);
    const int gridWidth = state.Scale(
        quintara::form::PopupColumns * (PopupCell + PopupCellSpacing) - PopupCellSpacing);
    const int gridHeight =
        state.Scale(quintara::form::PopupRows * (PopupCell + PopupCellSpacing) - PopupCellSpacing);
    const int buttonHeight = state.Scale(23);
    const int width = gridWidth + 2 * state.Scale(PopupMargin) + 2;
    const int height = gridHeight + buttonHeight + 3 * state.Scale(PopupMargin) + 2;
    RECT place;
    ::GetWindowRect(selector, &place);
    state.Window = ::CreateWindowExA(WS_EX_TOOLWINDOW, PopupClass, "", WS_POPUP | WS_BORDER,
                                     place.left, place.bottom, width, height, owner, nullptr,
                                     ::GetModuleHandleA(nullptr), nullptr);
    const HWND other = ::CreateWindowExA(
        0, "BUTTON", "&Other...", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
        state.Scale(PopupMargin), gridHeight + 2 * state.Scale(PopupMargin), gridWidth,
        buttonHeight, state.Window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(OtherId)),
        ::GetModuleHandleA(nullptr), nullptr);
    // the window's own font at its density, which its controls (the selector among them) carry
    ::SendMessageA(other, WM_SETFONT, ::SendMessageA(selector, WM_GETFONT, 0, 0), TRUE);
    state.Other = other;
    state.OtherProcedure = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        other, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ColorPopup::OtherButtonProcedure)));
    state.Focused = quintara::form::PopupIndexOf(Color(selector));
    ::InvalidateRect(selector, nullptr, TRUE);
    ::ShowWindow(state.Window, SW_SHOW);
    ::SetFocus(state.Window);
}

HWND Popup() {
    return OpenPopup().Window;
}

}  // namespace ColorSelector
