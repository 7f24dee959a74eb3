// The font dialog's window: the installed faces in a list, bold and italic, the size in points
// (the sizes a script may have), and a sample of the font chosen, made from Qt's public widgets
// only. The sample shows its text whole at any size: where the font would take the dialog past
// the screen, the sample shows it as large as the room allows.
#pragma once

#include <QDialog>
#include <QFont>

class QCheckBox;
class QLabel;
class QListWidget;
class QSpinBox;

class FontChooser : public QDialog {
    Q_OBJECT

public:
    FontChooser(const QFont& font, QWidget* parent);

    // The face selected, its size and style.
    QFont currentFont() const;
    void setCurrentFont(const QFont& font);

private:
    void ShowSample();
    void KeepOnScreen();

    QListWidget* faces_;
    QCheckBox* bold_;
    QCheckBox* italic_;
    QSpinBox* size_;
    QLabel* sample_;
};
