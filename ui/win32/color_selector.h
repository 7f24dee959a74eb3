// ColorSelector on the Win32 API: an owner-drawn button showing its colour as a swatch with a
// drop-down arrow. A click, Space or Enter opens ColorPopup below it: 20 fixed colours in 4
// columns of 5 rows and "&Other..." for the system colour dialog preset to the current colour.
// The pop-up works by keyboard too (arrows, Enter or Space, Tab to "Other..." and back, Alt+O,
// Escape), which the selector hands it: it never takes the activation from the window. It closes
// after a pick, on a click elsewhere, or when the selector loses the focus.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <array>

#include "quintara/conversion_settings.h"

namespace ColorSelector {

HWND Create(HWND parent, int id, const RECT& place, quintara::ColorValue color);
quintara::ColorValue Color(HWND selector);
void SetColor(HWND selector, quintara::ColorValue color);
// Draws the selector; the parent passes its WM_DRAWITEM here.
void Draw(const DRAWITEMSTRUCT& item);
// A black triangle with the given corners (the selector's arrow, the font button's picture).
void DrawBlackTriangle(HDC dc, const std::array<POINT, 3>& corners);
// Opens the pop-up below the selector, at the window's density (dots per inch).
void DropDown(HWND selector, int dpi);
// The open pop-up, if any.
HWND Popup();

}  // namespace ColorSelector

namespace ColorPopup {

// Picks the colour at index as a click on it does (tests and the keyboard).
void Pick(HWND popup, int index);
// The colour the keyboard is on (0 to 19), 20 for "Other...", or -1 for none.
int FocusedItem();

}  // namespace ColorPopup
