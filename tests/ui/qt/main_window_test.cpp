// The Quintara window driven through its real widgets and dialogs under the offscreen platform:
// the start state, Open and Convert, the spin fields and colour selectors, the font, and the
// error display for failures of the job.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <optional>
#include <sstream>

#include "command_line.h"
#include "dialog_answer.h"
#include "failure_message.h"
#include "form_description.h"
#include "layout.h"
#include "memory_limit.h"
#include "mime_database.h"
#include "qt/application.h"
#include "qt/color_selector.h"
#include "qt/font_chooser.h"
#include "qt/main_window.h"
#include "qt/spin_field.h"
#include "quintara/failures.h"
#include "test_files.h"

using Id = quintara::form::ControlId;

// The window's caption as the code makes it, with what follows it.
static QString Caption(const char* rest = "") {
    // The constant is made a std::string before rest is added, so + joins text: Caption(" -
    // movie.srt") is the plain caption followed by " - movie.srt", and the default argument gives
    // the plain caption.
    return QString::fromStdString(std::string(quintara::form::Caption) + rest);
}
using quintara::testing::TempFolder;

// How long a test waits for a window or a pop-up to come or go: generous, for a slow machine
// busy with other work (sanitizers, two shared cores).
constexpr int WindowWaitMs = 60000;

// The bytes of a file a test reads: a file that is not there fails that test, as a comparison
// does, never the whole suite.
static std::string ReadBytes(const std::string& path) {
    // An exception that left a test slot would end the run, so it is turned into a failure of the
    // current test here.
    try {
        return quintara::testing::ReadBytes(path);
    } catch (const std::exception& failure) {
        // QFAIL holds a bare return, which cannot compile in a function that returns a string, so
        // qFail is called directly with the place. It records the failure but the test goes on
        // with the empty string returned below, which then also fails a search for a script line.
        QTest::qFail(failure.what(), __FILE__, __LINE__);
        return {};
    }
}
using quintara::testing::WriteBytes;

// Qt Test runs the private slots that take no arguments and return nothing, with init() before and
// cleanup() after each, and for a slot with a matching _data slot once per row. Tests therefore
// start from a new window and a new folder with movie.srt in it, and share only mimeHome. A modal
// dialog runs inside the click that opens it, so its DialogAnswer has to exist before that click.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // Owned by this class though a raw pointer: made in init(), deleted and set to null in
    // cleanup(), so it is valid only while a test runs.
    MainWindow* form = nullptr;
    // Holds the sources and scripts of one test; replaced in init() and deleted in cleanup(), so a
    // fixed name such as out.stl cannot be left over from the test before.
    std::unique_ptr<TempFolder> folder;
    // Made once in initTestCase() and kept as a member, because the MIME database and the settings
    // inside must stay readable for as long as tests open file dialogs.
    std::unique_ptr<TempFolder> mimeHome;

    // Types a name into a file dialog's name field, as a user does, and confirms it.
    static void TypeFileNameAndConfirm(QFileDialog* dialog, const QString& name) {
        // fileNameEdit is the object name inside Qt's own file dialog; a native dialog has no such
        // child. A failed QVERIFY leaves just this function, so the dialog stays open until the
        // DialogAnswer that called it reaches its time limit and rejects it.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(field);
        // as typing does, the dialog lets go of the file it started on
        for (QAbstractItemView* view : dialog->findChildren<QAbstractItemView*>())
            if (view->selectionModel()) view->selectionModel()->clearSelection();
        // The text is set in one step, so no completion or key handling comes between the name and
        // the confirmation.
        field->setText(name);
        // accept() is virtual, so the call through QDialog still runs the file dialog's own checks
        // of the name. It may leave the dialog open, which saveDialogStaysOpenOnABlankName relies
        // on.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept is protected
    }

    // Joins the name to this test's folder; the file need not exist, so it serves for sources and
    // for scripts still to be written.
    QString Path(const char* name) const { return QString::fromStdString(*folder / name); }

    // Opens a source the way a user does, by the Open button and the dialog. The QVERIFY calls in
    // this helper return from the helper alone, so after a failure the calling test runs on,
    // already marked as failed.
    void ChooseSource(const QString& path) {
        DialogAnswer<QFileDialog> answer(
            [&](QFileDialog* dialog) { TypeFileNameAndConfirm(dialog, path); });
        // Returns once the dialog has closed, since the dialog's event loop runs inside the click.
        // That loop also drives the timer of answer, which is why answer is set up first and can
        // refer to local variables.
        QTest::mouseClick(form->Control<QPushButton>(Id::OpenButton), Qt::LeftButton);
        QVERIFY(answer.Answered());
    }

    // Clicks Convert and confirms the given script name in the save dialog.
    void Convert(const QString& script) {
        form->activateWindow();  // a closed dialog may have left no window active
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
        // Answers the save dialog alone. Where a message box is to follow, the test makes its own
        // DialogAnswer<QMessageBox> before calling Convert; the two tell their windows apart by
        // type.
        DialogAnswer<QFileDialog> answer(
            [&](QFileDialog* dialog) { TypeFileNameAndConfirm(dialog, script); });
        QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
        // Says that the save dialog appeared and was answered, not that a script was written: the
        // tests look at the file or the message box for that.
        QVERIFY(answer.Answered());
    }

    // What the command line writes for the same source with its defaults.
    std::string ConvertedByCommandLine(const std::string& source,
                                       std::vector<std::string> options = {}) {
        // Lies in the test's folder under a name of its own, so the comparison cannot read back
        // the script the window wrote.
        const std::string script = *folder / "by-command-line.stl";
        // The converter's messages are collected and dropped. A run that writes no script shows
        // when ReadBytes finds no file.
        std::ostringstream out, err;
        // Source and script go behind the options, so {"--shift", "-0.5"} becomes --shift -0.5
        // source script.
        options.insert(options.end(), {source, script});
        quintara::RunConverter(options, out, err);
        return ReadBytes(script);
    }

private slots:
    // The MIME database as the package leaves it, the type it installs beside the system's:
    // compiled by update-mime-database into a folder of its own, the only one Qt then reads.
    void initTestCase() {
        mimeHome = std::make_unique<TempFolder>();
        // Qt Test runs no test function when initTestCase() fails, so a missing database is
        // reported once here and not as many puzzling failures in the file dialogs.
        QVERIFY(UseThePackagesMimeDatabase(*mimeHome));
        // and Qt's settings (the file dialogs' column widths, their history) in the same folder,
        // so that no run starts from what an earlier one left
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(*mimeHome / "config"));
    }

    // Runs before each test function and again before each row of a data-driven one.
    void init() {
        folder = std::make_unique<TempFolder>();
        // One subtitle of two lines from 1 s to 3.5 s. Other tests count on these numbers: the
        // status line says "1 subtitle", and in the NTSC script the end becomes 00:00:03:15 and
        // the text Hello|World.
        WriteBytes(*folder / "movie.srt",
                   "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\nWorld\r\n\r\n");
        form = new MainWindow;
        form->show();
        // Keys and focus need an active window: until then QApplication::focusWidget() may be
        // null, and tests such as startState compare it at once.
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
    }

    void cleanup() {
        // The window goes before the folder, so it never outlives the files it was opened on.
        // Clearing the pointer keeps a deleted window from being used by mistake.
        delete form;
        form = nullptr;
        folder.reset();
    }

    // Pins down the values the window starts with. Other tests build on them: the Y offset of 2,
    // the opacity of 15, Arial at 36 points and the white text colour.
    void startState() {
        QCOMPARE(form->windowTitle(), Caption());
        QCOMPARE(form->Control<QLabel>(Id::FontLabel)->text(), QString("Arial, 36pt"));
        QVERIFY(!form->Control<QPushButton>(Id::ConvertButton)->isEnabled());
        QVERIFY(form->Control<QPushButton>(Id::OpenButton)->isEnabled());
        // Convert is disabled without a source, so Open is the button a user can press first, and
        // it holds the focus.
        QCOMPARE(QApplication::focusWidget(), form->Control<QPushButton>(Id::OpenButton));
        QVERIFY(form->testAttribute(Qt::WA_KeyboardFocusChange));  // its focus is drawn
        QVERIFY(form->Control<QRadioButton>(Id::PalButton)->isChecked() &&
                !form->Control<QRadioButton>(Id::NtscButton)->isChecked());
        // Both are checked at once because they belong to separate groups, one for the horizontal
        // and one for the vertical place, while PAL and NTSC above exclude each other.
        QVERIFY(form->Control<QRadioButton>(Id::CenterButton)->isChecked() &&
                form->Control<QRadioButton>(Id::BottomButton)->isChecked());
        QVERIFY(!form->Control<QCheckBox>(Id::AbsoluteTimecodeBox)->isChecked() &&
                !form->Control<QCheckBox>(Id::SavePaletteBox)->isChecked());
        QCOMPARE(form->Control<QLineEdit>(Id::XOffsetEdit)->text(), QString("0"));
        QCOMPARE(form->Control<QLineEdit>(Id::YOffsetEdit)->text(), QString("2"));
        QCOMPARE(form->Control<SpinField>(Id::Outline1Opacity)->Value(), 15);
        QCOMPARE(form->Control<SpinField>(Id::Outline2Opacity)->Value(), 0);
        QCOMPARE(form->Control<SpinField>(Id::TextOpacity)->Value(), 15);
        QCOMPARE(form->Control<SpinField>(Id::BackgroundOpacity)->Value(), 0);
        // Colours are numbers with red in the lowest byte, then green, then blue. The background's
        // 0x0000FF is therefore red, and yellow is 0x00FFFF; colorSelectorPicksFromItsPopup shows
        // the same order with QColor(1, 2, 3).
        QCOMPARE(form->Control<ColorSelector>(Id::Outline1Color)->Color(), 0x000000u);
        QCOMPARE(form->Control<ColorSelector>(Id::Outline2Color)->Color(), 0x202020u);
        QCOMPARE(form->Control<ColorSelector>(Id::TextColor)->Color(), 0xFFFFFFu);
        QCOMPARE(form->Control<ColorSelector>(Id::BackgroundColor)->Color(), 0x0000FFu);
        QVERIFY(form->InputPath().isEmpty());
        // 495 x 376 at 120 pixels per inch, scaled to the screen's density
        const double scale = form->logicalDpiY() / 120.0;
        // At 120 pixels per inch the scale is 1 and the window 495 x 376. At 96 it is 0.8, which
        // gives 396 x 300.8, rounded to 396 x 301.
        QCOMPARE(form->size(), QSize(qRound(495 * scale), qRound(376 * scale)));
        // Equal limits mean that the window cannot be resized, so the size just compared is the
        // only one its layout has to serve.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->Control<QGroupBox>(Id::ColorsGroup)->title(),
                 QString("Colors and Opacity:"));
    }

    // Holds for the starting state. A tooltip may appear later, as on the font label when its text
    // is shortened.
    void captionsHaveNoAcceleratorsAndControlsNoHints() {
        // In a button's text Qt takes & as the mark of an accelerator, so its absence means that
        // Alt with a letter presses nothing.
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            QVERIFY2(!button->text().contains('&'), qPrintable(button->text()));
        for (QWidget* widget : form->findChildren<QWidget*>())
            QVERIFY(widget->toolTip().isEmpty());
        // A default or auto-default button would take Enter while another control has the focus;
        // enterPressesAFocusedButtonOnly tests the same rule with real keys.
        for (QPushButton* button : form->findChildren<QPushButton*>())
            QVERIFY(!button->autoDefault() && !button->isDefault());
    }

    // Walks Qt's focus chain instead of pressing Tab, because the chain also holds widgets that
    // Tab would skip, such as the disabled Convert button.
    void tabOrderFollowsTheTable() {
        QList<QWidget*> expected;
        for (const auto* control : quintara::form::TabOrder())
            expected << form->Control(control->Id);
        // the control a widget of the focus chain belongs to (a spin field has an inner editor)
        auto owner = [&](QWidget* widget) -> QWidget* {
            for (QWidget* control : expected)
                if (control == widget || control->isAncestorOf(widget)) return control;
            return nullptr;
        };
        // Starts at 1 because each step checks the way from one control to its successor; the way
        // from the last control back to the first is not part of the comparison.
        for (int index = 1; index < expected.size(); ++index) {
            QWidget* next = expected[index - 1]->nextInFocusChain();
            // Steps over widgets of no listed control and over inner parts of the control just
            // left. The bound of 200 ends the walk where no other control comes, and the
            // comparison below then fails instead of the loop running for ever.
            for (int step = 0; step < 200; ++step) {
                const QWidget* control = owner(next);
                if (control && control != expected[index - 1]) break;
                next = next->nextInFocusChain();
            }
            QCOMPARE(owner(next), expected[index]);
        }
    }

    // What the Tab key reaches from the focused control, as a user presses it.
    static QWidget* Tabbed(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sends the key to whatever has the focus, so some widget must have it. With Shift the
        // focus moves backwards. Qt Test does not take this function for a test, although it
        // stands among the slots, because it returns a value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    }

    void tabEntersRadioGroupsAtTheCheckedButton() {
        // Without a source the button is disabled, and a disabled widget takes no focus; enabling
        // it by hand saves opening a file.
        form->Control<QPushButton>(Id::ConvertButton)->setEnabled(true);
        form->Control<QPushButton>(Id::ConvertButton)->setFocus();
        QCOMPARE(Tabbed(),
                 form->Control<QRadioButton>(Id::CenterButton));  // "Center" is checked, not "Left"
        // Within a group the arrow keys move the focus and the check together, while Tab leaves
        // the whole group, as the steps below show.
        QTest::keyClick(form->Control<QRadioButton>(Id::CenterButton), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form->Control<QRadioButton>(Id::RightButton));
        QVERIFY(form->Control<QRadioButton>(Id::RightButton)->isChecked());
        // Two steps to the left, from Right over Center to Left, so that the way back with
        // Shift+Tab has to find a button other than the one checked at the start.
        QTest::keyClick(form->Control<QRadioButton>(Id::RightButton), Qt::Key_Left);
        QTest::keyClick(form->Control<QRadioButton>(Id::CenterButton), Qt::Key_Left);
        QVERIFY(form->Control<QRadioButton>(Id::LeftButton)->isChecked());
        QCOMPARE(Tabbed(), form->Control<QLineEdit>(Id::XOffsetEdit));
        QCOMPARE(Tabbed(), form->Control<QRadioButton>(Id::BottomButton));  // "Bottom"
        QCOMPARE(Tabbed(), form->Control<QLineEdit>(Id::YOffsetEdit));
        QCOMPARE(Tabbed(Qt::ShiftModifier), form->Control<QRadioButton>(Id::BottomButton));
        QCOMPARE(Tabbed(Qt::ShiftModifier), form->Control<QLineEdit>(Id::XOffsetEdit));
        QCOMPARE(Tabbed(Qt::ShiftModifier),
                 form->Control<QRadioButton>(Id::LeftButton));  // the newly checked one
    }

    // Qt::Key_Return is the main Enter key and Qt::Key_Enter the one on the keypad; both are tried
    // on the Open button.
    void enterPressesAFocusedButtonOnly() {
        // Enter elsewhere (an offset field, a check box) does nothing, nor does Escape
        for (QWidget* elsewhere :
             QList<QWidget*>{form->Control<QLineEdit>(Id::XOffsetEdit),
                             form->Control<QCheckBox>(Id::AbsoluteTimecodeBox)}) {
            // The check box is among these because it must not be toggled by Enter, and the offset
            // field because Enter in a line edit could reach a default button.
            elsewhere->setFocus();
            QTest::keyClick(elsewhere, Qt::Key_Return);
            QTest::keyClick(elsewhere, Qt::Key_Escape);
            QVERIFY(!QApplication::activeModalWidget());
            QVERIFY(form->isVisible() &&
                    !form->Control<QCheckBox>(Id::AbsoluteTimecodeBox)->isChecked());
        }
        DialogAnswer<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
        form->Control<QPushButton>(Id::OpenButton)->setFocus();
        QTest::keyClick(form->Control<QPushButton>(Id::OpenButton), Qt::Key_Return);
        QVERIFY(answer.Answered());
        // A DialogAnswer answers a single dialog, so the second key press needs a new one.
        DialogAnswer<QFileDialog> again([](QFileDialog* dialog) { dialog->reject(); });
        form->Control<QPushButton>(Id::OpenButton)->setFocus();
        QTest::keyClick(form->Control<QPushButton>(Id::OpenButton), Qt::Key_Enter);
        QVERIFY(again.Answered());
    }

    void altWithALetterTypesNothing() {
        for (QLineEdit* field : {form->Control<QLineEdit>(Id::XOffsetEdit),
                                 form->Control<QLineEdit>(Id::YOffsetEdit)}) {
            field->setFocus();
            field->setText("0");
            // Puts the cursor behind the 0 with nothing selected, so that the 5 below is added to
            // it; a selected 0 would be replaced.
            field->end(false);
            QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
            QTest::keyClick(field, Qt::Key_5);
            // "05" shows both halves: Alt+O put in no letter, and the field still took the 5 typed
            // after it.
            QCOMPARE(field->text(), QString("05"));
        }
        form->Control<SpinField>(Id::Outline1Opacity)->setFocus();
        QTest::keyClick(form->Control<SpinField>(Id::Outline1Opacity), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(form->Control<SpinField>(Id::Outline1Opacity)->Value(), 15);
    }

    void dropOfOneFileOpensIt() {
        // Sends the enter event and then the drop whether or not the first was accepted, and
        // returns whether it was. The refused cases therefore also show that the drop itself
        // changes nothing. sendEvent works at once, so the local data outlives both events.
        const auto drop = [this](const QList<QUrl>& urls) {
            QMimeData data;
            data.setUrls(urls);
            QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(form, &enter);
            QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(form, &dropped);
            return enter.isAccepted();
        };
        const QUrl movie = QUrl::fromLocalFile(Path("movie.srt"));
        // This file is never written: two addresses in one drop are enough for the refusal.
        const QUrl other = QUrl::fromLocalFile(Path("other.srt"));
        QVERIFY(!drop({movie, other}));  // several files: nothing happens
        // A single address, but of a folder, which is refused as well.
        QVERIFY(!drop({QUrl::fromLocalFile(QString::fromStdString(folder->Path().string()))}));
        QVERIFY(!form->Control<QPushButton>(Id::ConvertButton)->isEnabled());
        QCOMPARE(form->windowTitle(), Caption());

        QVERIFY(drop({movie}));
        QCOMPARE(form->windowTitle(), Caption(" - movie.srt"));
        QCOMPARE(form->InputPath(), Path("movie.srt"));
        QVERIFY(form->Control<QPushButton>(Id::ConvertButton)->isEnabled());
        QStringList openedOn;  // the open dialog starts on the dropped file
        DialogAnswer<QFileDialog> open([&](QFileDialog* dialog) {
            openedOn = dialog->selectedFiles();
            dialog->reject();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::OpenButton), Qt::LeftButton);
        QVERIFY(open.Answered());
        QCOMPARE(openedOn, QStringList{Path("movie.srt")});
        Convert(Path("out.stl"));
        // A dropped source gives the same bytes as the command line, so dropping leads to the same
        // conversion as opening.
        QCOMPARE(ReadBytes(*folder / "out.stl"), ConvertedByCommandLine(*folder / "movie.srt"));
    }

    void longFontDescriptionIsShortenedWithItsWholeTextInATooltip() {
        // UseFont sets the font without the dialog. The fields are name, size, bold and italic, as
        // the tooltip expected below shows: "Bold, 72pt" comes from 72, true, false.
        form->Flow().UseFont(
            {"A Very Long Font Family Name That Never Ends Condensed", 72, true, false});
        // 0x2026 is the single ellipsis character, not three full stops.
        QVERIFY(form->Control<QLabel>(Id::FontLabel)->text().endsWith(QChar(0x2026)));
        // The shortened text is of use only if the label also ends before the Open button beside
        // it.
        QVERIFY(form->Control<QLabel>(Id::FontLabel)->geometry().right() <
                form->Control<QPushButton>(Id::OpenButton)->x());
        QCOMPARE(form->Control<QLabel>(Id::FontLabel)->toolTip(),
                 QString("A Very Long Font Family Name That Never Ends Condensed Bold, 72pt"));
        // A short text must take the tooltip away again, or it would go on naming the font used
        // before.
        form->Flow().UseFont({"Arial", 36, false, false});
        QCOMPARE(form->Control<QLabel>(Id::FontLabel)->text(), QString("Arial, 36pt"));
        QVERIFY(form->Control<QLabel>(Id::FontLabel)->toolTip().isEmpty());
    }

    // The dialog can open only on an installed face. The missing one must survive a change of size
    // and style, as long as the face itself is left as the dialog showed it.
    void fontNotInstalledIsKeptWhenConfirmedUnchanged() {
        form->Flow().UseFont({"Quintara Missing Face", 36, false, false});
        QString openedOn;
        DialogAnswer<FontChooser> answer([&](FontChooser* dialog) {
            openedOn = dialog->currentFont().family();
            // Starts from the dialog's own font, so that size and slant change but the family does
            // not: that is what "unchanged" means here.
            QFont bigger = dialog->currentFont();
            bigger.setPointSize(20);
            bigger.setItalic(true);
            dialog->setCurrentFont(bigger);
            dialog->accept();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::FontButton), Qt::LeftButton);
        QVERIFY(answer.Answered());
        QVERIFY2(QFontDatabase::hasFamily(openedOn), qPrintable(openedOn));  // an installed face
        QCOMPARE(form->Control<QLabel>(Id::FontLabel)->text(),
                 QString("Quintara Missing Face Italic, 20pt"));
        ChooseSource(Path("movie.srt"));
        Convert(Path("out.stl"));
        // The script names the missing face and not the one the dialog stood in with, so a script
        // can be made for a font that this machine lacks.
        QVERIFY(ReadBytes(*folder / "out.stl").find("$FONTNAME = Quintara Missing Face\r\n") !=
                std::string::npos);
    }

    // Only a bracketed tag at the very end is taken off, and only one: "A [b] [c]" keeps "A [b]",
    // and "Font [x] Sans" stays whole because its brackets are inside the name.
    void faceWithoutFoundry_data() {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("face");
        QTest::newRow("tagged") << "Nimbus Sans Narrow [UKWN]"
                                << "Nimbus Sans Narrow";
        QTest::newRow("plain") << "Arial"
                               << "Arial";
        QTest::newRow("brackets inside") << "Font [x] Sans"
                                         << "Font [x] Sans";
        QTest::newRow("two tags") << "A [b] [c]"
                                  << "A [b]";
    }

    void faceWithoutFoundry() {
        QFETCH(QString, listed);
        QFETCH(QString, face);
        QCOMPARE(FaceWithoutFoundry(listed), face);
    }

    // A size typed in the font dialog is the size written, also where the dialog's sample shows
    // the font smaller to stay on the screen, and the dialog stays within the screen.
    void typedSizeIsTheSizeWritten_data() {
        // From a size the sample can be expected to show in full up to 512, where a sample at true
        // size would ask for far more room.
        QTest::addColumn<QString>("typed");
        QTest::newRow("72") << "72";
        QTest::newRow("150") << "150";
        QTest::newRow("200") << "200";
        QTest::newRow("512") << "512";
    }

    void typedSizeIsTheSizeWritten() {
        QFETCH(QString, typed);
        QRect screen, dialogFrame;
        DialogAnswer<FontChooser> answer([&](FontChooser* dialog) {
            auto* size = dialog->findChild<QSpinBox*>();
            QVERIFY(size);
            // Typing then replaces the size the dialog opened with; otherwise the digits would be
            // added to the 36.
            size->selectAll();
            QTest::keyClicks(size, typed);
            // One change can post further layout events, so several turns are run before the frame
            // is measured.
            for (int turn = 0; turn < 20; ++turn)
                QApplication::processEvents();  // the sample is fitted after each change
            // Screen and frame are taken before accept(), while the dialog is still shown, and
            // compared after the click has returned.
            screen = dialog->screen()->availableGeometry();
            dialogFrame = dialog->frameGeometry();
            dialog->accept();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::FontButton), Qt::LeftButton);
        QVERIFY(answer.Answered());
        // The top left corner must lie on the screen, and the right edge may pass the screen's by
        // one pixel at most. The message gives the numbers, since a failure depends on the
        // machine's screen and fonts.
        QVERIFY2(
            screen.contains(dialogFrame.topLeft()) && dialogFrame.right() <= screen.right() + 1,
            qPrintable(QString("dialog %1,%2 %3x%4 on a screen %5x%6")
                           .arg(dialogFrame.x())
                           .arg(dialogFrame.y())
                           .arg(dialogFrame.width())
                           .arg(dialogFrame.height())
                           .arg(screen.width())
                           .arg(screen.height())));
        QCOMPARE(form->Control<QLabel>(Id::FontLabel)->text(), "Arial, " + typed + "pt");
        ChooseSource(Path("movie.srt"));
        Convert(Path("out.stl"));
        QVERIFY(
            ReadBytes(*folder / "out.stl").find("$FONTSIZE = " + typed.toStdString() + "\r\n") !=
            std::string::npos);
        form->Flow().UseFont({"Arial", 36, false, false});
    }

    void fontDialogSetsFontAndLeavesNoFocus() {
        // Findings are collected and checked after the dialog has closed. A failing QVERIFY inside
        // the answer would return before accept() and leave the dialog open until the time limit.
        QStringList cut;  // samples with no room for their whole text
        DialogAnswer<FontChooser> answer([&](FontChooser* dialog) {
            QCOMPARE(dialog->currentFont().pointSize(), 36);
            // the sample has room for its whole text at the sizes offered,
            // and the dialog stays within the screen (at 200 points the sample shows smaller)
            const QRect screen = dialog->screen()->availableGeometry();
            // Goes up, down to 8 and back to 36, so the sample has to follow shrinking as well as
            // growing, and the first size is measured again after the others.
            for (int points : {36, 72, 200, 8, 36}) {
                QFont font = dialog->currentFont();
                font.setPointSize(points);
                dialog->setCurrentFont(font);
                QApplication::processEvents();
                // The minimum size counts too: a layout that needs more height than the screen has
                // would force the dialog past it at the next resize.
                if (dialog->height() > screen.height() ||
                    dialog->minimumSizeHint().height() > screen.height())
                    cut << QString("%1pt: the dialog is %2 high, the screen %3")
                               .arg(points)
                               .arg(dialog->height())
                               .arg(screen.height());
                for (QLabel* sample : dialog->findChildren<QLabel*>()) {
                    // The dialog has other labels, so the sample is known by its text.
                    if (sample->text() != "AaBbYyZz") continue;
                    // Measured with the font the sample really uses, which at 200 points may be
                    // smaller than the chosen one: the rule is that the text shown fits its room,
                    // not that it is shown at full size.
                    const QFontMetrics metrics(sample->font(), sample);
                    const QRect room = sample->contentsRect();
                    const int text = metrics.height();
                    const int wide = metrics.horizontalAdvance(sample->text());
                    if (room.height() < text || room.width() < wide)
                        cut << QString("%1pt: %2x%3 < %4x%5")
                                   .arg(points)
                                   .arg(room.width())
                                   .arg(room.height())
                                   .arg(wide)
                                   .arg(text);
                }
            }
            dialog->setCurrentFont(QFont("DejaVu Sans", 20, QFont::Bold));
            dialog->accept();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::FontButton), Qt::LeftButton);
        QVERIFY(answer.Answered());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
        QCOMPARE(form->Control<QLabel>(Id::FontLabel)->text(), QString("DejaVu Sans Bold, 20pt"));
        // no control keeps the focus, and Space opens nothing
        const QWidget* focused = QApplication::focusWidget();
        // Either no widget has the focus or the window itself does; both mean that no button would
        // answer the Space pressed next.
        QVERIFY(focused == nullptr || focused == form);
        {
            // If Space did open the font dialog, this would answer it and the check below would
            // fail. The limit of 300 ms closes a modal window of another kind soon, instead of
            // after the usual two minutes.
            DialogAnswer<FontChooser> again([](FontChooser* dialog) { dialog->reject(); }, 300);
            QTest::keyClick(form, Qt::Key_Space);
            QVERIFY(!again.Answered());
        }  // gone before the next dialogs, which are others' to answer

        ChooseSource(Path("movie.srt"));
        Convert(Path("out.stl"));
        const std::string script = ReadBytes(*folder / "out.stl");
        // Name, size and bold are searched for as one piece, so their order and the line ends are
        // checked along with the values.
        QVERIFY(script.find("$FONTNAME = DejaVu Sans\r\n$FONTSIZE = 20\r\n$BOLD = TRUE\r\n") !=
                std::string::npos);
    }

    // Starts without a source, so after the cancelled dialog the caption must still be the plain
    // one and Convert still disabled.
    void cancellingOpenChangesNothing() {
        DialogAnswer<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
        QTest::mouseClick(form->Control<QPushButton>(Id::OpenButton), Qt::LeftButton);
        QVERIFY(answer.Answered());
        QCOMPARE(form->windowTitle(), Caption());
        QVERIFY(!form->Control<QPushButton>(Id::ConvertButton)->isEnabled());
    }

    void openingNamesTheSourceInTheCaption() {
        ChooseSource(Path("movie.srt"));
        QCOMPARE(form->windowTitle(), Caption(" - movie.srt"));
        QVERIFY(form->Control<QPushButton>(Id::ConvertButton)->isEnabled());
        QCOMPARE(form->InputPath(), Path("movie.srt"));

        // the dialog opens on the last confirmed path; cancelling keeps the source
        DialogAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
            QCOMPARE(dialog->selectedFiles().value(0), Path("movie.srt"));
            dialog->reject();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::OpenButton), Qt::LeftButton);
        QVERIFY(answer.Answered());
        QCOMPARE(form->InputPath(), Path("movie.srt"));
    }

    void openDialogListsSubtitlesUnderItsFilterText() {
        DialogAnswer<QFileDialog> answer([](QFileDialog* dialog) {
            // fileTypeCombo is the name Qt's own file dialog gives its filter box, found in the
            // same way as fileNameEdit.
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            QVERIFY(types);
            QCOMPARE(types->count(), 3);
            QVERIFY(types->itemText(0).startsWith("Every format read (*.srt,*.sub,"));
            QVERIFY(types->itemText(0).contains("*.vtt"));
            QCOMPARE(types->itemText(1), QString("Subtitles (*.sub,*.srt)"));
            QCOMPARE(types->itemText(2), QString("All Files (*.*)"));
            QCOMPARE(types->currentIndex(), 0);  // every format read: no source hidden
            QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);  // no name but a file
            // The model behind the listing holds the patterns really in force, so it shows whether
            // the text of a filter was split as intended: Qt splits patterns at blanks or
            // semicolons, while these texts use commas.
            auto* listing = dialog->findChild<QFileSystemModel*>();
            QVERIFY(listing);
            QVERIFY(listing->nameFilters().contains("*.ass"));
            QVERIFY(listing->nameFilters().contains("*.vtt"));
            QTest::keyClick(types, Qt::Key_Down);  // the user picks the usual two
            QCOMPARE(types->currentIndex(), 1);
            // the listing matches both patterns, not the one pattern "*.sub,*.srt"
            QCOMPARE(listing->nameFilters(), (QStringList{"*.sub", "*.srt"}));
            QTest::keyClick(types, Qt::Key_Down);  // and then "All Files (*.*)"
            // The text says *.*, but the pattern must be *, since *.* would hide files whose names
            // have no dot.
            QCOMPARE(listing->nameFilters(), QStringList{"*"});
            dialog->reject();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::OpenButton), Qt::LeftButton);
        QVERIFY(answer.Answered());
    }

    void convertWithStartingSettingsMatchesTheCommandLine() {
        ChooseSource(Path("movie.srt"));
        // The name is typed without .stl, while the file read below and the name kept in Scripts
        // both have it.
        Convert(Path("out"));  // the default suffix is added
        QCOMPARE(ReadBytes(*folder / "out.stl"), ConvertedByCommandLine(*folder / "movie.srt"));
        QVERIFY(form->Control<QPushButton>(Id::ConvertButton)->isEnabled());
        // said at the window's foot, no box to dismiss
        QCOMPARE(form->Control<QLabel>(Id::StatusLine)->text(),
                 QString("out.stl written: 1 subtitle"));
        QCOMPARE(form->Scripts.FileName, Path("out.stl"));
    }

    // The field lets a number out of range stand while it is typed and corrects it when Convert
    // reads it: 99 becomes 15 both in the field and in the script.
    void spinFieldTakesAnyTextAndKeepsToItsRange() {
        ChooseSource(Path("movie.srt"));
        form->Control<SpinField>(Id::Outline1Opacity)->setFocus();
        form->Control<SpinField>(Id::Outline1Opacity)->selectAll();
        QTest::keyClicks(form->Control<SpinField>(Id::Outline1Opacity), "99");
        QCOMPARE(form->Control<SpinField>(Id::Outline1Opacity)->text(), QString("99"));
        Convert(Path("out.stl"));
        QCOMPARE(form->Control<SpinField>(Id::Outline1Opacity)->text(), QString("15"));
        QVERIFY(ReadBytes(*folder / "out.stl").find("$CONTRAST1 = 15\r\n") != std::string::npos);

        form->Control<SpinField>(Id::Outline2Opacity)->setFocus();
        form->Control<SpinField>(Id::Outline2Opacity)->selectAll();
        // Text that is no number counts as 0. The Up key then gives 1, so the field goes on from
        // that value and is not stuck on the letters.
        QTest::keyClicks(form->Control<SpinField>(Id::Outline2Opacity), "abc");
        QCOMPARE(form->Control<SpinField>(Id::Outline2Opacity)->Value(), 0);
        QTest::keyClick(form->Control<SpinField>(Id::Outline2Opacity), Qt::Key_Up);
        QCOMPARE(form->Control<SpinField>(Id::Outline2Opacity)->Value(), 1);
    }

    // The offsets are passed on as typed, without a check for numbers: the emptied X field gives
    // "$XOFFSET = " with nothing behind it, and an x typed after the starting 2 gives "2x".
    void settingsReachTheScript() {
        ChooseSource(Path("movie.srt"));
        form->Control<QLineEdit>(Id::XOffsetEdit)->clear();
        QTest::keyClicks(form->Control<QLineEdit>(Id::YOffsetEdit), "x");
        form->Control<QRadioButton>(Id::NtscButton)->setChecked(true);
        form->Control<QRadioButton>(Id::LeftButton)->setChecked(true);
        form->Control<QRadioButton>(Id::MiddleButton)->setChecked(true);
        form->Control<QCheckBox>(Id::AbsoluteTimecodeBox)->setChecked(true);
        Convert(Path("out.stl"));
        const std::string script = ReadBytes(*folder / "out.stl");
        // The first line is 19 characters long with its line end: 17 for //TVSYSTEM = NTSC and 2
        // for the carriage return and line feed.
        QCOMPARE(script.substr(0, 19), std::string("//TVSYSTEM = NTSC\r\n"));
        // The end at 3.5 s becomes 00:00:03:15, as half of 30 frames is 15. The Middle button is
        // written as Center, and the two lines of the subtitle are joined by a bar.
        for (const char* line :
             {"$HORZALIGN = Left\r\n", "$VERTALIGN = Center\r\n", "$XOFFSET = \r\n",
              "$YOFFSET = 2x\r\n", "$CONTRAST4 = 0\r\n00:00:01:00,00:00:03:15,Hello|World\r\n"})
            QVERIFY2(script.find(line) != std::string::npos, line);
        // This line must be absent here, where the box for absolute timecodes is checked.
        QVERIFY(script.find("$TAPEOFFSET") == std::string::npos);
    }

    // The speed row by keyboard: Tab from the font button reaches the source's speed, an arrow
    // picks a speed change, Tab reaches the shift; the script is the command line's with the same.
    void speedRowRetimesByKeyboard() {
        ChooseSource(Path("movie.srt"));
        form->activateWindow();  // the open dialog may have left no window active
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
        form->Control(Id::FontButton)->setFocus();
        // Activation and focus can arrive later than the calls that ask for them, so the test
        // waits until the focus is there before it sends Tab to it.
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), form->Control(Id::FontButton),
                                  WindowWaitMs);
        QCOMPARE(Tabbed(), form->Control(Id::SpeedChoice));
        // Index 1 stands for the change from 23.976 to 25 frames a second: the script is compared
        // below with the command line's for --retime 23.976:25.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(form->Control<QComboBox>(Id::SpeedChoice)->currentIndex(), 1);
        QCOMPARE(Tabbed(), form->Control(Id::ShiftEdit));
        // Ctrl+A selects what the field holds, so -0.5 replaces it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "-0.5");
        Convert(Path("out.stl"));
        QCOMPARE(ReadBytes(*folder / "out.stl"),
                 ConvertedByCommandLine(*folder / "movie.srt",
                                        {"--retime", "23.976:25", "--shift", "-0.5"}));
        // a shift that is no time is said before the script is asked for
        form->Control<QLineEdit>(Id::ShiftEdit)->setText("soon");
        QString text;
        DialogAnswer<QMessageBox> said([&](QMessageBox* box) {
            text = box->text();
            box->accept();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
        QVERIFY(said.Answered());
        QVERIFY2(text.contains("is no time"), qPrintable(text));
    }

    void colorSelectorPicksFromItsPopup() {
        ColorSelector* selector = form->Control<ColorSelector>(Id::TextColor);
        QTest::mouseClick(selector, Qt::LeftButton);
        QVERIFY(selector->Popup());
        // The colour buttons are named Color0 onwards, and the number is the index into
        // PopupColors, which is how Color8 and PopupColors[8] belong together. "Other" is a
        // QPushButton and so is not counted among the 20.
        QCOMPARE(selector->Popup()->findChildren<QToolButton*>().size(), 20);
        auto* yellow = selector->Popup()->findChild<QToolButton*>("Color8");
        QCOMPARE(quintara::form::PopupColors[8], 0x00FFFFu);
        QTest::mouseClick(yellow, Qt::LeftButton);
        // The pop-up goes away some time after the click, so its end is waited for; Popup() is
        // null once it is gone.
        QTRY_VERIFY_WITH_TIMEOUT(!selector->Popup(), WindowWaitMs);
        QCOMPARE(selector->Color(), 0x00FFFFu);

        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_Space);
        QVERIFY(selector->Popup());
        DialogAnswer<QColorDialog> answer([](QColorDialog* dialog) {
            // The dialog starts on the selector's colour: 0x00FFFF has red 255, green 255 and blue
            // 0.
            QCOMPARE(dialog->currentColor(), QColor(255, 255, 0));
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->accept();
        });
        QTest::mouseClick(selector->Popup()->findChild<QPushButton*>("Other"), Qt::LeftButton);
        QVERIFY(answer.Answered());
        // Red 1, green 2 and blue 3 give 3 * 65536 + 2 * 256 + 1, which is 0x030201.
        QCOMPARE(selector->Color(), 0x030201u);

        ChooseSource(Path("movie.srt"));
        form->Control<QCheckBox>(Id::SavePaletteBox)->setChecked(true);
        Convert(Path("out.stl"));
        // The palette is written beside the script under the same base name, so out.stl brings
        // out.spf.
        const std::string palette = ReadBytes(*folder / "out.spf");
        QCOMPARE(palette.size(), size_t{64});
        // Bytes 8 to 11 hold the text colour with its lowest byte first, so 0x030201 appears as 01
        // 02 03 00. The length of 4 is given because the string would otherwise end at the zero
        // byte.
        QCOMPARE(palette.substr(8, 4), std::string("\x01\x02\x03\x00", 4));
    }

    // The pop-up by keyboard alone: it opens on the current colour, the arrows move and wrap,
    // Enter picks, Space picks, Tab goes to Other and back, Escape closes without a change.
    void colorPopupWorksByKeyboard() {
        ColorSelector* selector = form->Control<ColorSelector>(Id::TextColor);  // white, 4
        // Gives the name of the focused button, or an empty string while nothing has the focus, so
        // the waits below can try again without touching a null pointer.
        const auto popupFocus = [&] {
            QWidget* focused = QApplication::focusWidget();
            return focused ? focused->objectName() : QString();
        };
        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_Return);
        QVERIFY(selector->Popup());
        QTRY_COMPARE_WITH_TIMEOUT(popupFocus(), QString("Color4"), WindowWaitMs);
        // The colours stand in rows of four, so Down adds 4 and leads from 4 to 8, and Up takes 4
        // away.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 8, yellow
        QCOMPARE(popupFocus(), QString("Color8"));
        // the keyboard's colour is framed in the highlight colour, as clearly as the current one
        const QImage cell = QApplication::focusWidget()->grab().toImage();
        const QColor highlight = QApplication::focusWidget()->palette().color(QPalette::Highlight);
        // Counts the columns whose two topmost pixels both have the highlight colour, which means
        // a frame two pixels thick along the upper edge. Two columns may miss it, so the corners
        // can be drawn differently.
        int framed = 0;
        for (int x = 0; x < cell.width(); ++x)
            framed += cell.pixelColor(x, 0) == highlight && cell.pixelColor(x, 1) == highlight;
        QVERIFY2(framed >= cell.width() - 2, qPrintable(QString::number(framed)));
        // 8 is the first of the row 8 to 11, so Left goes to the row's end; Right then wraps from
        // 11 back to 8.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);  // wraps to 11
        QCOMPARE(popupFocus(), QString("Color11"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!selector->Popup(), WindowWaitMs);
        QCOMPARE(selector->Color(), 0x00FFFFu);

        QTest::keyClick(selector, Qt::Key_Space);
        // Opened again, the pop-up starts on the colour just picked and not on the one it first
        // had.
        QTRY_COMPARE_WITH_TIMEOUT(popupFocus(), QString("Color8"), WindowWaitMs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);  // 4, white
        QTRY_VERIFY_WITH_TIMEOUT(!selector->Popup(), WindowWaitMs);
        QCOMPARE(selector->Color(), 0xFFFFFFu);

        QTest::keyClick(selector, Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(selector->Popup(), WindowWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(popupFocus(), QString("Color4"), WindowWaitMs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 8
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(popupFocus(), QString("Other"));
        // Tab goes between the colours as one stop and Other, and the stop remembers its place: it
        // returns to 8, where the arrow had moved, and not to the current colour 4.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);  // back where it was
        QCOMPARE(popupFocus(), QString("Color8"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(popupFocus(), QString("Other"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!selector->Popup(), WindowWaitMs);
        // The keyboard had moved to yellow, but nothing was picked, so Escape leaves the colour
        // white.
        QCOMPARE(selector->Color(), 0xFFFFFFu);
    }

    // At the bottom of the screen the pop-up opens above its selector.
    void popupStaysOnTheScreen() {
        const QRect work = form->screen()->availableGeometry();
        // Puts the window's lower edge at the lower edge of the work area, which leaves little
        // room under the selector.
        form->move(form->x(), work.bottom() - form->frameGeometry().height());
        ColorSelector* selector = form->Control<ColorSelector>(Id::TextColor);
        QTest::mouseClick(selector, Qt::LeftButton);
        QVERIFY(selector->Popup());
        // (the offscreen platform shows the pop-up two pixels lower than it was moved to)
        const QRect popup = selector->Popup()->frameGeometry();
        // Compared with the middle of the selector and not its top, which leaves room for the two
        // pixels named above.
        QVERIFY(popup.bottom() < selector->mapToGlobal(QPoint(0, selector->height() / 2)).y());
        QVERIFY(popup.top() >= work.top());
        selector->Popup()->close();
        QTRY_VERIFY_WITH_TIMEOUT(!selector->Popup(), WindowWaitMs);
    }

    void failureIsShownAndTheWindowStaysUsable() {
        ChooseSource(Path("movie.srt"));
        // Removed after it was chosen, so the failure comes while the job runs and not when the
        // source is opened.
        std::filesystem::remove(*folder / "movie.srt");
        // With the palette asked for, the test can also show that a failed job leaves no out.spf
        // behind.
        form->Control<QCheckBox>(Id::SavePaletteBox)->setChecked(true);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // Made before Convert, because the error box opens inside Convert's click.
        DialogAnswer<QMessageBox> box([&](QMessageBox* message) {
            title = message->windowTitle();
            text = message->text();
            icon = message->icon();
            buttons = message->buttons().size();
            message->accept();
        });
        Convert(Path("out.stl"));
        QVERIFY(box.Answered());
        QCOMPARE(title, QString("Quintara"));
        QCOMPARE(text, QString::fromStdString("File not found: there is no movie.srt in " +
                                              folder->Path().string() +
                                              " (moved, renamed or deleted?): choose it again "
                                              "where it is now."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        QVERIFY(!std::filesystem::exists(*folder / "out.spf"));
        QVERIFY(form->isVisible() && form->Control<QPushButton>(Id::ConvertButton)->isEnabled() &&
                form->Control<QCheckBox>(Id::SavePaletteBox)->isChecked());
        // The source stays chosen after the failure, so once the file is back the same window
        // converts it without opening it again.
        QCOMPARE(form->InputPath(), Path("movie.srt"));

        WriteBytes(*folder / "movie.srt", "{1}{2}Back\r\n");
        Convert(Path("out.stl"));
        QVERIFY(ReadBytes(*folder / "out.stl").find("Back\r\n") != std::string::npos);
    }

    // Enter in the save dialog takes its suggestion: each source's script lands beside it, and a
    // second Convert of a source suggests the script confirmed for it.
    void saveDialogSuggestsEachSourcesOwnScript() {
        for (const char* name : {"alpha.srt", "beta.sub"}) {
            WriteBytes(*folder / name, "{1}{2}A\r\n");
            // OpenSource takes the path directly, which leaves the save dialog as the only dialog
            // in each turn.
            form->OpenSource(Path(name));
            form->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
            QString suggested;
            DialogAnswer<QFileDialog> save([&](QFileDialog* dialog) {
                suggested = dialog->selectedFiles().value(0);
                // Enter is pressed without touching the name, so the file that is written shows
                // that the suggestion itself was taken.
                QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
            });
            QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
            QVERIFY(save.Answered());
            QCOMPARE(QFileInfo(suggested).fileName(),
                     QFileInfo(Path(name)).completeBaseName() + ".stl");
        }
        QVERIFY(std::filesystem::exists(*folder / "alpha.stl"));
        QVERIFY(std::filesystem::exists(*folder / "beta.stl"));
        // alpha.srt is opened again after beta.sub, and its script is then given another name. The
        // next suggestion must be chosen.stl and no longer alpha.stl.
        form->OpenSource(Path("alpha.srt"));
        Convert(Path("chosen.stl"));
        QString suggested;
        DialogAnswer<QFileDialog> again([&](QFileDialog* dialog) {
            suggested = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
        QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
        QVERIFY(again.Answered());
        QCOMPARE(suggested, Path("chosen.stl"));
    }

    // A file that is no script is replaced only with a yes: Enter takes No, and the save dialog
    // comes back with the name typed; Yes replaces it.
    void replacingAFileThatIsNoScriptIsAskedFirst() {
        ChooseSource(Path("movie.srt"));
        WriteBytes(*folder / "other.srt", "1\r\n00:00:05,000 --> 00:00:06,000\r\nKeep\r\n");
        QString text, suggested;
        bool noIsDefault = false;
        // Made only while the question is open. Had it existed from the start, it could have
        // answered the first save dialog in place of the one in Convert.
        std::unique_ptr<DialogAnswer<QFileDialog>> again;
        DialogAnswer<QMessageBox> question([&](QMessageBox* box) {
            text = box->text();
            noIsDefault = box->defaultButton() == box->button(QMessageBox::No);
            // Set up before Enter is pressed, since the answer No brings the save dialog back and
            // something must be there to answer it.
            again = std::make_unique<DialogAnswer<QFileDialog>>([&](QFileDialog* dialog) {
                suggested = dialog->selectedFiles().value(0);
                dialog->reject();
            });
            QTest::keyClick(box, Qt::Key_Return);
        });
        Convert(Path("other.srt"));
        QVERIFY(question.Answered() && again && again->Answered());
        QCOMPARE(text,
                 QString("other.srt already exists and is not a subtitle script. Replace it?"));
        QVERIFY(noIsDefault);
        QCOMPARE(suggested, Path("other.srt"));
        // "Keep" is text of the file's old contents, so finding it shows that nothing was written
        // over it.
        QVERIFY(ReadBytes(*folder / "other.srt").find("Keep") != std::string::npos);

        DialogAnswer<QMessageBox> yes(
            [&](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Convert(Path("other.srt"));
        QVERIFY(yes.Answered());
        QVERIFY(ReadBytes(*folder / "other.srt").find("$FONTNAME") != std::string::npos);
    }

    // movie.srt and movie.sub both suggest movie.stl: once movie.sub's script took its place, going
    // back to movie.srt and pressing Enter asks before replacing it.
    void anotherSourcesScriptIsAskedAbout() {
        WriteBytes(*folder / "movie.sub", "{25}{50}Sub\r\n");
        ChooseSource(Path("movie.srt"));
        Convert(Path("movie.stl"));  // new: no question
        // The other source's first script goes to a name already taken by movie.srt's, so this
        // conversion has to be confirmed with Yes.
        form->OpenSource(Path("movie.sub"));
        DialogAnswer<QMessageBox> yes(
            [&](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
        Convert(Path("movie.stl"));
        QVERIFY(yes.Answered());
        QVERIFY(ReadBytes(*folder / "movie.stl").find(",Sub") != std::string::npos);
        form->OpenSource(Path("movie.srt"));
        QString text;
        std::unique_ptr<DialogAnswer<QFileDialog>> again;
        DialogAnswer<QMessageBox> question([&](QMessageBox* box) {
            text = box->text();
            // As in the test before, the answer for the returning save dialog is made inside the
            // question, so it cannot take the first save dialog, which belongs to save below.
            again = std::make_unique<DialogAnswer<QFileDialog>>(
                [&](QFileDialog* dialog) { dialog->reject(); });
            QTest::keyClick(box, Qt::Key_Return);  // No
        });
        DialogAnswer<QFileDialog> save([&](QFileDialog* dialog) {
            QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
        });
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
        QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
        QVERIFY(save.Answered() && question.Answered() && again && again->Answered());
        // The wording for a file that is a script, without the "is not a subtitle script" of the
        // test before.
        QCOMPARE(text, QString("movie.stl already exists. Replace it?"));
        // The text of movie.sub is still there, so the No kept the newer script.
        QVERIFY(ReadBytes(*folder / "movie.stl").find(",Sub") != std::string::npos);
    }

    // The texts of a file dialog's size, type and date columns that do not fit their column, once
    // the folder is listed.
    static QStringList CutTexts(QFileDialog* dialog) {
        // treeView is the detailed list of Qt's own file dialog. Its root index is the folder
        // shown, so rows are counted under that index.
        auto* details = dialog->findChild<QTreeView*>("treeView");
        const QAbstractItemModel* model = details->model();
        // The folder is read in the background: this waits up to 100 times 20 ms, about 2 seconds,
        // for two entries. The further 100 ms give the other rows and the column widths time to
        // settle.
        for (int tries = 0; tries < 100 && model->rowCount(details->rootIndex()) < 2; ++tries)
            QTest::qWait(20);
        QTest::qWait(100);
        QStringList cut;
        const QFontMetrics metrics = details->fontMetrics();
        for (int row = 0; row < model->rowCount(details->rootIndex()); ++row) {
            // Columns 1 to 3 are size, type and date; the name in column 0 is left out.
            for (int column = 1; column < 4; ++column) {
                const QString text =
                    model->index(row, column, details->rootIndex()).data().toString();
                const int needed = metrics.horizontalAdvance(text) + 4;  // the cell's margins
                if (details->columnWidth(column) < needed)
                    cut << QString("'%1' needs %2, column %3 is %4")
                               .arg(text)
                               .arg(needed)
                               .arg(column)
                               .arg(details->columnWidth(column));
            }
        }
        return cut;
    }

    // Both file dialogs' columns fit their texts (a SubRip file's type, a script's, the date) at
    // the size they open with; Qt's own widths are for "mp3Folder" and "10/29/81 02:02PM".
    void fileDialogColumnsFitTheirTexts() {
        WriteBytes(*folder / "movie.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
        WriteBytes(*folder / "movie.stl", "//TVSYSTEM = PAL\r\n");
        std::filesystem::create_directory(*folder / "Subtitles");
        QStringList cut;
        DialogAnswer<QFileDialog> open([&](QFileDialog* dialog) {
            // No source has been chosen yet, so the open dialog is sent to the test's folder,
            // where a subtitle file, a script and a folder give the type column different texts.
            dialog->setDirectory(QString::fromStdString(folder->Path().string()));
            cut << CutTexts(dialog);
            // Confirms the source, without which Convert would stay disabled and the save dialog
            // could not be measured.
            TypeFileNameAndConfirm(dialog, Path("movie.srt"));
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::OpenButton), Qt::LeftButton);
        QVERIFY(open.Answered());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
        DialogAnswer<QFileDialog> save([&](QFileDialog* dialog) {
            cut << CutTexts(dialog);
            dialog->reject();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
        QVERIFY(save.Answered());
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("; ")));
    }

    void saveDialogStaysOpenOnABlankName() {
        ChooseSource(Path("movie.srt"));
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
        bool stayedOpen = false;
        DialogAnswer<QFileDialog> save([&](QFileDialog* dialog) {
            TypeFileNameAndConfirm(dialog, "   ");
            // Read straight after the confirmation: a dialog that had taken the blank name would
            // be hidden by now. It is then rejected, so the click can return.
            stayedOpen = dialog->isVisible();
            dialog->reject();
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
        QVERIFY(save.Answered());
        QVERIFY(stayedOpen);
        QVERIFY(!std::filesystem::exists(*folder / "   .stl"));
    }

    // Without any option, as the command line: UTF-8 letters in the code page, tags as codes.
    void lettersAndTagsReachTheScriptAsMeant() {
        WriteBytes(*folder / "movie.srt",
                   "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>Caf\xC3\xA9</i> {\\an8}top\r\n");
        ChooseSource(Path("movie.srt"));
        Convert(Path("out.stl"));
        const std::string script = ReadBytes(*folder / "out.stl");
        // The two UTF-8 bytes C3 A9 become the single byte E9 of windows-1252, <i> and </i> each
        // become ^I, and {\an8} becomes the line $VERTALIGN = Top before the subtitle.
        QVERIFY(script.find("$VERTALIGN = Top\r\n00:00:01:00,00:00:02:00,^ICaf\xE9^I top\r\n") !=
                std::string::npos);
        QCOMPARE(script, ConvertedByCommandLine(*folder / "movie.srt"));
    }

    // Each row gives the bytes of the source, the icon and text of the box, and whether a script
    // is left. The rows with the information icon keep their script; the critical one, a web page,
    // writes none.
    void emptyAndRefusedSourcesAreShown_data() {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("scriptWritten");
        QTest::newRow("no subtitles")
            << QByteArray("\r\n") << int(QMessageBox::Information)
            << "No subtitles found in movie.srt: the script holds the header only." << true;
        QTest::newRow("characters no code page holds")
            << QByteArray("\xEF\xBB\xBF{1}{2}\xE2\x98\x83\r\n") << int(QMessageBox::Information)
            << "In the script of movie.srt, 1 character is in no Windows code page and was "
               "written as \"?\". The script is kept. No Windows code page holds it, so no "
               "setting brings it to the disc: change it in the source where it matters."
            << true;
        QTest::newRow("characters the code page lacks")
            << QByteArray("\xEF\xBB\xBF{1}{2}\xE2\x88\x9A\r\n") << int(QMessageBox::Information)
            << "In the script of movie.srt, 1 character has no place in windows-1252 and was "
               "written as \"?\": windows-1252 is the code page of this system's language (its "
               "locale), the one DVDMaestro is taken to read the script in. The script is kept. "
               "To write another code page, start Quintara in a locale whose language's code "
               "page holds it (LANG=ja_JP.UTF-8 quintara, for one), or use quintara-convert "
               "--encoding."
            << true;
        QTest::newRow("a code page that holds the letters")
            << QByteArray("{1}{2}\xEC\x95\x88\xEB\x85\x95\r\n") << int(QMessageBox::Information)
            << "The script of movie.srt is written in windows-949 (Korean), which holds its "
               "letters: open it where the code page for non-Unicode programs is Korean."
            << true;
        QTest::newRow("a web page")
            << QByteArray("<!DOCTYPE html><html>") << int(QMessageBox::Critical)
            << "A web page is not subtitle text: save the subtitles themselves, not the page that "
               "links to them."
            << false;
    }

    void emptyAndRefusedSourcesAreShown() {
        QFETCH(QByteArray, source);
        QFETCH(int, icon);
        QFETCH(QString, shown);
        QFETCH(bool, scriptWritten);
        // Replaces the movie.srt made by init() before it is chosen, so the messages can name the
        // same file in all rows.
        WriteBytes(*folder / "movie.srt", source.toStdString());
        ChooseSource(Path("movie.srt"));
        QString title, text;
        int shownIcon = 0;
        DialogAnswer<QMessageBox> box([&](QMessageBox* message) {
            title = message->windowTitle();
            text = message->text();
            shownIcon = message->icon();
            message->accept();
        });
        Convert(Path("out.stl"));
        QVERIFY(box.Answered());
        QCOMPARE(title, QString("Quintara"));
        // whether this machine's stand-in for Arial has the letters is another test's matter
        QStringList paragraphs = text.split("\n\n");
        // The message is made of paragraphs with a blank line between them. Those about missing
        // letters depend on the fonts installed here, so they are taken out before the rest is
        // compared.
        paragraphs.removeIf(
            [](const QString& said) { return said.contains(" has no letter for "); });
        QCOMPARE(paragraphs.join("\n\n"), shown);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(std::filesystem::exists(*folder / "out.stl"), scriptWritten);
        QVERIFY(form->isVisible() && form->Control(Id::ConvertButton)->isEnabled());
    }

    void outOfMemoryIsShownAndTheWindowStaysUsable() {
        if (!quintara::testing::AddressSpaceCanBeLimited) {
            // qSkip only records the skip, so the return that the macro would have brought is
            // written out.
            QTest::qSkip("no address-space limit here", __FILE__, __LINE__);  // QSKIP, pedantic
            return;
        }
        // a line of a gigabyte, which cannot fit in what the job is left
        quintara::testing::WriteGiantSource(*folder / "giant.sub", "{1}{2}A\n", off_t{1} << 30);
        ChooseSource(Path("giant.sub"));
        form->Control<QCheckBox>(Id::SavePaletteBox)->setChecked(true);
        // Empty until the save dialog is answered, so that opening the source and building the
        // dialog run with normal memory.
        std::optional<quintara::testing::AddressSpaceLimit> limit;
        QString text;
        DialogAnswer<QMessageBox> box([&](QMessageBox* message) {
            // Lifted before anything else, so that reading the text and closing the box do not run
            // under the limit themselves.
            limit.reset();
            text = message->text();
            message->accept();
        });
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form, WindowWaitMs));
        // Written out instead of calling Convert(), because the limit has to start inside the
        // answer, just before the name is confirmed.
        DialogAnswer<QFileDialog> save([&](QFileDialog* dialog) {
            // 64 * 1048576 is 67108864 bytes, a sixteenth of the 1073741824 asked for in the
            // source.
            limit.emplace(64u << 20);
            TypeFileNameAndConfirm(dialog, Path("out.stl"));
        });
        QTest::mouseClick(form->Control<QPushButton>(Id::ConvertButton), Qt::LeftButton);
        QVERIFY(save.Answered() && box.Answered());
        QCOMPARE(text, QString("Out of memory."));
        QVERIFY(!std::filesystem::exists(*folder / "out.stl"));  // the script it made is removed
        QVERIFY(!std::filesystem::exists(*folder / "out.spf"));
        QVERIFY(form->isVisible() && form->Control<QPushButton>(Id::ConvertButton)->isEnabled() &&
                form->Control<QCheckBox>(Id::SavePaletteBox)->isChecked());
        QCOMPARE(form->InputPath(), Path("giant.sub"));
    }

    // A full stop is added after a letter or a digit; a text that ends in a full stop or a blank,
    // or is empty, stays as it is.
    void errorDisplayAddsAFullStop_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "File not found"
                                << "File not found.";
        QTest::newRow("digit") << "I/O error 32"
                               << "I/O error 32.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("blank") << "Trailing "
                               << "Trailing ";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorDisplayAddsAFullStop() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // Starts with a text that no row expects, so the row with the empty message cannot pass
        // unless the box really was read.
        QString text = "not shown";
        int width = 0, least = 0;
        DialogAnswer<QMessageBox> box([&](QMessageBox* messageBox) {
            text = messageBox->text();
            width = messageBox->width();
            // The least width is worked out from the box's own pixel density and taken while the
            // box is shown.
            least = MinimumErrorBoxWidth(messageBox->logicalDpiX());
            messageBox->accept();
        });
        // The exception is wrapped without being thrown and goes through FailureMessage to
        // ShowFailure, so the text is tested without a job that fails.
        Application::Instance()->ShowFailure(quintara::form::FailureMessage(
            std::make_exception_ptr(quintara::InOutError("", message.toStdString(), 0))));
        QVERIFY(box.Answered());
        QCOMPARE(text, shown);
        QVERIFY2(width >= least, qPrintable(QString("%1 < %2").arg(width).arg(least)));
    }
};

int main(int argc, char** argv) {
    // A platform already set in the environment is kept, so the tests can also be run on a real
    // screen. It has to be set before the Application is made, which is when Qt loads its
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Also set before the Application, because Qt takes its locale from the environment as it
    // starts.
    qputenv("LC_ALL", "C");  // the authoring code page: windows-1252
    Application application(argc, argv);
    // Made after the application and so destroyed before it. qExec returns the number of failed
    // tests, which makes the exit code 0 only when none failed.
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
