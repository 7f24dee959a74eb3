// The Common Item Dialog (see item_dialog.h). COM objects are held by a small owner that releases
// them; the events object lives on the stack for the dialog's run.
#include "item_dialog.h"

#include <shobjidl.h>

#include "quintara/file_names.h"
#include "quintara/wide_text_win32.h"
#include "script_suggestion.h"

namespace {

// Owns one reference to a COM object.
template <typename Interface>
class ComPointer {
public:
    ComPointer() = default;
    ComPointer(const ComPointer&) = delete;
    ComPointer& operator=(const ComPointer&) = delete;
    ~ComPointer() {
        if (object_) object_->Release();
    }
    Interface* operator->() const { return object_; }
    Interface* Get() const { return object_; }
    Interface** Receive() { return &object_; }
    void** ReceiveVoid() { return reinterpret_cast<void**>(&object_); }

private:
    Interface* object_ = nullptr;
};

// COM on this thread for the dialog's run, where it can be had.
class ComScope {
public:
    ComScope()
        : result_(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ~ComScope() {
        if (SUCCEEDED(result_)) ::CoUninitialize();
    }
    // S_FALSE: already initialised the same way, which serves too
    bool Usable() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

// The save dialog's events: OnFileOk keeps a blank name from closing it; the rest change nothing.
class SaveDialogEvents : public IFileDialogEvents {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IFileDialogEvents) {
            *object = static_cast<IFileDialogEvents*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // on the stack for the dialog's run: no count to keep
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog* dialog) override {
        wchar_t* typed = nullptr;
        if (FAILED(dialog->GetFileName(&typed)) || !typed) return S_OK;
        const bool name = quintara::form::IsScriptName(quintara::Utf8FromWide(typed));
        ::CoTaskMemFree(typed);
        return name ? S_OK : S_FALSE;  // S_FALSE: the dialog stays open
    }
    HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*,
                                               FDE_SHAREVIOLATION_RESPONSE*) override {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*,
                                          FDE_OVERWRITE_RESPONSE*) override {
        return E_NOTIMPL;
    }
};

// The type lists as the dialog takes them; the wide texts live in `texts`.
std::vector<COMDLG_FILTERSPEC> FilterSpecs(const std::vector<quintara::form::DialogFilter>& filters,
                                           std::vector<std::wstring>& texts) {
    texts.clear();
    texts.reserve(filters.size() * 2);
    std::vector<COMDLG_FILTERSPEC> specs;
    for (const quintara::form::DialogFilter& filter : filters) {
        texts.push_back(quintara::WideFromUtf8(filter.Text));
        texts.push_back(quintara::WideFromUtf8(filter.Patterns));
        specs.push_back({texts[texts.size() - 2].c_str(), texts.back().c_str()});
    }
    return specs;
}

// The folder and the name the dialog starts on, from a path ("C:\subs\movie.stl").
void StartOn(IFileDialog* dialog, const std::string& start) {
    if (start.empty()) return;
    const std::string name = quintara::FileNamePart(start);
    const std::string folder = start.substr(0, start.size() - name.size());
    if (!folder.empty()) {
        ComPointer<IShellItem> item;
        if (SUCCEEDED(::SHCreateItemFromParsingName(quintara::WideFromUtf8(folder).c_str(), nullptr,
                                                    IID_IShellItem, item.ReceiveVoid())))
            dialog->SetFolder(item.Get());
    }
    dialog->SetFileName(quintara::WideFromUtf8(name).c_str());
}

}  // namespace

std::optional<FileDialogAnswer> RunItemDialog(HWND owner, const FileDialogRequest& request) {
    const ComScope com;
    if (!com.Usable()) return std::nullopt;
    ComPointer<IFileDialog> dialog;
    if (FAILED(::CoCreateInstance(request.Save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog,
                                  nullptr, CLSCTX_INPROC_SERVER, IID_IFileDialog,
                                  dialog.ReceiveVoid())))
        return std::nullopt;
    std::vector<std::wstring> texts;
    const std::vector<COMDLG_FILTERSPEC> specs = FilterSpecs(request.Filters, texts);
    dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
    dialog->SetFileTypeIndex(1);
    FILEOPENDIALOGOPTIONS options = 0;
    dialog->GetOptions(&options);
    // file-system paths only; a typed name need not exist (the job says so), and nothing is
    // asked here before replacing a file (the window asks where the file is no script)
    options |= FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR;
    options &= ~(FOS_FILEMUSTEXIST | FOS_OVERWRITEPROMPT | FOS_CREATEPROMPT);
    dialog->SetOptions(options);
    if (request.Save)
        dialog->SetDefaultExtension(
            quintara::WideFromUtf8(quintara::form::ScriptExtension).c_str());
    StartOn(dialog.Get(), request.Start);
    SaveDialogEvents events;
    DWORD cookie = 0;
    const bool advised = request.Save && SUCCEEDED(dialog->Advise(&events, &cookie));
    const HRESULT shown = dialog->Show(owner);
    if (advised) dialog->Unadvise(cookie);
    if (shown == HRESULT_FROM_WIN32(ERROR_CANCELLED)) return FileDialogAnswer();
    if (FAILED(shown)) return std::nullopt;
    ComPointer<IShellItem> result;
    if (FAILED(dialog->GetResult(result.Receive()))) return FileDialogAnswer();
    wchar_t* path = nullptr;
    if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path)
        return FileDialogAnswer();
    const std::string chosen = quintara::Utf8FromWide(path);
    ::CoTaskMemFree(path);
    return FileDialogAnswer(chosen);
}
