// The form's controls on the Win32 API: made from the form's table as children of the window, in
// the order Tab visits them (so that the dialog keyboard of the message loop follows the form's
// tab order), each placed by the shared layout at the window's density and placed again, with a
// new font, when the window moves to a screen of another density.
#pragma once

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <array>

#include "form_description.h"

class FormControls {
public:
    // Control ids are FirstId plus the ControlId: above IDOK and IDCANCEL, which the dialog keys
    // send.
    static constexpr int FirstId = 1000;

    FormControls() = default;
    ~FormControls();
    FormControls(const FormControls&) = delete;
    FormControls& operator=(const FormControls&) = delete;

    void Build(HWND window, int dpi);
    void ChangeDensity(int dpi);
    HWND Control(quintara::form::ControlId id) const { return controls_[Index(id)]; }
    int Dpi() const { return dpi_; }
    // A radio group's Tab stop follows its checked button.
    void KeepTabStopOnCheckedRadio(quintara::form::ControlId clicked);

private:
    static size_t Index(quintara::form::ControlId id) { return static_cast<size_t>(id); }
    RECT PlaceOf(const quintara::form::ControlDescription& control) const;
    void Make(const quintara::form::ControlDescription& control, bool groupStart);
    void FillIn(HWND made, const quintara::form::ControlDescription& control);
    void AttachArrows(HWND updown, HWND edit) const;
    HFONT MakeFont() const;
    int Scaled(int pixels) const;

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    int dpi_ = 96;
    std::array<HWND, quintara::form::ControlCount> controls_{};
    std::array<HWND, quintara::form::ControlCount> upDowns_{};  // a spin field's arrows
};
