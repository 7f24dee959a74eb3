// MainWindow on the Win32 API: the window of quintara.exe, built from the form's table with the
// platform's own controls and common dialogs. Its handlers forward to the shared window logic and
// ConvertFile; failures go to the Application's error display.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <array>
#include <string>

#include "control_reading.h"
#include "form_description.h"
#include "script_suggestion.h"

// The installed face Windows draws a face name with: the face, or its stand-in; never a vertical
// ("@") face.
std::string InstalledFace(const std::string& face);

class MainWindow : private quintara::form::ControlValues {
public:
    MainWindow();  // creates the window, hidden, with every control at its start value
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND Control(quintara::form::ControlId id) const;
    void Show();  // centred on the screen, Open holding the focus

    void FontButtonClick();
    void OpenButtonClick();
    void ConvertButtonClick();
    void UpdateFontLabel();
    void OpenSource(const std::string& path);  // what a confirmed Open does
    void FileDropped(HDROP drop);              // a file dropped on the window
    // What Convert does once the save dialog has confirmed the script's path.
    void ConvertTo(const std::string& scriptPath);

    // The settings exactly as Convert hands them to the engine.
    quintara::ConversionSettings SettingsFromControls(const std::string& scriptPath) const;

    std::string InputPath;  // the source last chosen with Open, in UTF-8; empty until then
    // What the file dialogs last confirmed, and the font.
    std::string OpenFileName;
    std::string SaveFileName;
    quintara::form::ChosenFont Font = quintara::form::DefaultFont();

private:
    bool Checked(quintara::form::ControlId id) const override;
    std::string Text(quintara::form::ControlId id) const override;
    quintara::ColorValue Color(quintara::form::ControlId id) const override;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(quintara::form::ControlId id, int notification, HWND control);
    void BuildControls();
    RECT PlaceOf(const quintara::form::ControlDescription& control) const;
    void MakeControl(const quintara::form::ControlDescription& control, bool groupStart);
    HFONT MakeFont() const;
    void ChangeDensity(int dpi, const RECT& suggested);
    void KeepTabStopOnCheckedRadio(quintara::form::ControlId clicked);
    void AttachArrows(HWND updown, HWND edit) const;
    int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 120); }

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;
    std::array<HWND, quintara::form::ControlCount> controls_{};
    std::array<HWND, quintara::form::ControlCount> upDowns_{};  // a spin field's arrows
    quintara::form::ScriptSuggestions suggestions_;
    HWND lastFocus_ = nullptr;  // the control that had the focus when the window went inactive
};
