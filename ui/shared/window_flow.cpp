// The window's flow (see window_flow.h).
#include "window_flow.h"

#include "failure_message.h"
#include "quintara/convert_file.h"
#include "quintara/failures.h"
#include "quintara/file_names.h"
#include "quintara/script_target.h"
#include "window_texts.h"

namespace quintara::form {

void WindowFlow::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (...) {
        view_.ShowFailure(FailureMessage(std::current_exception()));
    }
}

void WindowFlow::Start() {
    view_.ShowFontDescription(FontDescription(font_.Face, font_.Bold, font_.Italic, font_.Points));
}

void WindowFlow::FontClicked() {
    Guarded([this] {
        if (const std::optional<ChosenFont> chosen = view_.AskFont(font_)) UseFont(*chosen);
    });
}

void WindowFlow::UseFont(const ChosenFont& font) {
    font_ = font;
    Start();
}

void WindowFlow::OpenSource(const std::string& path) {
    lastOpened_ = path;
    sourcePath_ = path;
    view_.ShowCaption(WindowCaption(sourcePath_));
    view_.ShowStatus({});
    view_.EnableConvert();
}

void WindowFlow::OpenClicked() {
    Guarded([this] {
        if (const std::optional<std::string> chosen = view_.AskSource(lastOpened_))
            OpenSource(*chosen);
    });
}

void WindowFlow::SourceDropped(const std::string& path) {
    Guarded([this, &path] { OpenSource(path); });
}

void WindowFlow::ConvertClicked() {
    Guarded([this] {
        RetimingFromControls(view_.Controls());  // a shift that is no time is said first
        std::string suggestion = suggestions_.For(sourcePath_);
        // a No to replacing a file brings the dialog back with the name typed
        while (const std::optional<std::string> script = view_.AskScript(suggestion)) {
            if (ConvertTo(*script)) return;
            suggestion = *script;
        }
    });
}

// Replaces only what the user meant: never the source; a file that is no script (or no palette)
// only with a yes; an existing script only with a yes, but one this window wrote for this same
// source that still holds what it wrote (not another source's, nor one changed since).
bool WindowFlow::MayWrite(const ConversionSettings& settings) {
    const std::string& script = settings.ScriptPath;
    if (IsSameFile(script, sourcePath_)) {
        view_.ShowFailure(MessageWithFullStop(FileNamePart(script) +
                                              " is the subtitle source being converted: choose "
                                              "another name"));
        return false;
    }
    switch (ScriptTargetOf(script)) {
        case ScriptTarget::OtherFile:
            if (!view_.AskYesNo(NotAScriptText(script) + ". Replace it?")) return false;
            break;
        case ScriptTarget::Script:
            if (!suggestions_.WroteAsItStands(sourcePath_, script) &&
                !view_.AskYesNo(FileNamePart(script) + " already exists. Replace it?"))
                return false;
            break;
        case ScriptTarget::Free:
            break;
    }
    const std::string palette = PalettePathFor(script);
    return !settings.SavePalette || PaletteTargetOf(palette) != PaletteTarget::OtherFile ||
           view_.AskYesNo(NotAPaletteText(palette) + ". Replace it?");
}

bool WindowFlow::ConvertTo(const std::string& scriptPath) {
    const ConversionSettings settings =
        SettingsFromControls(view_.Controls(), font_, sourcePath_, scriptPath);
    if (!MayWrite(settings)) return false;
    view_.ShowStatus({});
    Guarded([this, &settings, &scriptPath] {
        const ConversionReport report = ConvertFile(settings);
        // only a script that was written becomes the suggestion
        suggestions_.Confirm(sourcePath_, scriptPath);
        view_.ShowStatus(StatusText(report, scriptPath));
        const std::string notice = ConversionNotice(report, sourcePath_);
        if (!notice.empty()) view_.ShowNotice(notice);
    });
    return true;
}

}  // namespace quintara::form
