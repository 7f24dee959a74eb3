// The window's dialogs: file open, file save and font, each remembering what was last confirmed
// in it. Execute() shows the dialog and returns whether the user confirmed it.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

class TOpenDialog {
public:
    QString FileName;  // the full path last confirmed; empty before the first
    bool Execute(QWidget* parent);
};

class TSaveDialog {
public:
    QString FileName;
    bool Execute(QWidget* parent);
};

class TFontDialog {
public:
    QFont Font;
    bool Execute(QWidget* parent);
};

// What the two file dialogs show in their type lists.
QStringList OpenDialogFilters();
QStringList SaveDialogFilters();
