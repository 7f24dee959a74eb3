// Unit1 on the Win32 API: TForm1, the window of quintara.exe, built from the form description
// with the platform's own controls and common dialogs. Its handlers fill ConversionSettings
// through the form description and run convertfile; failures go to TApplication's display.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <map>
#include <string>
#include <string_view>

#include "conversion_settings.h"
#include "form_description.h"

class TForm1 {
public:
    TForm1();  // creates the window, hidden, with every control at its start value
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    HWND Handle() const { return window_; }
    HWND Control(std::string_view name) const;
    void Show();  // centred on the screen, Open holding the focus

    void FormCreate();
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void UpdateFontLabel();
    void OpenSource(const std::string& path);  // what a confirmed Open does

    // The settings exactly as Convert hands them to the engine.
    quintara::ConversionSettings SettingsFromControls(const std::string& scriptPath) const;

    std::string InputPath;  // the source last chosen with Open; empty until then
    // What the dialogs last confirmed, and the font.
    std::string OpenFileName;
    std::string SaveFileName;
    std::string FontFace = "Arial";
    int FontPoints = 36;
    bool FontBold = false;
    bool FontItalic = false;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void OnCommand(int id, int notification, HWND control);
    void BuildControls();
    RECT PlaceOf(const quintara::form::ControlDescription& control) const;
    HWND MakeControl(std::string_view name, bool groupStart);
    HFONT MakeFont() const;
    void ChangeDensity(int dpi, const RECT& suggested);
    void KeepTabStopOnCheckedRadio(HWND clicked);
    int Scaled(int pixels) const { return MulDiv(pixels, dpi_, 120); }
    bool Checked(std::string_view name) const;
    std::string TextOf(std::string_view name) const;

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;
    std::map<std::string, HWND, std::less<>> controls_;
    std::map<int, std::string> names_;  // control id to name
    std::map<HWND, HWND> upDowns_;      // a spin field's arrows
};
