// The common dialogs of quintara.exe, as the window flow asks for them: the source to open, the
// script to save (a blank name keeps it open) and the font; and the file a drop carries. Names
// are UTF-8 inside, handed to Windows as UTF-16.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <optional>
#include <string>

#include "control_reading.h"

// The installed face Windows draws a face name with: the face, or its stand-in; never a vertical
// ("@") face.
std::string InstalledFace(const std::string& face);

// The open dialog, starting on start; the path confirmed, or nothing when cancelled.
std::optional<std::string> AskSourceFile(HWND owner, const std::string& start);
// The save dialog, starting on the suggested script.
std::optional<std::string> AskScriptFile(HWND owner, const std::string& suggestion);
// The font dialog, on the current face (or its stand-in) and size; the face name stays what it
// was unless the user picks another face.
std::optional<quintara::form::ChosenFont> AskFont(HWND owner,
                                                  const quintara::form::ChosenFont& current);

// The file dropped on a window, when it is one file and no folder; else an empty text.
std::string DroppedFile(HDROP drop);
