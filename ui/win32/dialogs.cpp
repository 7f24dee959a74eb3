// The common dialogs (see dialogs.h).
#include "dialogs.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "file_dialogs.h"
#include "item_dialog.h"
#include "quintara/wide_text_win32.h"
#include "script_suggestion.h"

namespace form = quintara::form;

std::string InstalledFace(const std::string& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(wanted.lfFaceName, quintara::WideFromUtf8(face).c_str(), LF_FACESIZE);
    const HFONT font = ::CreateFontIndirectW(&wanted);
    const HDC screen = ::GetDC(nullptr);
    const HGDIOBJ old = ::SelectObject(screen, font);
    wchar_t drawn[LF_FACESIZE] = {};
    ::GetTextFaceW(screen, LF_FACESIZE, drawn);
    ::SelectObject(screen, old);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(font);
    const std::string installed = quintara::Utf8FromWide(drawn[0] == L'@' ? drawn + 1 : drawn);
    return installed.empty() ? face : installed;
}

std::optional<form::ChosenFont> AskFont(HWND owner, const form::ChosenFont& current) {
    LOGFONTW font{};
    const HDC screen = ::GetDC(owner);
    font.lfHeight = -MulDiv(current.Points, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(owner, screen);
    font.lfWeight = current.Bold ? FW_BOLD : FW_NORMAL;
    font.lfItalic = current.Italic;
    font.lfCharSet = DEFAULT_CHARSET;
    const std::string shown = InstalledFace(current.Face);
    lstrcpynW(font.lfFaceName, quintara::WideFromUtf8(shown).c_str(), LF_FACESIZE);
    CHOOSEFONTW choose{};
    choose.lStructSize = sizeof choose;
    choose.hwndOwner = owner;
    choose.lpLogFont = &font;
    // no effects; the sizes a script may ask for (Windows takes up to 1638 points otherwise)
    choose.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE;
    choose.nSizeMin = quintara::SmallestFontSize;
    choose.nSizeMax = quintara::LargestFontSize;
    if (!::ChooseFontW(&choose)) return std::nullopt;
    form::ChosenFont chosen = current;
    const std::string face = quintara::Utf8FromWide(font.lfFaceName);
    if (shown != face) chosen.Face = face;
    chosen.Points = choose.iPointSize / 10;
    chosen.Bold = font.lfWeight >= FW_BOLD;
    chosen.Italic = font.lfItalic != 0;
    return chosen;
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

// Shows the older common file dialog, where the item dialog cannot be had: it starts on the given
// path, resizable and without the read-only box; a typed name need not exist, and nothing is asked
// here before replacing a file.
static std::optional<std::string> RunFileDialog(HWND owner, bool save, const std::string& filter,
                                                const std::string& start) {
    std::vector<wchar_t> name(32768, L'\0');
    const std::wstring first = quintara::WideFromUtf8(start);
    std::copy(first.begin(), first.begin() + std::min(first.size(), name.size() - 1), name.begin());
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
    if (!confirmed) return std::nullopt;
    return quintara::Utf8FromWide(name.data());
}

// The item dialog, or the older one where COM cannot be had.
static std::optional<std::string> AskFile(HWND owner, const FileDialogRequest& request) {
    if (const std::optional<FileDialogAnswer> answer = RunItemDialog(owner, request))
        return *answer;
    return RunFileDialog(owner, request.Save, DialogFilterList(request.Filters), request.Start);
}

std::optional<std::string> AskSourceFile(HWND owner, const std::string& start) {
    return AskFile(owner, {false, form::OpenDialogFilters(), start});
}

std::optional<std::string> AskScriptFile(HWND owner, const std::string& suggestion) {
    return AskFile(owner, {true, form::SaveDialogFilters(), suggestion});
}

std::string DroppedFile(HDROP drop) {
    if (::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return std::string();
    std::wstring name(::DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    name.resize(::DragQueryFileW(drop, 0, name.data(), static_cast<UINT>(name.size())));
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::string();
    return quintara::Utf8FromWide(name);
}
