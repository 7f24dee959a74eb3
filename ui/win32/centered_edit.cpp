// The centred edit (see centered_edit.h): a subclass that moves the client area, where the edit
// draws its line, to the middle of the box, and paints the room it leaves above and below.
#include "centered_edit.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR SubclassId = 1;

// The height of a line in the edit's font, and a pixel above and below it for the caret.
int LineRoom(HWND edit) {
    const HDC dc = ::GetDC(edit);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HFONT>(::SendMessageW(edit, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(edit, dc);
    return metrics.tmHeight + 2;
}

// The client area the system gives the edit (inside its border), shrunk to the line's room in
// its middle.
void CentreClientArea(HWND edit, RECT& client) {
    const int spare = (client.bottom - client.top) - LineRoom(edit);
    if (spare <= 0) return;
    client.top += spare / 2;
    client.bottom -= spare - spare / 2;
}

// Paints the room between the border and the client area in the edit's own background, which
// the window gives it as it does for the client area (a disabled edit's is the dialog colour).
void PaintRoom(HWND edit) {
    RECT window, client;
    ::GetWindowRect(edit, &window);
    ::GetClientRect(edit, &client);
    ::MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
    ::OffsetRect(&client, -window.left, -window.top);
    ::OffsetRect(&window, -window.left, -window.top);
    const RECT inside{client.left, window.top + ::GetSystemMetrics(SM_CYEDGE), client.right,
                      window.bottom - ::GetSystemMetrics(SM_CYEDGE)};
    const HDC dc = ::GetWindowDC(edit);
    const bool editable =
        ::IsWindowEnabled(edit) && !(::GetWindowLongW(edit, GWL_STYLE) & ES_READONLY);
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(::GetParent(edit), editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                       reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(edit)));
    const RECT above{inside.left, inside.top, inside.right, client.top};
    const RECT below{inside.left, client.bottom, inside.right, inside.bottom};
    if (above.bottom > above.top) ::FillRect(dc, &above, brush);
    if (below.bottom > below.top) ::FillRect(dc, &below, brush);
    ::ReleaseDC(edit, dc);
}

void RecalculateFrame(HWND edit) {
    ::SetWindowPos(edit, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK Procedure(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                           DWORD_PTR) {
    switch (message) {
        case WM_NCCALCSIZE: {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0]
                                  : *reinterpret_cast<RECT*>(lParam);
            CentreClientArea(edit, client);
            return result;
        }
        case WM_NCPAINT: {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            PaintRoom(edit);
            return result;
        }
        case WM_NCHITTEST: {
            // a click in the room above or below the line is a click in the edit
            const LRESULT hit = ::DefSubclassProc(edit, message, wParam, lParam);
            return hit == HTNOWHERE || hit == HTBORDER ? HTCLIENT : hit;
        }
        case WM_SETFONT: {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            RecalculateFrame(edit);
            return result;
        }
        case WM_ENABLE: {
            const LRESULT result = ::DefSubclassProc(edit, message, wParam, lParam);
            ::RedrawWindow(edit, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
            return result;
        }
        case WM_NCDESTROY:
            ::RemoveWindowSubclass(edit, Procedure, SubclassId);
            return ::DefSubclassProc(edit, message, wParam, lParam);
        default:
            return ::DefSubclassProc(edit, message, wParam, lParam);
    }
}

}  // namespace

namespace CenteredEdit {

void Attach(HWND edit) {
    ::SetWindowSubclass(edit, Procedure, SubclassId, 0);
    RecalculateFrame(edit);
}

}  // namespace CenteredEdit
