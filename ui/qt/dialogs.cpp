// The dialogs (see dialogs.h). Qt reads the patterns of a filter from its last parenthesised
// group, so each filter carries its shown text, then the patterns Qt matches; the patterns are
// hidden, leaving the text as shown ("Subtitles (*.sub,*.srt)" lists .sub and .srt files). The
// file dialogs are Qt's own: the desktop's, reached through Qt's platform themes, name a filter by
// the text before its first "(" ("Subtitles"), which is not the window's text. (quintara.exe, the
// window on Windows, shows the system's own dialogs with the exact texts.)
#include "dialogs.h"

#include <QFileDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>

#include "file_dialogs.h"
#include "font_chooser.h"
#include "script_suggestion.h"

// A shared filter as Qt takes it: the shown text, then its patterns as Qt matches them ("*.*" is
// every file on Windows, "*" here).
static QStringList QtFilters(const std::vector<quintara::form::DialogFilter>& filters) {
    QStringList list;
    for (const quintara::form::DialogFilter& filter : filters) {
        QString patterns = QString::fromStdString(filter.Patterns);
        patterns.replace(';', ' ').replace("*.*", "*");
        list << QString::fromStdString(filter.Text) + " (" + patterns + ")";
    }
    return list;
}

QStringList OpenDialogFilters() {
    return QtFilters(quintara::form::OpenDialogFilters());
}

QStringList SaveDialogFilters() {
    return QtFilters(quintara::form::SaveDialogFilters());
}

// The detail view's columns fit their texts (size, type, date), the name taking the rest, and
// the dialog opens wide enough for all four.
static void FitColumns(QFileDialog& dialog) {
    if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = details->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const QSize wide = QSize(760, 460).boundedTo(dialog.screen()->availableGeometry().size());
    dialog.resize(dialog.size().expandedTo(wide));
}

static bool RunFileDialog(QFileDialog& dialog, QString& fileName) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    FitColumns(dialog);
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = dialog.selectedFiles().first();
    return true;
}

bool SourceDialog::Execute(QWidget* parent) {
    QFileDialog dialog(parent, "Open");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);  // a typed name that is no file stays there
    dialog.setNameFilters(OpenDialogFilters());
    dialog.selectNameFilter(OpenDialogFilters().first());
    dialog.setSizeGripEnabled(true);
    return RunFileDialog(dialog, FileName);
}

namespace {

// The save dialog stays open on a name that is empty or only blanks.
class ScriptFileDialog : public QFileDialog {
public:
    ScriptFileDialog(QWidget* parent, const QString& caption) : QFileDialog(parent, caption) {}

protected:
    void accept() override {
        const auto* field = findChild<QLineEdit*>("fileNameEdit");
        if (field && !quintara::form::IsScriptName(field->text().toStdString())) return;
        QFileDialog::accept();
    }
};

}  // namespace

bool ScriptDialog::Execute(QWidget* parent) {
    ScriptFileDialog dialog(parent, "Save As");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(SaveDialogFilters());
    dialog.setDefaultSuffix(QString::fromUtf8(quintara::form::ScriptExtension.data(),
                                              quintara::form::ScriptExtension.size()));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return RunFileDialog(dialog, FileName);
}

QString FaceWithoutFoundry(const QString& face) {
    static const QRegularExpression foundry(R"( \[[^\[\]]*\]$)");
    return QString(face).remove(foundry);
}

QString InstalledFace(const QString& face) {
    if (QFontDatabase::hasFamily(face)) return face;
    return QFontInfo(QFont(face)).family();
}

bool FontDialog::Execute(QWidget* parent) {
    QFont shown = Font;
    shown.setFamily(InstalledFace(Font.family()));
    FontChooser dialog(shown, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    const QFont chosen = dialog.currentFont();
    if (FaceWithoutFoundry(chosen.family()) != FaceWithoutFoundry(shown.family()))
        Font.setFamily(FaceWithoutFoundry(chosen.family()));
    Font.setPointSize(chosen.pointSize());
    Font.setBold(chosen.bold());
    Font.setItalic(chosen.italic());
    return true;
}
