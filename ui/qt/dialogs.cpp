// The dialogs (see dialogs.h). Qt reads the patterns of a filter from its last parenthesised
// group, so each filter carries its shown text, then the patterns Qt matches; the patterns are
// hidden, leaving the text as shown ("Subtitles (*.sub,*.srt)" lists .sub and .srt files). The
// file dialogs are Qt's own: the desktop's, reached through Qt's platform themes, name a filter by
// the text before its first "(" ("Subtitles"), which is not the window's text. (quintara.exe, the
// window on Windows, shows the system's own dialogs with the exact texts.)
#include "dialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLayout>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeView>

#include "file_dialogs.h"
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

namespace {

// Qt's font dialog, which on closing says its font changed to the one its sample shows: that is
// no choice of the user's, and is not heard.
class ChoosingFontDialog : public QFontDialog {
public:
    ChoosingFontDialog(const QFont& font, QWidget* parent) : QFontDialog(font, parent) {}

protected:
    void done(int result) override {
        const QSignalBlocker quiet(this);
        QFontDialog::done(result);
    }
};

}  // namespace

bool FontDialog::Execute(QWidget* parent) {
    QFont shown = Font;
    shown.setFamily(InstalledFace(Font.family()));
    ChoosingFontDialog dialog(shown, parent);
    // The font chosen, as the dialog says it changes: its sample may show it smaller (below), and
    // Qt's dialog returns the sample's font, not the size typed.
    // The font chosen, as the dialog says it changes: its sample may show it smaller (below), and
    // Qt's dialog returns the sample's font, not the size typed.
    QFont chosen = dialog.currentFont();
    QObject::connect(&dialog, &QFontDialog::currentFontChanged, &dialog,
                     [&chosen](const QFont& font) { chosen = font; });
    dialog.setWindowTitle("Font");
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    // Qt has no option to leave out the effects (underline, strike-out); they are hidden here. The
    // sample shares their row and takes the room they leave: its text follows the room the row
    // gets, and without the effects' height the row shrank to a sliver that showed no text.
    int effectsHeight = 0;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>()) {
        if (group->findChildren<QCheckBox*>().isEmpty()) continue;
        effectsHeight = qMax(effectsHeight, group->sizeHint().height());
        group->hide();
    }
    // The sample shows its text whole at every size the dialog offers and at any density: its
    // box grows with the font chosen (Qt sizes it for the dialog's own font, which cut a 36-point
    // "A" and the descenders).
    for (QGroupBox* sample : dialog.findChildren<QGroupBox*>()) {
        auto* text = sample->findChild<QLineEdit*>();
        if (!sample->findChildren<QCheckBox*>().isEmpty() || !text) continue;
        sample->setMinimumHeight(effectsHeight);
        // the edit as large as its text (as wide as two thirds of the screen at most), and the
        // dialog grown to hold it
        const auto grow = [text](const QFont& font) {
            QStyleOptionFrame frame;
            frame.initFrom(text);
            frame.lineWidth =
                text->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, text);
            const QFontMetrics metrics(font, text);
            const QSize room(metrics.horizontalAdvance(text->text()) + metrics.averageCharWidth(),
                             metrics.height());
            const QSize needed =
                text->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, room, text);
            const int widest = text->screen()->availableGeometry().width() * 2 / 3;
            text->setMinimumSize(qMin(needed.width(), widest), needed.height());
            text->setCursorPosition(0);  // where the text is wider still, its start shows
            // the box takes the new size now; the dialog's grid, which spreads a box over
            // several rows short of its least height, gets a row that tall, and the dialog grows
            QWidget* box = text->parentWidget();
            if (box->layout()) box->layout()->activate();
            QWidget* window = text->window();
            for (QGridLayout* grid : window->findChildren<QGridLayout*>()) {
                const int index = grid->indexOf(box);
                if (index < 0) continue;
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(index, &row, &column, &rows, &columns);
                grid->setRowMinimumHeight(row + rows - 1, box->minimumSizeHint().height());
            }
            if (window->layout()) window->layout()->activate();
            // how much larger the text is than its room across (1: it fits)
            return qMax(1.0, double(needed.width()) / widest);
        };
        // At a size that would take the dialog past the screen (200 points), the sample shows the
        // font smaller, as large as the room left, and the dialog stays on the screen with its
        // buttons. Qt sets the sample's font itself when the font changes, so this runs after.
        const auto fit = [text, grow](const QFont& font) {
            QWidget* window = text->window();
            const QRect screen = window->screen()->availableGeometry();
            // the title bar, before the window manager has framed the dialog
            const int frame = qMax(window->frameGeometry().height() - window->geometry().height(),
                                   window->style()->pixelMetric(QStyle::PM_TitleBarHeight));
            const int tallest = screen.height() - frame;
            QFont smaller = font;
            text->setFont(smaller);
            for (int attempt = 0; attempt < 4; ++attempt) {
                const double wider = grow(smaller);
                const int height = QFontMetrics(smaller, text).height();
                const int over = window->minimumSizeHint().height() - tallest;
                if ((over <= 0 && wider <= 1) || height <= 1 || smaller.pointSizeF() <= 0) break;
                const double scale =
                    qMin(over > 0 ? double(height - over) / height : 1.0, 1 / wider);
                smaller.setPointSizeF(qMax(1.0, smaller.pointSizeF() * scale * 0.98));
                text->setFont(smaller);
            }
            window->resize(window->size()
                               .expandedTo(window->minimumSizeHint())
                               .boundedTo(QSize(screen.width(), tallest)));
            // the dialog moved up, or to the left, where it would reach past the screen's edge
            const QRect frameRect = window->frameGeometry();
            if (window->isVisible() &&
                (frameRect.bottom() > screen.bottom() || frameRect.right() > screen.right()))
                window->move(
                    qMax(screen.left(), qMin(window->x(), screen.right() - frameRect.width())),
                    qMax(screen.top(), qMin(window->y(), screen.bottom() - frameRect.height())));
        };
        fit(chosen);
        QObject::connect(&dialog, &QFontDialog::currentFontChanged, text, fit,
                         Qt::QueuedConnection);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    if (FaceWithoutFoundry(chosen.family()) != FaceWithoutFoundry(shown.family()))
        Font.setFamily(FaceWithoutFoundry(chosen.family()));
    Font.setPointSize(chosen.pointSize());
    Font.setBold(chosen.bold());
    Font.setItalic(chosen.italic());
    return true;
}
