// The pictures (see artwork.h).
#include "artwork.h"

#include "color_selector.h"

// Loads the window's icons from the program's resources and paints the font button from an
// owner-draw request; neither function keeps state between calls.
HICON LoadWindowIcon(HINSTANCE instance, bool small) {
    // Without LR_SHARED the icon belongs to the caller; null means the load failed.
    return static_cast<HICON>(::LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                           ::GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON),
                                           ::GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON), 0));
}

void DrawFontButton(const DRAWITEMSTRUCT& item, int dpi) {
    RECT face = item.rcItem;
    ::DrawFrameControl(item.hDC, &face, DFC_BUTTON,
                       DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    // a black triangle pointing right, 6 x 9 pixels at 96 dpi
    const int width = MulDiv(6, dpi, 96), height = MulDiv(9, dpi, 96);
    // Adding both edges centres the triangle wherever the face starts: at 120 dpi it is 8 wide, so
    // a face from 0 to 30 gives left 11.
    const int left = (face.left + face.right - width) / 2;
    const int top = (face.top + face.bottom - height) / 2;
    ColorSelector::DrawBlackTriangle(
        item.hDC, {{{left, top}, {left + width, top + height / 2}, {left, top + height}}});
    // Shrinks the face only now, after the triangle was placed from it.
    if (item.itemState & ODS_FOCUS) {
        ::InflateRect(&face, -3, -3);
        ::DrawFocusRect(item.hDC, &face);
    }
}
