// The window's dialogs: the source to open, the script to save and the font, each remembering what
// was last confirmed in it. Execute() shows the dialog and returns whether the user confirmed it.
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

class SourceDialog {
public:
    QString FileName;  // the full path last confirmed; empty before the first
    bool Execute(QWidget* parent);
};

// Opens on FileName (the window sets the suggestion first) and stays open on a blank name.
class ScriptDialog {
public:
    QString FileName;
    bool Execute(QWidget* parent);
};

// The font dialog keeps the face name the window knows ("Arial"), also where that face is not
// installed: the dialog then opens on the face the system puts in its place, and the name
// changes only when the user picks another face from the list.
class FontDialog {
public:
    QFont Font;  // the face name, size in points and style
    bool Execute(QWidget* parent);
};

// A face name as fontconfig lists it per foundry, without the tag: "Nimbus Sans [UKWN]" gives
// "Nimbus Sans".
QString FaceWithoutFoundry(const QString& face);
// The installed face the dialog opens on for a face name: the face itself, or its substitute.
QString InstalledFace(const QString& face);

// What the two file dialogs show in their type lists.
QStringList OpenDialogFilters();
QStringList SaveDialogFilters();
