// MainWindow: the one window of Quintara, on Qt. It builds its controls from the form's table and
// forwards its events to the shared window flow, which it answers with its dialogs and controls.
#pragma once

#include <QWidget>
#include <array>

#include "control_reading.h"
#include "dialogs.h"
#include "form_description.h"
#include "window_flow.h"

class QLabel;
class QMimeData;

class MainWindow : public QWidget,
                   private quintara::form::ControlValues,
                   private quintara::form::WindowView {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // A control of the form by its id, as the widget this toolkit made for it.
    template <typename Widget = QWidget>
    Widget* Control(quintara::form::ControlId id) const {
        return qobject_cast<Widget*>(controls_[static_cast<size_t>(id)]);
    }

    // Opens a source as a confirmed Open does; a dropped file arrives here.
    void OpenSource(const QString& path);
    // The source last opened; empty until then.
    QString InputPath() const;
    quintara::form::WindowFlow& Flow() { return flow_; }
    // The font label: a description too long for its room is shortened, whole in a tooltip.
    void ShowFontDescription(const std::string& description) override;

    SourceDialog Sources;
    ScriptDialog Scripts;
    FontDialog Fonts;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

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
    void EnableConvert() override;
    void ShowNotice(const std::string& text) override;
    void ShowStatus(const std::string& text) override;
    void ShowFailure(const std::string& text) override;

    int Scaled(int pixels) const;
    void Place(QWidget* widget, const quintara::form::ControlDescription& control) const;
    void BuildControls();
    void SetTabOrder();
    void MakeRadioGroupsOneTabStop();

    int dpi_;  // the screen's logical density
    std::array<QWidget*, quintara::form::ControlCount> controls_{};
    quintara::form::WindowFlow flow_{*this};
};

// The one local file (not a folder) that a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data);
