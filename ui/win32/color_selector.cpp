// The colour selector and its pop-up on the Win32 API (see color_selector.h). A COLORREF is
// 0x00BBGGRR, the engine's colour value, so colours pass unchanged.
#include "color_selector.h"

#include <commctrl.h>
#include <commdlg.h>

#include "layout.h"

namespace {

using quintara::form::PopupCell;
using quintara::form::PopupCellSpacing;
using quintara::form::PopupMargin;
constexpr int ColorCount = static_cast<int>(quintara::form::PopupColors.size());
constexpr int OtherItem = ColorCount;  // the keyboard's place on "Other...", after the colours
constexpr UINT_PTR SubclassId = 1;
const wchar_t* const PopupClass = L"QuintaraColorForm";
const wchar_t* const OtherCaption = L"&Other...";

struct PopupState {
    HWND Selector = nullptr;
    HWND Window = nullptr;
    int Focused = -1;           // the colour the keyboard is on in the grid, or none
    bool OnOther = false;       // the keyboard is on "Other..." (Tab goes back to Focused)
    bool OtherPressed = false;  // the mouse went down on "Other..." and has not come up
    bool ChoosingOther = false;
    bool Closing = false;
    int Dpi = 96;
    int Scale(int pixels) const { return MulDiv(pixels, Dpi, 96); }
};

// The one pop-up that can be open at a time.
PopupState& OpenPopup() {
    static PopupState state;
    return state;
}

}  // namespace

// The pop-up never takes the activation from the window, as a combo box's list does not: the
// selector keeps the focus and hands the pop-up its keys, and the pop-up holds the mouse capture
// so that a click anywhere else closes it.
namespace ColorPopup {

static RECT CellRect(int index) {
    const PopupState& state = OpenPopup();
    const int left = state.Scale(PopupMargin + quintara::form::PopupColumn(index) *
                                                   (PopupCell + PopupCellSpacing));
    const int top =
        state.Scale(PopupMargin + quintara::form::PopupRow(index) * (PopupCell + PopupCellSpacing));
    return RECT{left, top, left + state.Scale(PopupCell), top + state.Scale(PopupCell)};
}

static int GridWidth() {
    return OpenPopup().Scale(quintara::form::PopupColumns * (PopupCell + PopupCellSpacing) -
                             PopupCellSpacing);
}

static int GridHeight() {
    return OpenPopup().Scale(quintara::form::PopupRows * (PopupCell + PopupCellSpacing) -
                             PopupCellSpacing);
}

// "Other...", drawn by the pop-up as a push button below the grid.
static RECT OtherRect() {
    const PopupState& state = OpenPopup();
    const int left = state.Scale(PopupMargin), top = GridHeight() + 2 * state.Scale(PopupMargin);
    return RECT{left, top, left + GridWidth(), top + state.Scale(23)};
}

static void Close() {
    PopupState& state = OpenPopup();
    if (!state.Window || state.Closing) return;
    state.Closing = true;
    ::DestroyWindow(state.Window);
}

void Pick(HWND popup, int index) {
    PopupState& state = OpenPopup();
    if (popup != state.Window || index < 0 || index >= ColorCount) return;
    ColorSelector::SetColor(state.Selector,
                            quintara::form::PopupColors[static_cast<size_t>(index)]);
    Close();
}

int FocusedItem() {
    return OpenPopup().OnOther ? OtherItem : OpenPopup().Focused;
}

static void ChooseOther() {
    PopupState& state = OpenPopup();
    state.ChoosingOther = true;
    ::ReleaseCapture();
    ::ShowWindow(state.Window, SW_HIDE);
    static COLORREF custom[16] = {};
    CHOOSECOLORW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = ::GetParent(state.Selector);
    choose.rgbResult = ColorSelector::Color(state.Selector);
    choose.lpCustColors = custom;
    choose.Flags = CC_RGBINIT | CC_ANYCOLOR;
    if (::ChooseColorW(&choose)) ColorSelector::SetColor(state.Selector, choose.rgbResult);
    Close();
}

static void PaintOther(HDC dc) {
    const PopupState& state = OpenPopup();
    RECT face = OtherRect();
    ::DrawFrameControl(dc, &face, DFC_BUTTON,
                       DFCS_BUTTONPUSH | (state.OtherPressed ? DFCS_PUSHED : 0));
    // the window's own font at its density, which its controls (the selector among them) carry
    const HGDIOBJ old = ::SelectObject(
        dc, reinterpret_cast<HFONT>(::SendMessageW(state.Selector, WM_GETFONT, 0, 0)));
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    RECT text = face;
    if (state.OtherPressed) ::OffsetRect(&text, 1, 1);
    ::DrawTextW(dc, OtherCaption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, old);
    if (state.OnOther) {
        ::InflateRect(&face, -3, -3);
        ::DrawFocusRect(dc, &face);
    }
}

static void Paint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(window, &paint);
    const PopupState& state = OpenPopup();
    const quintara::ColorValue current = ColorSelector::Color(state.Selector);
    for (int index = 0; index < ColorCount; ++index) {
        RECT cell = CellRect(index);
        const quintara::ColorValue color = quintara::form::PopupColors[static_cast<size_t>(index)];
        RECT focus = cell;
        if (color == current) ::DrawEdge(dc, &cell, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FillRect(dc, &cell, brush);
        ::DeleteObject(brush);
        ::FrameRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
        if (index == state.Focused && !state.OnOther) {
            ::InflateRect(&focus, 2, 2);
            ::DrawFocusRect(dc, &focus);
        }
    }
    PaintOther(dc);
    ::EndPaint(window, &paint);
}

static void MoveFocus(int item) {
    OpenPopup().Focused = item;
    ::InvalidateRect(OpenPopup().Window, nullptr, TRUE);
}

// The pop-up's keyboard, in the grid of colours and on "Other...": the arrows move between the
// colours, Enter and Space pick one, Tab goes between the grid and "Other...", Escape closes;
// other keys do nothing while the pop-up is open.
static void HandleKey(WPARAM key) {
    PopupState& state = OpenPopup();
    const bool onOther = state.OnOther;
    switch (key) {
        case VK_ESCAPE:
            Close();
            break;
        case VK_TAB:
            state.OnOther = !onOther;  // the grid keeps its place
            ::InvalidateRect(state.Window, nullptr, TRUE);
            break;
        case VK_RETURN:
        case VK_SPACE:
            if (onOther)
                ChooseOther();
            else if (state.Focused >= 0)
                Pick(state.Window, state.Focused);
            break;
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
            if (onOther) return;
            MoveFocus(quintara::form::PopupNeighbour(state.Focused,
                                                     key == VK_LEFT    ? -1
                                                     : key == VK_RIGHT ? 1
                                                                       : 0,
                                                     key == VK_UP     ? -1
                                                     : key == VK_DOWN ? 1
                                                                      : 0));
            break;
        default:
            break;
    }
}

static POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// A press outside the pop-up closes it; on a colour it picks the colour; on "Other..." it
// pushes the button, which acts when the mouse comes up on it.
static bool IsInside(HWND window, POINT point) {
    RECT client;
    ::GetClientRect(window, &client);
    return ::PtInRect(&client, point);
}

static void MouseDown(HWND window, POINT point) {
    if (!IsInside(window, point)) {
        Close();
        return;
    }
    for (int index = 0; index < ColorCount; ++index) {
        const RECT cell = CellRect(index);
        if (::PtInRect(&cell, point)) {
            Pick(window, index);
            return;
        }
    }
    const RECT other = OtherRect();
    if (::PtInRect(&other, point)) {
        OpenPopup().OtherPressed = true;
        ::InvalidateRect(window, &other, TRUE);
    }
}

static void MouseUp(HWND window, POINT point) {
    PopupState& state = OpenPopup();
    if (!state.OtherPressed) return;
    state.OtherPressed = false;
    const RECT other = OtherRect();
    ::InvalidateRect(window, &other, TRUE);
    if (::PtInRect(&other, point)) ChooseOther();
}

static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    PopupState& state = OpenPopup();
    switch (message) {
        case WM_PAINT:
            Paint(window);
            return 0;
        case WM_MOUSEACTIVATE:
            return MA_NOACTIVATE;
        case WM_LBUTTONDOWN:
            MouseDown(window, PointOf(lParam));
            return 0;
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
            if (!IsInside(window, PointOf(lParam))) Close();
            return 0;
        case WM_LBUTTONUP:
            MouseUp(window, PointOf(lParam));
            return 0;
        case WM_CAPTURECHANGED:
            // another window took the mouse: the pop-up is done with
            if (reinterpret_cast<HWND>(lParam) != window && !state.ChoosingOther)
                ::PostMessageW(window, WM_CLOSE, 0, 0);
            return 0;
        case WM_DESTROY:
            if (state.Window == window) {
                const HWND selector = state.Selector;
                state = PopupState{};
                ::InvalidateRect(selector, nullptr, TRUE);
            }
            return 0;
        default:
            return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

// The selector while its pop-up is open: every key is the pop-up's (the dialog keys of the
// window's message loop included), Alt+O opens "Other...", and the pop-up closes when the
// selector loses the focus (another program, say).
static LRESULT CALLBACK SelectorProcedure(HWND selector, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR) {
    const PopupState& state = OpenPopup();
    if (state.Window && state.Selector == selector && !state.ChoosingOther) {
        switch (message) {
            case WM_GETDLGCODE:
                return DLGC_WANTALLKEYS | DLGC_WANTMESSAGE |
                       ::DefSubclassProc(selector, message, wParam, lParam);
            case WM_KEYDOWN:
                HandleKey(wParam);
                return 0;
            case WM_KEYUP:
            case WM_CHAR:
                return 0;
            case WM_SYSCHAR:
                if (wParam == 'o' || wParam == 'O') ChooseOther();
                return 0;
            case WM_KILLFOCUS:
                Close();
                break;
            default:
                break;
        }
    }
    if (message == WM_NCDESTROY) ::RemoveWindowSubclass(selector, SelectorProcedure, SubclassId);
    return ::DefSubclassProc(selector, message, wParam, lParam);
}

}  // namespace ColorPopup

namespace ColorSelector {

HWND Create(HWND parent, int id, const RECT& place, quintara::ColorValue color) {
    const HWND selector = ::CreateWindowExW(
        0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_OWNERDRAW, place.left,
        place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
    SetColor(selector, color);
    ::SetWindowSubclass(selector, ColorPopup::SelectorProcedure, SubclassId, 0);
    return selector;
}

quintara::ColorValue Color(HWND selector) {
    return static_cast<quintara::ColorValue>(::GetWindowLongPtrW(selector, GWLP_USERDATA));
}

void SetColor(HWND selector, quintara::ColorValue color) {
    ::SetWindowLongPtrW(selector, GWLP_USERDATA, static_cast<LONG_PTR>(color & 0xFFFFFF));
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
    DrawBlackTriangle(item.hDC,
                      {{{left, top}, {left + arrow, top}, {left + arrow / 2, top + arrow / 2}}});
    if (item.itemState & ODS_FOCUS) {
        RECT focus = face;
        ::InflateRect(&focus, -3, -3);
        ::DrawFocusRect(item.hDC, &focus);
    }
}

static void RegisterPopupClass() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSW popupClass{};
    popupClass.style = CS_DROPSHADOW;
    popupClass.lpfnWndProc = ColorPopup::Procedure;
    popupClass.hInstance = ::GetModuleHandleW(nullptr);
    popupClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    popupClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    popupClass.lpszClassName = PopupClass;
    ::RegisterClassW(&popupClass);
    registered = true;
}

// Where the pop-up opens: below the selector where the screen has room (see layout.h).
static POINT PopupCorner(HWND selector, int width, int height) {
    RECT place;
    ::GetWindowRect(selector, &place);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromWindow(selector, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    const quintara::form::ScreenPoint corner =
        quintara::form::PopupCorner({place.left, place.top, place.right, place.bottom}, width,
                                    height, {work.left, work.top, work.right, work.bottom});
    return POINT{corner.X, corner.Y};
}

void DropDown(HWND selector, int dpi) {
    PopupState& state = OpenPopup();
    if (state.Window) return;
    RegisterPopupClass();
    const HWND owner = ::GetParent(selector);
    state.Selector = selector;
    state.Dpi = dpi;
    const RECT other = ColorPopup::OtherRect();
    const int width = ColorPopup::GridWidth() + 2 * state.Scale(PopupMargin) + 2;
    const int height = other.bottom + state.Scale(PopupMargin) + 2;
    const POINT corner = PopupCorner(selector, width, height);
    state.Window = ::CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, PopupClass, L"",
                                     WS_POPUP | WS_BORDER, corner.x, corner.y, width, height, owner,
                                     nullptr, ::GetModuleHandleW(nullptr), nullptr);
    state.Focused = quintara::form::PopupIndexOf(Color(selector));
    ::InvalidateRect(selector, nullptr, TRUE);
    ::ShowWindow(state.Window, SW_SHOWNOACTIVATE);
    ::SetFocus(selector);  // the keys come to the pop-up through its selector
    ::SetCapture(state.Window);
}

HWND Popup() {
    return OpenPopup().Window;
}

}  // namespace ColorSelector
