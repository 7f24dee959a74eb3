// Unit1: TForm1, the one window of Quintara, on Qt. It builds its controls from the form
// description, lets the user choose a font, a source and a script, and runs convertfile with the
// settings the form description takes from the controls.
#pragma once

#include <QWidget>

#include "conversion_settings.h"
#include "dialogs.h"
#include "form_description.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TColorSelector;
class TSpinEdit;

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    void FormCreate();
    void BitBtn1Click();
    void Button1Click();
    void Button2Click();
    void UpdateFontLabel();

    // The settings exactly as Convert hands them to the engine.
    quintara::ConversionSettings SettingsFromControls(const QString& scriptPath) const;

    QPushButton* BitBtn1;
    QLabel* Label3;
    QPushButton* Button1;
    QPushButton* Button2;
    QGroupBox* GroupBox4;
    QRadioButton* RadioButton7;
    QRadioButton* RadioButton8;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QGroupBox* GroupBox1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QLabel* Label1;
    QLineEdit* Edit1;
    QGroupBox* GroupBox2;
    QRadioButton* RadioButton4;
    QRadioButton* RadioButton5;
    QRadioButton* RadioButton6;
    QLabel* Label2;
    QLineEdit* Edit2;
    QGroupBox* GroupBox3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    TColorSelector* ColorSelector1;
    TColorSelector* ColorSelector2;
    TColorSelector* ColorSelector3;
    TColorSelector* ColorSelector4;
    TSpinEdit* SpinEdit1;
    TSpinEdit* SpinEdit2;
    TSpinEdit* SpinEdit3;
    TSpinEdit* SpinEdit4;

    TOpenDialog OpenDialog1;
    TSaveDialog SaveDialog1;
    TFontDialog FontDialog1;

    QString InputPath;  // the source last chosen with Open; empty until then

    // Opens a source as a confirmed Open does; a dropped file arrives here.
    void OpenSource(const QString& path);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    int Scaled(int pixels) const;
    void Place(QWidget* control, int left, int top, int width, int height) const;
    void PlaceLabel(QLabel* label, const quintara::form::Place& where) const;
    template <typename Control>
    Control* Built(const char* name) const;
    void BuildControls();
    void SetTabOrder();
    void MakeRadioGroupsOneTabStop();

    double scale_;
};

extern TForm1* Form1;

// The one local file (not a folder) that a drag carries, or an empty text.
class QMimeData;
QString DroppedFile(const QMimeData* data);
