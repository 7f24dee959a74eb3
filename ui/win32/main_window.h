// MainWindow on the Win32 API: the window of quintara.exe. It builds its controls from the form's
// table (form_controls.h), routes their messages to the shared window flow, and answers the flow
// with its common dialogs (dialogs.h) and the Application's message boxes.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>

#include <string>

#include "control_reading.h"
#include "form_controls.h"
#include "form_description.h"
#include "window_flow.h"

class MainWindow : private quintara::form::ControlValues, private quintara::form::WindowView {
public:
    MainWindow();  // creates the window, hidden, with every control at its start value
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND Control(quintara::form::ControlId id) const { return controls_.Control(id); }
    void Show();  // centred on the screen, Open holding the focus
    quintara::form::WindowFlow& Flow() { return flow_; }

    // The settings exactly as Convert hands them to the engine.
    quintara::ConversionSettings SettingsFromControls(const std::string& scriptPath) const;

private:
    bool Checked(quintara::form::ControlId id) const override;
    std::string Text(quintara::form::ControlId id) const override;
    quintara::ColorValue Color(quintara::form::ControlId id) const override;
    int Chosen(quintara::form::ControlId id) const override;

    const quintara::form::ControlValues& Controls() const override { return *this; }
    std::optional<std::string> AskSource(const std::string& start) override;
    std::optional<std::string> AskScript(const std::string& suggestion) override;
    bool AskYesNo(const std::string& question) override;
    std::optional<quintara::form::ChosenFont> AskFont(
        const quintara::form::ChosenFont& current) override;
    void ShowCaption(const std::string& caption) override;
    void ShowFontDescription(const std::string& description) override;
    void EnableConvert() override;
    void ShowNotice(const std::string& text) override;
    void ShowStatus(const std::string& text) override;
    void ShowFailure(const std::string& text) override;

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(quintara::form::ControlId id, int notification, HWND control);
    void FileDropped(HDROP drop);
    void ChangeDensity(int dpi, const RECT& suggested);
    void ShowDefaultButton(HWND button);
    void MakeFontTip();

    HWND window_ = nullptr;
    FormControls controls_;
    quintara::form::WindowFlow flow_{*this};
    HWND lastFocus_ = nullptr;      // the control that had the focus when the window went inactive
    HWND defaultButton_ = nullptr;  // drawn as the default: the push button with the focus
    HWND fontTip_ = nullptr;        // the font label's tooltip: its whole description
};
