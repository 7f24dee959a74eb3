// MainWindow: the one window of Quintara, on Qt. It builds its controls from the form's table,
// lets the user choose a font, a source and a script, and runs ConvertFile with the settings the
// shared window logic reads from its controls.
#pragma once

#include <QWidget>
#include <array>

#include "control_reading.h"
#include "dialogs.h"
#include "form_description.h"
#include "script_suggestion.h"

class QLabel;
class QMimeData;

class MainWindow : public QWidget, private quintara::form::ControlValues {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);

    // A control of the form by its id, as the widget this toolkit made for it.
    template <typename Widget = QWidget>
    Widget* Control(quintara::form::ControlId id) const {
        return qobject_cast<Widget*>(controls_[static_cast<size_t>(id)]);
    }

    void FontButtonClick();
    void OpenButtonClick();
    void ConvertButtonClick();
    void UpdateFontLabel();
    // Opens a source as a confirmed Open does; a dropped file arrives here.
    void OpenSource(const QString& path);

    // The settings exactly as Convert hands them to the engine.
    quintara::ConversionSettings SettingsFromControls(const QString& scriptPath) const;

    SourceDialog Sources;
    ScriptDialog Scripts;
    FontDialog Fonts;
    QString InputPath;  // the source last chosen with Open; empty until then

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Checked(quintara::form::ControlId id) const override;
    std::string Text(quintara::form::ControlId id) const override;
    quintara::ColorValue Color(quintara::form::ControlId id) const override;

    int Scaled(int pixels) const;
    void Place(QWidget* control, const quintara::form::Place& where) const;
    void PlaceLabel(QLabel* label, const quintara::form::Place& where) const;
    void BuildControls();
    void SetTabOrder();
    void MakeRadioGroupsOneTabStop();

    double scale_;
    quintara::form::ScriptSuggestions suggestions_;
    std::array<QWidget*, quintara::form::ControlCount> controls_{};
};

// The one local file (not a folder) that a drag carries, or an empty text.
QString DroppedFile(const QMimeData* data);
