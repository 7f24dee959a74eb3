// The window's flow, free of any toolkit: the source opened or dropped, the font, what the save
// dialog suggests, and what Convert does (ask for the script, ask before replacing a file the
// user may not mean to lose, convert, tell). Each window builds
// its controls, forwards its events here and answers through its WindowView. Every handler runs
// through one guard, so no failure leaves it: the window shows the failure and lives on.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "control_reading.h"
#include "script_suggestion.h"

namespace quintara::form {

// What the flow asks of a toolkit's window. Every text, paths included, is UTF-8 on every
// platform.
class WindowView {
public:
    virtual ~WindowView() = default;
    virtual const ControlValues& Controls() const = 0;
    // The dialogs: what the user confirmed, or nothing when they cancelled.
    virtual std::optional<std::string> AskSource(const std::string& start) = 0;
    virtual std::optional<std::string> AskScript(const std::string& suggestion) = 0;
    virtual std::optional<ChosenFont> AskFont(const ChosenFont& current) = 0;
    // A yes-or-no question whose answer is No unless the user says otherwise.
    virtual bool AskYesNo(const std::string& question) = 0;
    // What the window shows.
    virtual void ShowCaption(const std::string& caption) = 0;
    virtual void ShowFontDescription(const std::string& description) = 0;
    virtual void EnableConvert() = 0;
    virtual void ShowNotice(const std::string& text) = 0;
    // The foot line: what the last conversion did; empty clears it.
    virtual void ShowStatus(const std::string& text) = 0;
    virtual void ShowFailure(const std::string& text) = 0;  // the error display
};

class WindowFlow {
public:
    explicit WindowFlow(WindowView& view) : view_(view) {}

    void Start();  // the font label of the starting font
    void FontClicked();
    void UseFont(const ChosenFont& font);  // as a confirmed font dialog does
    void OpenClicked();
    void SourceDropped(const std::string& path);  // opened as a confirmed Open
    void ConvertClicked();
    // What Convert does once the save dialog has confirmed the script: converts, asking first
    // where it would replace an existing file (but a script this window wrote for this source
    // that still holds what it wrote); false where the user said No or the script is the source
    // itself (said at once).
    bool ConvertTo(const std::string& scriptPath);
    // Runs one event handler: a failure it raises is shown with the shared failure message.
    void Guarded(const std::function<void()>& handler);

    const std::string& SourcePath() const { return sourcePath_; }  // empty until a source
    const ChosenFont& Font() const { return font_; }
    const std::string& OpenDialogStart() const { return lastOpened_; }

private:
    void OpenSource(const std::string& path);
    bool MayWrite(const ConversionSettings& settings);

    WindowView& view_;
    std::string sourcePath_;
    std::string lastOpened_;  // where the open dialog starts
    ChosenFont font_ = DefaultFont();
    ScriptSuggestions suggestions_;
};

}  // namespace quintara::form
