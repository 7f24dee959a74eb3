// The Common Item Dialog (IFileOpenDialog, IFileSaveDialog), Windows' file dialog since Vista:
// the type lists, the default extension, the folder and name it starts on, and, for saving, a
// blank name kept from closing it through its OnFileOk event.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "file_dialogs.h"

// What a file dialog is asked.
struct FileDialogRequest {
    bool Save = false;
    std::vector<quintara::form::DialogFilter> Filters;
    std::string Start;  // the path it starts on: its folder, and its name in the name field
};

// The answer: the path confirmed, or nothing when the user cancelled.
using FileDialogAnswer = std::optional<std::string>;

// Runs the item dialog; nothing where COM or the dialog cannot be had (the caller then shows the
// older dialog).
std::optional<FileDialogAnswer> RunItemDialog(HWND owner, const FileDialogRequest& request);
