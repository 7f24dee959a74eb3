// The Win32 window (see Unit1.h). Every control is a child of the window, created in the order
// Tab visits them, so that the dialog keyboard of the message loop follows the form's tab order;
// a group box's controls stand at the group box's place plus their own.
#include "Unit1.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <set>
#include <vector>

#include "application.h"
#include "color_selector.h"
#include "convertfile.h"
#include "form_description.h"

namespace form = quintara::form;

// Builds the main window from the shared form description and turns its Windows messages into the
// user's actions. The constructor creates the window, its font and then the controls, which are
// recorded by name and by id; messages find a control's name through the id, and the methods find
// its handle through the name. Procedure hands messages to Handle, which passes commands to
// OnCommand and so to the click handlers. The chosen font and paths are kept in members, while the
// other settings stay in the controls until Button2Click has them read for the conversion.
constexpr const char* WindowClass = "QuintaraForm1";
constexpr int FirstControlId = 1000;  // above IDOK and IDCANCEL, which the dialog keys send

TForm1::TForm1() {
    // A window class belongs to the whole process, and registering the same name again fails, so a
    // second form skips this.
    static bool registered = false;
    const HINSTANCE instance = ::GetModuleHandleA(nullptr);
    if (!registered) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = instance;
        windowClass.hIcon = ::LoadIconA(instance, "MAINICON");
        windowClass.hIconSm = windowClass.hIcon;
        windowClass.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        // Windows takes a system colour in place of a brush as its index plus one, so that colour
        // 0 is not mistaken for no brush.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = WindowClass;
        ::RegisterClassExA(&windowClass);
        registered = true;
    }
    const HDC screen = ::GetDC(nullptr);
    dpi_ = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    // The form's measures are those of the client area; the call below widens them by the caption
    // and borders. The left and top edges can turn negative, so the size is taken as a difference:
    // a client 400 wide with borders of 3 runs from -3 to 403 and gives 406.
    RECT frame{0, 0, Scaled(form::ClientWidth), Scaled(form::ClientHeight)};
    ::AdjustWindowRectEx(&frame, style, FALSE, WS_EX_CONTROLPARENT);
    window_ =
        ::CreateWindowExA(WS_EX_CONTROLPARENT, WindowClass, std::string(form::Caption).c_str(),
                          style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance, this);
    // A negative height asks for the height of the characters without the leading above them. The
    // font has to exist before BuildControls, which measures captions with it.
    font_ = ::CreateFontA(-Scaled(form::FontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                          DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, std::string(form::FontName).c_str());
    BuildControls();
    // Comes after BuildControls, because FormCreate writes into Label3.
    TApplication::Dispatch(window_, [this] { FormCreate(); });
}

TForm1::~TForm1() {
    // When the user has closed the window it is already destroyed, and only the font is left to
    // free. The font goes last, since controls use the handle they were given and do not own it.
    if (::IsWindow(window_)) ::DestroyWindow(window_);
    ::DeleteObject(font_);
}

HWND TForm1::Control(std::string_view name) const {
    // A name under which no control has been made gives nullptr.
    const auto found = controls_.find(name);
    return found == controls_.end() ? nullptr : found->second;
}

// The place of a control in the window: its own, plus its group box's.
static RECT PlaceInWindow(const form::ControlDescription& control) {
    int left = control.Where.Left, top = control.Where.Top;
    // Only one level of nesting is added. A control at 8, 16 in a group box at 10, 20 stands at
    // 18, 36, still in design units.
    if (!control.Parent.empty()) {
        const form::ControlDescription* group = &form::Control(control.Parent);
        left += group->Where.Left;
        top += group->Where.Top;
    }
    return RECT{left, top, left + control.Where.Width, top + control.Where.Height};
}

static SIZE TextSize(HWND window, HFONT font, const std::string& text) {
    const HDC dc = ::GetDC(window);
    // Without this the text would be measured in the device context's default font. The old font
    // is put back before the context is released.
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
RECT TForm1::PlaceOf(const form::ControlDescription& control) const {
    const RECT design = PlaceInWindow(control);
    const std::string caption(control.Caption);
    int left = Scaled(design.left), top = Scaled(design.top);
    int width = Scaled(design.right - design.left), height = Scaled(design.bottom - design.top);
    if (control.Kind == form::ControlKind::Label) {
        const SIZE text = TextSize(window_, font_, caption);
        height = text.cy;
        // The right edge stays where the design has it and the label grows to the left: at left 20
        // and width 50 the edge is 70, so a text 62 wide moves left to 8.
        if (control.RightAligned) {
            const int right = left + width;
            width = std::max(width, static_cast<int>(text.cx));
            left = right - width;
        } else if (control.Name == "Label3") {
            // This label's text changes with the chosen font, so its width is the room there is,
            // ending 6 design units before Button1, and not the size of its first caption.
            width = Scaled(form::Control("Button1").Where.Left - 6) - left;  // up to Open
        } else {
            width = text.cx;
        }
    }
    if (control.Kind == form::ControlKind::RadioButton ||
        control.Kind == form::ControlKind::CheckBox)
        width = std::max(width, CheckedCaptionWidth(window_, font_, caption));
    return RECT{left, top, left + width, top + height};
}

// Creates one control from its description, gives it its font and starting state, and records it.
// groupStart sets WS_GROUP, which ends the run of controls before it that the arrow keys move
// through.
HWND TForm1::MakeControl(std::string_view name, bool groupStart) {
    const form::ControlDescription& control = form::Control(name);
    const char* windowClass = "BUTTON";
    DWORD style = WS_CHILD | WS_VISIBLE | (groupStart ? WS_GROUP : 0);
    DWORD extended = 0;
    switch (control.Kind) {
        case form::ControlKind::PictureButton:
            // Windows leaves the painting to the window: it sends WM_DRAWITEM, which Handle
            // answers with DrawFontButton.
            style |= WS_TABSTOP | BS_OWNERDRAW;
            break;
        case form::ControlKind::Label:
            windowClass = "STATIC";
            // the font label is shortened with "..." where it is too long for its room
            style |= control.RightAligned ? SS_RIGHT : SS_LEFTNOWORDWRAP | SS_ENDELLIPSIS;
            // An ampersand in a font's name is shown as it is, not taken as the mark of a shortcut
            // letter.
            style |= SS_NOPREFIX;
            break;
        case form::ControlKind::PushButton:
            style |= WS_TABSTOP | BS_PUSHBUTTON;
            break;
        case form::ControlKind::GroupBox:
            style |= BS_GROUPBOX;
            break;
        case form::ControlKind::RadioButton:
            // Only the button checked at the start is a Tab stop; KeepTabStopOnCheckedRadio moves
            // the stop with later clicks.
            style |= BS_AUTORADIOBUTTON | (control.Value ? WS_TABSTOP : 0);
            break;
        case form::ControlKind::CheckBox:
            style |= WS_TABSTOP | BS_AUTOCHECKBOX;
            break;
        case form::ControlKind::Edit:
        case form::ControlKind::SpinEdit:
            windowClass = "EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            extended = WS_EX_CLIENTEDGE;
            break;
        case form::ControlKind::ColorSelector:
            break;
    }
    // Ids count up with the controls made: 1000, 1001 and so on. They stay unique as long as
    // names_ only grows.
    const int id = FirstControlId + static_cast<int>(names_.size());
    const RECT place = PlaceOf(control);
    HWND made = nullptr;
    if (control.Kind == form::ControlKind::ColorSelector) {
        made = TColorSelector::Create(window_, id, place,
                                      static_cast<quintara::ColorValue>(control.Value));
    } else {
        // For a child window the menu argument carries the control's id, which comes back in
        // WM_COMMAND.
        made = ::CreateWindowExA(extended, windowClass, std::string(control.Caption).c_str(), style,
                                 place.left, place.top, place.right - place.left,
                                 place.bottom - place.top, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 ::GetModuleHandleA(nullptr), nullptr);
    }
    ::SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    if (control.Kind == form::ControlKind::RadioButton ||
        control.Kind == form::ControlKind::CheckBox)
        ::SendMessageA(made, BM_SETCHECK, control.Value ? BST_CHECKED : BST_UNCHECKED, 0);
    // UDS_SETBUDDYINT has the arrows write their position into the edit, so setting the position
    // also fills in the starting number. Buddy and range therefore come first; a position outside
    // the range would be cut to it.
    if (control.Kind == form::ControlKind::SpinEdit) {
        // the up-down control takes the edit as its buddy and sits inside the field's place
        const HWND updown =
            ::CreateWindowExA(0, UPDOWN_CLASSA, "",
                              WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT |
                                  UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                              0, 0, 0, 0, window_, nullptr, ::GetModuleHandleA(nullptr), nullptr);
        ::SendMessageA(updown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(made), 0);
        ::SendMessageA(updown, UDM_SETRANGE32, form::SpinMinimum, form::SpinMaximum);
        ::SendMessageA(updown, UDM_SETPOS32, 0, control.Value);
        // Kept by edit, so that ChangeDensity can find the arrows that belong to a field.
        upDowns_[made] = updown;
    }
    ::EnableWindow(made, control.Enabled);
    controls_[std::string(name)] = made;
    names_[id] = std::string(name);
    return made;
}

// A move to a screen of another density: the window takes the size Windows suggests, and every
// control its place and font at the new density.
void TForm1::ChangeDensity(int dpi, const RECT& suggested) {
    // The order matters: MakeFont scales by the new density, and PlaceOf measures captions in the
    // new font, so both are in place before any control is moved.
    dpi_ = dpi;
    // The controls go on using the old font until each has been sent the new one, so it is deleted
    // only after the loop.
    const HFONT old = font_;
    font_ = MakeFont();
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& control : form::Controls()) {
        const HWND made = Control(control.Name);
        // The controls are moved without touching their Z order, which is also the tab order.
        const RECT place = PlaceOf(control);
        ::SetWindowPos(made, nullptr, place.left, place.top, place.right - place.left,
                       place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageA(made, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
        const auto updown = upDowns_.find(made);
        if (updown != upDowns_.end())  // the arrows take their place in the field again
            ::SendMessageA(updown->second, UDM_SETBUDDY, reinterpret_cast<WPARAM>(made), 0);
    }
    ::DeleteObject(old);
}

// Each call creates a new font, which the caller has to delete.
HFONT TForm1::MakeFont() const {
    return ::CreateFontA(-Scaled(form::FontPixels), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                         DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                         DEFAULT_PITCH | FF_SWISS, std::string(form::FontName).c_str());
}

// Controls are made in tab order, each group box (with its labels) just before its first
// control, so that the window's Z order is the tab order.
void TForm1::BuildControls() {
    // Holds the labels and group boxes made so far, so that a box met again through its second
    // control is not made twice.
    std::set<std::string_view> made;
    // Makes only the labels that stand directly in the parent; an empty name means the window
    // itself. The box is made by the loop below, before its labels.
    const auto makeWithLabels = [&](std::string_view parent) {
        for (const auto& control : form::Controls())
            if (control.Parent == parent && control.Kind == form::ControlKind::Label)
                made.insert(control.Name), MakeControl(control.Name, true);
    };
    makeWithLabels("");
    std::string_view previousParent = "-";
    bool previousWasRadio = false;
    for (const form::ControlDescription* control : form::TabOrder()) {
        // A group box is not in the tab order itself; it is made when the first control inside it
        // comes up.
        if (!control->Parent.empty() && !made.count(control->Parent)) {
            const form::ControlDescription& group = form::Control(control->Parent);
            made.insert(group.Name);
            MakeControl(group.Name, true);
            makeWithLabels(group.Name);
        }
        const bool radio = control->Kind == form::ControlKind::RadioButton;
        // a radio group goes on until another kind of control or another parent
        const bool groupStart = !(radio && previousWasRadio && control->Parent == previousParent);
        // Three radio buttons in one box followed by a check box get true, false, false, true, so
        // the arrow keys move among the three and go no further.
        MakeControl(control->Name, groupStart);
        previousParent = control->Parent;
        previousWasRadio = radio;
    }
}

void TForm1::Show() {
    RECT frame, work;
    ::GetWindowRect(window_, &frame);
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // Centred in the work area, which leaves out the taskbar: a window 600 wide in an area 1920
    // wide starts 660 from its left edge. The area's own left and top are added because a taskbar
    // there shifts it.
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    ::SetWindowPos(window_, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER);
    ::ShowWindow(window_, SW_SHOW);
    ::UpdateWindow(window_);
    ::SetFocus(Control("Button1"));
}

void TForm1::FormCreate() {
    // Set before the label is written, which shows this size.
    FontPoints = 36;
    UpdateFontLabel();
}

// Has to be called after any change to the four font members, as the label does not follow them by
// itself.
void TForm1::UpdateFontLabel() {
    const std::string description =
        form::FontDescription(FontFace, FontBold, FontItalic, FontPoints);
    ::SetWindowTextA(Control("Label3"), description.c_str());
}

void TForm1::BitBtn1Click() {
    LOGFONTA font{};
    const HDC screen = ::GetDC(window_);
    // The dialog takes the size in pixels, negative for character height: 36 points at 96 dpi are
    // 36 * 96 / 72 = 48, passed as -48.
    font.lfHeight = -MulDiv(FontPoints, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(window_, screen);
    font.lfWeight = FontBold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = FontItalic;
    font.lfCharSet = DEFAULT_CHARSET;
    // Copies at most LF_FACESIZE - 1 characters and ends the name with a zero.
    lstrcpynA(font.lfFaceName, FontFace.c_str(), LF_FACESIZE);
    CHOOSEFONTA choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = window_;
    choose.lpLogFont = &font;
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT;  // no effects, no size limits
    // On Cancel the font members and the label stay as they were.
    if (::ChooseFontA(&choose)) {
        FontFace = font.lfFaceName;
        // The dialog counts in tenths of a point: 120 becomes 12, and 105 becomes 10, since only
        // whole points are kept.
        FontPoints = choose.iPointSize / 10;
        // The dialog reports a weight, not a yes or no; 700 and heavier count as bold, 600 does
        // not.
        FontBold = font.lfWeight >= FW_BOLD;
        FontItalic = font.lfItalic != 0;
        UpdateFontLabel();
    }
    ::SetFocus(window_);  // no control keeps the focus
}

// Shows a common file dialog that starts on the path last confirmed in it (last), resizable and
// without the read-only box; a typed name need not exist, and nothing is asked before replacing
// a file. Returns the confirmed path, or an empty text when the user cancels.
static std::string RunFileDialog(HWND owner, bool save, const char* filter,
                                 const std::string& last) {
    // The dialog reads its starting path from this buffer and writes the chosen one back into it.
    // The copy below leaves at least the last byte zero, so the text is ended even when the path
    // is cut.
    std::vector<char> name(32768, '\0');
    std::copy(last.begin(), last.begin() + std::min(last.size(), name.size() - 1), name.begin());
    OPENFILENAMEA dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    // The filter is a list of texts each ended by a zero, with one more zero after the last. The
    // callers' literals write the inner zeros and the compiler adds the final one, so it must
    // travel as a pointer; a std::string made from it would stop at the first zero.
    dialog.lpstrFilter = filter;
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = name.data();
    dialog.nMaxFile = static_cast<DWORD>(name.size());
    // Added when a name is typed without an extension: "movie" is returned as "movie.stl".
    dialog.lpstrDefExt = save ? "stl" : nullptr;
    dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    const BOOL confirmed = save ? ::GetSaveFileNameA(&dialog) : ::GetOpenFileNameA(&dialog);
    // Built from the pointer, so the text ends at the first zero and not at the end of the buffer.
    return confirmed ? std::string(name.data()) : std::string();
}

void TForm1::Button1Click() {
    const std::string chosen =
        RunFileDialog(window_, false,
                      "Subtitles (*.sub,*.srt)\0*.sub;*.srt\0All Files (*.*)\0*.*\0", OpenFileName);
    if (!chosen.empty()) OpenSource(chosen);
}

void TForm1::OpenSource(const std::string& path) {
    // Two roles for one path: OpenFileName is where the next open dialog starts, InputPath is what
    // gets converted.
    OpenFileName = path;
    InputPath = path;
    ::SetWindowTextA(window_, form::WindowCaption(InputPath).c_str());
    ::EnableWindow(Control("Button2"), TRUE);
}

void TForm1::Button2Click() {
    const std::string chosen =
        RunFileDialog(window_, true, "DVDMaestro (*.stl)\0*.stl\0", SaveFileName);
    if (chosen.empty()) return;
    // Stored before the conversion, so the next save dialog starts on this name even if the
    // conversion fails.
    SaveFileName = chosen;
    quintara::convertfile(SettingsFromControls(SaveFileName));
}

bool TForm1::Checked(std::string_view name) const {
    return ::SendMessageA(Control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::string TForm1::TextOf(std::string_view name) const {
    const HWND control = Control(name);
    // One more than the length, for the zero that GetWindowTextA writes; the resize then keeps
    // only the characters copied. For "12" the buffer holds 3 and the text ends up with 2.
    std::string text(static_cast<size_t>(::GetWindowTextLengthA(control)) + 1, '\0');
    text.resize(
        static_cast<size_t>(::GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

quintara::ConversionSettings TForm1::SettingsFromControls(const std::string& scriptPath) const {
    form::FormValues values;
    values.SourcePath = InputPath;
    values.ScriptPath = scriptPath;
    values.Pal = Checked("RadioButton7");
    values.FontFace = FontFace;
    values.FontPoints = FontPoints;
    values.Bold = FontBold;
    values.Italic = FontItalic;
    values.Left = Checked("RadioButton1");
    values.Center = Checked("RadioButton2");
    values.Top = Checked("RadioButton4");
    values.Middle = Checked("RadioButton5");
    // The offsets are handed on as typed; SettingsFromForm gets the text, not a number.
    values.XOffset = TextOf("Edit1");
    values.YOffset = TextOf("Edit2");
    for (size_t index = 0; index < values.Spins.size(); ++index) {
        // The controls are numbered from 1 and the arrays from 0: index 0 is filled from SpinEdit1
        // and ColorSelector1.
        const std::string number = std::to_string(index + 1);
        // Text that is no number gives 0. The range is not applied here but in OnCommand, when the
        // field loses the focus.
        values.Spins[index] = form::SpinFieldValue(TextOf("SpinEdit" + number));
        values.Colors[index] = TColorSelector::Color(Control("ColorSelector" + number));
    }
    values.AbsoluteTimecode = Checked("CheckBox1");
    values.SavePalette = Checked("CheckBox2");
    return form::SettingsFromForm(values);
}

// As on every desktop, a radio group is one Tab stop: its checked button.
void TForm1::KeepTabStopOnCheckedRadio(HWND clicked) {
    // The clicked button must be one that MakeControl recorded; at throws for an unknown id.
    const std::string& name = names_.at(::GetDlgCtrlID(clicked));
    const std::string_view parent = form::Control(name).Parent;
    for (const auto& control : form::Controls()) {
        if (control.Kind != form::ControlKind::RadioButton || control.Parent != parent) continue;
        const HWND button = Control(control.Name);
        const LONG style = ::GetWindowLongA(button, GWL_STYLE);
        // An automatic radio button has already moved the check by the time its click is reported,
        // so the state read here is the new one.
        const bool checked = ::SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
        ::SetWindowLongA(button, GWL_STYLE, checked ? style | WS_TABSTOP : style & ~WS_TABSTOP);
    }
}

void TForm1::OnCommand(int id, int notification, HWND control) {
    const auto found = names_.find(id);
    if (found == names_.end()) return;  // Enter and Escape elsewhere (IDOK, IDCANCEL) do nothing
    const std::string& name = found->second;
    // Plain edits report losing the focus too, so the kind decides below: only a spin field's text
    // is rewritten, 99 to 15 or "abc" to 0, while an offset stays as typed.
    const form::ControlKind kind = form::Control(name).Kind;
    if (notification == BN_CLICKED) {
        if (name == "BitBtn1") BitBtn1Click();
        if (name == "Button1") Button1Click();
        if (name == "Button2") Button2Click();
        if (kind == form::ControlKind::ColorSelector) TColorSelector::DropDown(control);
        if (kind == form::ControlKind::RadioButton) KeepTabStopOnCheckedRadio(control);
    } else if (notification == EN_KILLFOCUS && kind == form::ControlKind::SpinEdit) {
        // a value outside the range becomes the nearer limit when the focus leaves the field
        const int value = form::ClampedSpinValue(form::SpinFieldValue(TextOf(name)));
        ::SetWindowTextA(control, std::to_string(value).c_str());
    }
}

static void DrawFontButton(const DRAWITEMSTRUCT& item, int dpi) {
    RECT face = item.rcItem;
    ::DrawFrameControl(item.hDC, &face, DFC_BUTTON,
                       DFCS_BUTTONPUSH | ((item.itemState & ODS_SELECTED) ? DFCS_PUSHED : 0));
    // a black triangle pointing right, 6 x 9 pixels at 96 dpi
    const int width = MulDiv(6, dpi, 96), height = MulDiv(9, dpi, 96);
    // Centred in the face: at 144 dpi the triangle is 9 x 14 pixels, and in a face running from 0
    // to 75 it starts at 33.
    const int left = (face.left + face.right - width) / 2;
    const int top = (face.top + face.bottom - height) / 2;
    TColorSelector::DrawBlackTriangle(
        item.hDC, {{{left, top}, {left + width, top + height / 2}, {left, top + height}}});
    // Windows draws the focus rectangle by inverting pixels, so a second one in the same place
    // would erase the first; here the face has just been repainted under it.
    if (item.itemState & ODS_FOCUS) {
        ::InflateRect(&face, -3, -3);
        ::DrawFocusRect(item.hDC, &face);
    }
}

LRESULT TForm1::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND: {
            // The low word is the control's id and the high word what happened to it; lParam is
            // the control's handle.
            const int id = LOWORD(wParam), notification = HIWORD(wParam);
            const auto control = reinterpret_cast<HWND>(lParam);
            TApplication::Dispatch(window_, [&] { OnCommand(id, notification, control); });
            return 0;
        }
        case WM_DRAWITEM: {
            const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The other owner-drawn controls are the colour selectors, which paint themselves.
            if (item.hwndItem == Control("BitBtn1"))
                DrawFontButton(item, dpi_);
            else
                TColorSelector::Draw(item);
            return TRUE;
        }
        case WM_DPICHANGED:
            // The high word of wParam is the new density, and lParam points to the window's
            // suggested place on the new screen.
            ChangeDensity(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
            return 0;
        case WM_CLOSE:
            ::DestroyWindow(window_);  // closing asks nothing
            return 0;
        case WM_DESTROY:
            ::PostQuitMessage(0);
            // Ends the message loop, so the program ends with this window.
            return 0;
        default:
            return ::DefWindowProcA(window_, message, wParam, lParam);
    }
}

LRESULT CALLBACK TForm1::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This message brings the pointer the constructor passed to CreateWindowExA. It is stored with
    // the window, since a static callback has no object of its own.
    if (message == WM_NCCREATE) {
        auto* form = static_cast<TForm1*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        // Set here because further messages arrive before CreateWindowExA returns, and Handle
        // already needs the handle for them.
        form->window_ = window;
        ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
    }
    auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    // Messages that come before the pointer is stored get the default treatment. WM_NCCREATE goes
    // there as well, because the window is created only if it is answered with TRUE.
    if (!form || message == WM_NCCREATE) return ::DefWindowProcA(window, message, wParam, lParam);
    return form->Handle(message, wParam, lParam);
}
