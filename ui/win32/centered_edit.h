// A single-line edit whose line of text stands in the middle of its box at any density. The
// system's edit puts its text just below the border, which at high density leaves the numbers
// above the baseline of the labels beside them; the room above and below the line becomes part
// of the edit's frame, painted in its background, so typing, Tab and Enter work as in any edit.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace CenteredEdit {

// Centres the edit's line from now on, also after a new font or size.
void Attach(HWND edit);

}  // namespace CenteredEdit
