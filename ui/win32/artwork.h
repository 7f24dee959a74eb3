// The pictures of quintara.exe: the window's icons, from its resources at the system's sizes, and
// the font button's black triangle.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// The icon's image nearest the system's size for a window's large (SM_CXICON) or small
// (SM_CXSMICON) icon.
HICON LoadWindowIcon(HINSTANCE instance, bool small);

// The font button: a push button's face with a black triangle pointing right, and the focus.
void DrawFontButton(const DRAWITEMSTRUCT& item, int dpi);
