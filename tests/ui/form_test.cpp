// The Quintara window driven through its real widgets and dialogs under the offscreen platform:
// the start state, Open and Convert, the spin fields and colour selectors, the font, and the
// error display for failures of the job.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDatabase>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <sstream>

#include "Unit1.h"
#include "application.h"
#include "color_selector.h"
#include "command_line.h"
#include "dialog_answer.h"
#include "form_description.h"
#include "memory_limit.h"
#include "spin_edit.h"
#include "test_files.h"

using quintara::testing::ReadBytes;
using quintara::testing::TempFolder;
using quintara::testing::WriteBytes;

// Qt Test runs the private slots as tests, with init before and cleanup after each one, so no test
// sees another's window or files. A slot whose name ends in _data fills the table of rows for the
// slot of the same name, which then runs once per row. The methods outside the slots section are
// helpers and are not run by themselves.
class FormTest : public QObject {
    Q_OBJECT

private:
    // Made in init and deleted in cleanup, so it is valid only within a test.
    TForm1* form = nullptr;
    std::unique_ptr<TempFolder> folder;

    // Types a name into a file dialog's name field, as a user does, and confirms it.
    static void TypeFileNameAndConfirm(QFileDialog* dialog, const QString& name) {
        // The field is found by the object name it has in Qt's own file dialog, so the dialog must
        // not be a native one. A failed QVERIFY leaves only this helper, not the test that called
        // it.
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(field);
        field->setText(name);
        // The call is virtual, so QFileDialog's own accept still runs, with its checks and its
        // default suffix.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept is protected
    }

    QString Path(const char* name) const { return QString::fromStdString(*folder / name); }

    // Clicks Open and confirms the path in the dialog. The answer has to be in place before the
    // click, because the dialog is opened and closed while the click is being handled.
    void ChooseSource(const QString& path) {
        DialogAnswer<QFileDialog> answer(
            [&](QFileDialog* dialog) { TypeFileNameAndConfirm(dialog, path); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(answer.Answered());
    }

    // Clicks Convert and confirms the given script name in the save dialog.
    void Convert(const QString& script) {
        form->activateWindow();  // a closed dialog may have left no window active
        QVERIFY(QTest::qWaitForWindowActive(form));
        DialogAnswer<QFileDialog> answer(
            [&](QFileDialog* dialog) { TypeFileNameAndConfirm(dialog, script); });
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(answer.Answered());
    }

    // What the command line writes for the same source with its defaults.
    std::string ConvertedByCommandLine(const std::string& source) {
        const std::string script = *folder / "by-command-line.stl";
        std::ostringstream out, err;
        // The result and both output streams are left unread. A run that writes no script shows
        // itself when ReadBytes cannot open the file.
        quintara::RunConverter({source, script}, out, err);
        return ReadBytes(script);
    }

private slots:
    void init() {
        folder = std::make_unique<TempFolder>();
        // One subtitle of two lines, from 1 s to 3.5 s. Several tests below depend on this exact
        // text and these times.
        WriteBytes(*folder / "movie.srt",
                   "1\r\n00:00:01,000 --> 00:00:03,500\r\nHello\r\nWorld\r\n\r\n");
        form = Application()->CreateForm<TForm1>();
        // Focus and key presses need an active window, so no test starts before the window is one.
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    void cleanup() {
        // The window goes first, while the folder its paths point into still exists.
        delete form;
        form = nullptr;
        folder.reset();
    }

    void startState() {
        QCOMPARE(form->windowTitle(), QString("Quintara 1.0"));
        QCOMPARE(form->Label3->text(), QString("Arial, 36pt"));
        QVERIFY(!form->Button2->isEnabled());
        QVERIFY(form->Button1->isEnabled());
        // Convert is disabled until a source is chosen, and the focus starts on Open.
        QCOMPARE(QApplication::focusWidget(), form->Button1);
        QVERIFY(form->RadioButton7->isChecked() && !form->RadioButton8->isChecked());
        QVERIFY(form->RadioButton2->isChecked() && form->RadioButton6->isChecked());
        QVERIFY(!form->CheckBox1->isChecked() && !form->CheckBox2->isChecked());
        QCOMPARE(form->Edit1->text(), QString("0"));
        QCOMPARE(form->Edit2->text(), QString("2"));
        QCOMPARE(form->SpinEdit1->Value(), 15);
        QCOMPARE(form->SpinEdit2->Value(), 0);
        QCOMPARE(form->SpinEdit3->Value(), 15);
        QCOMPARE(form->SpinEdit4->Value(), 0);
        QCOMPARE(form->ColorSelector1->Color(), 0x000000u);
        QCOMPARE(form->ColorSelector2->Color(), 0x202020u);
        QCOMPARE(form->ColorSelector3->Color(), 0xFFFFFFu);
        // Colours hold red in the lowest byte, so 0x0000FF is pure red. In the greys and in black
        // and white above, the order makes no difference.
        QCOMPARE(form->ColorSelector4->Color(), 0x0000FFu);
        QVERIFY(form->InputPath.isEmpty());
        // 495 x 316 at 120 pixels per inch, scaled to the screen's density
        const double scale = form->logicalDpiY() / 120.0;
        // At 96 pixels per inch the scale is 0.8, which gives 396 x 253 (252.8 rounded).
        QCOMPARE(form->size(), QSize(qRound(495 * scale), qRound(316 * scale)));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->GroupBox3->title(), QString("Colors and Opacity:"));
    }

    void captionsHaveNoAcceleratorsAndControlsNoHints() {
        for (QAbstractButton* button : form->findChildren<QAbstractButton*>())
            QVERIFY2(!button->text().contains('&'), qPrintable(button->text()));
        for (QWidget* widget : form->findChildren<QWidget*>())
            QVERIFY(widget->toolTip().isEmpty());
        // An automatic default button would be pressed by Enter from other controls, which
        // enterPressesAFocusedButtonOnly rules out.
        for (QPushButton* button : form->findChildren<QPushButton*>())
            QVERIFY(!button->autoDefault() && !button->isDefault());
    }

    void tabOrderFollowsTheTable() {
        // The same sequence as the form description's TabOrder test expects, here checked on the
        // real widgets.
        const QList<QWidget*> expected = {
            form->Button1,        form->Button2,        form->RadioButton1,   form->RadioButton2,
            form->RadioButton3,   form->Edit1,          form->RadioButton4,   form->RadioButton5,
            form->RadioButton6,   form->Edit2,          form->ColorSelector1, form->ColorSelector2,
            form->ColorSelector3, form->ColorSelector4, form->SpinEdit1,      form->SpinEdit2,
            form->SpinEdit3,      form->SpinEdit4,      form->RadioButton7,   form->RadioButton8,
            form->CheckBox1,      form->CheckBox2,      form->BitBtn1,
        };
        // the control a widget of the focus chain belongs to (a spin field has an inner editor)
        auto owner = [&](QWidget* widget) -> QWidget* {
            for (QWidget* control : expected)
                if (control == widget || control->isAncestorOf(widget)) return control;
            return nullptr;
        };
        // From each control the walk skips widgets that belong to no listed control, such as
        // labels and group boxes, and the inner parts of the control itself. The first other
        // control it meets must be the next one in the list.
        for (int index = 1; index < expected.size(); ++index) {
            QWidget* next = expected[index - 1]->nextInFocusChain();
            // The focus chain is a ring, so without a bound a missing control would keep the walk
            // going round for ever.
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
        // The key goes to whichever widget has the focus, and the widget focused afterwards is the
        // result, so calls can be chained to follow a user's path.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        return QApplication::focusWidget();
    }

    void tabEntersRadioGroupsAtTheCheckedButton() {
        // Convert starts disabled and could not take the focus. Enabled, it is the stop just
        // before the first radio group.
        form->Button2->setEnabled(true);
        form->Button2->setFocus();
        QCOMPARE(Tabbed(), form->RadioButton2);  // "Center" is checked, not "Left"
        // Arrow keys move both the focus and the check mark within a group, whereas Tab leaves the
        // group. Two steps to the left then go from the third button over the second to the first.
        QTest::keyClick(form->RadioButton2, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), form->RadioButton3);
        QVERIFY(form->RadioButton3->isChecked());
        QTest::keyClick(form->RadioButton3, Qt::Key_Left);
        QTest::keyClick(form->RadioButton2, Qt::Key_Left);
        QVERIFY(form->RadioButton1->isChecked());
        QCOMPARE(Tabbed(), form->Edit1);
        QCOMPARE(Tabbed(), form->RadioButton6);  // "Bottom"
        QCOMPARE(Tabbed(), form->Edit2);
        QCOMPARE(Tabbed(Qt::ShiftModifier), form->RadioButton6);
        QCOMPARE(Tabbed(Qt::ShiftModifier), form->Edit1);
        // Going backwards also enters the group at its checked button, which is now the first and
        // no longer the second.
        QCOMPARE(Tabbed(Qt::ShiftModifier), form->RadioButton1);  // the newly checked one
    }

    void enterPressesAFocusedButtonOnly() {
        // Enter elsewhere (an offset field, a check box) does nothing, nor does Escape
        for (QWidget* elsewhere : QList<QWidget*>{form->Edit1, form->CheckBox1}) {
            elsewhere->setFocus();
            QTest::keyClick(elsewhere, Qt::Key_Return);
            QTest::keyClick(elsewhere, Qt::Key_Escape);
            QVERIFY(!QApplication::activeModalWidget());
            // The check box must still be unchecked, as Return is not meant to toggle it.
            QVERIFY(form->isVisible() && !form->CheckBox1->isChecked());
        }
        DialogAnswer<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Return);
        QVERIFY(answer.Answered());
        // Key_Return is the main key and Key_Enter the one on the keypad. Each must open the
        // dialog, so each has an answer of its own.
        DialogAnswer<QFileDialog> again([](QFileDialog* dialog) { dialog->reject(); });
        form->Button1->setFocus();
        QTest::keyClick(form->Button1, Qt::Key_Enter);
        QVERIFY(again.Answered());
    }

    void altWithALetterTypesNothing() {
        for (QLineEdit* field : {form->Edit1, form->Edit2}) {
            field->setFocus();
            field->setText("0");
            field->end(false);
            QTest::keyClick(field, Qt::Key_O, Qt::AltModifier);
            // A plain digit after the Alt combination shows that the field still takes keys. "05"
            // means that the 5 arrived and the letter did not.
            QTest::keyClick(field, Qt::Key_5);
            QCOMPARE(field->text(), QString("05"));
        }
        form->SpinEdit1->setFocus();
        QTest::keyClick(form->SpinEdit1, Qt::Key_A, Qt::AltModifier);
        QCOMPARE(form->SpinEdit1->Value(), 15);
    }

    void dropOfOneFileOpensIt() {
        // Sends the enter and the drop event straight to the form, with no real drag. The drop
        // follows even when the enter was refused, so a refused drag is also shown to change
        // nothing. The result tells whether the enter was accepted.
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
        const QUrl other = QUrl::fromLocalFile(Path("other.srt"));
        QVERIFY(!drop({movie, other}));  // several files: nothing happens
        // A single folder is refused just as several files are.
        QVERIFY(!drop({QUrl::fromLocalFile(QString::fromStdString(folder->Path().string()))}));
        QVERIFY(!form->Button2->isEnabled());
        QCOMPARE(form->windowTitle(), QString("Quintara 1.0"));

        QVERIFY(drop({movie}));
        QCOMPARE(form->windowTitle(), QString("Quintara 1.0 - movie.srt"));
        QCOMPARE(form->InputPath, Path("movie.srt"));
        QVERIFY(form->Button2->isEnabled());
        QCOMPARE(form->OpenDialog1.FileName, Path("movie.srt"));  // the open dialog starts there
        // The dropped file must convert like one chosen in the dialog, so the script is compared
        // with the command line's.
        Convert(Path("out.stl"));
        QCOMPARE(ReadBytes(*folder / "out.stl"), ConvertedByCommandLine(*folder / "movie.srt"));
    }

    void longFontDescriptionIsShortenedWithItsWholeTextInATooltip() {
        form->FontDialog1.Font = QFont("A Very Long Font Family Name That Never Ends Condensed");
        form->FontDialog1.Font.setPointSize(72);
        form->FontDialog1.Font.setBold(true);
        // Setting the dialog's font directly does not go through the font button, so the label is
        // refreshed by hand.
        form->UpdateFontLabel();
        // U+2026 is the ellipsis that stands for the part cut off. The tooltip below carries the
        // whole text.
        QVERIFY(form->Label3->text().endsWith(QChar(0x2026)));
        QVERIFY(form->Label3->geometry().right() < form->Button1->x());
        QCOMPARE(form->Label3->toolTip(),
                 QString("A Very Long Font Family Name That Never Ends Condensed Bold, 72pt"));
        // A short font afterwards must also clear the tooltip left by the long one.
        form->FontDialog1.Font = QFont("Arial");
        form->FontDialog1.Font.setPointSize(36);
        form->UpdateFontLabel();
        QCOMPARE(form->Label3->text(), QString("Arial, 36pt"));
        QVERIFY(form->Label3->toolTip().isEmpty());
    }

    void fontNotInstalledIsKeptWhenConfirmedUnchanged() {
        // A face that is not installed cannot be shown in the dialog, which has to open on another
        // one. The form must tell "family left alone" from "family chosen".
        form->FontDialog1.Font.setFamily("Quintara Missing Face");
        QString openedOn;
        // Changes the size and the style but leaves the family as the dialog opened with it.
        DialogAnswer<QFontDialog> answer([&](QFontDialog* dialog) {
            openedOn = dialog->currentFont().family();
            QFont bigger = dialog->currentFont();
            bigger.setPointSize(20);
            bigger.setItalic(true);
            dialog->setCurrentFont(bigger);
            dialog->accept();
        });
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QVERIFY(answer.Answered());
        QVERIFY2(QFontDatabase::hasFamily(openedOn), qPrintable(openedOn));  // an installed face
        // The size and style come from the dialog and the family from before it. Taking the
        // dialog's family would silently replace the user's missing face.
        QCOMPARE(form->Label3->text(), QString("Quintara Missing Face Italic, 20pt"));
        ChooseSource(Path("movie.srt"));
        Convert(Path("out.stl"));
        QVERIFY(ReadBytes(*folder / "out.stl").find("$FONTNAME = Quintara Missing Face\r\n") !=
                std::string::npos);
    }

    // Only a bracketed tag at the very end is dropped, and only one: "A [b] [c]" becomes "A [b]".
    // Brackets inside the name belong to it.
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

    void updateFontLabel_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<QString>("label");
        // Builds a font for a row, so that the rows differ only in family, size and style.
        auto font = [](const char* family, int size, bool bold, bool italic) {
            QFont f(family);
            f.setPointSize(size);
            f.setBold(bold);
            f.setItalic(italic);
            return f;
        };
        QTest::newRow("regular") << font("Arial", 36, false, false) << "Arial, 36pt";
        QTest::newRow("bold italic")
            << font("Times New Roman", 12, true, true) << "Times New Roman Bold Italic, 12pt";
        QTest::newRow("italic") << font("Arial", 20, false, true) << "Arial Italic, 20pt";
        QTest::newRow("bold") << font("Arial", 20, true, false) << "Arial Bold, 20pt";
    }

    void updateFontLabel() {
        QFETCH(QFont, font);
        QFETCH(QString, label);
        form->FontDialog1.Font = font;
        form->UpdateFontLabel();
        QCOMPARE(form->Label3->text(), label);
    }

    void fontDialogSetsFontAndLeavesNoFocus() {
        DialogAnswer<QFontDialog> answer([](QFontDialog* dialog) {
            // The dialog must open on the form's present font, not on Qt's default.
            QCOMPARE(dialog->currentFont().pointSize(), 36);
            dialog->setCurrentFont(QFont("DejaVu Sans", 20, QFont::Bold));
            dialog->accept();
        });
        QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
        QVERIFY(answer.Answered());
        QCOMPARE(form->Label3->text(), QString("DejaVu Sans Bold, 20pt"));
        // no control keeps the focus, and Space opens nothing
        const QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused == nullptr || focused == form);
        // This answer is expected to stay unused. If Space still pressed the font button, a dialog
        // would open and be rejected here, and Answered() would be true.
        DialogAnswer<QFontDialog> again([](QFontDialog* dialog) { dialog->reject(); }, 300);
        QTest::keyClick(form, Qt::Key_Space);
        QVERIFY(!again.Answered());

        ChooseSource(Path("movie.srt"));
        Convert(Path("out.stl"));
        const std::string script = ReadBytes(*folder / "out.stl");
        // Searching for the three lines as one text also checks that they follow each other in
        // this order.
        QVERIFY(script.find("$FONTNAME = DejaVu Sans\r\n$FONTSIZE = 20\r\n$BOLD = TRUE\r\n") !=
                std::string::npos);
    }

    void cancellingOpenChangesNothing() {
        DialogAnswer<QFileDialog> answer([](QFileDialog* dialog) { dialog->reject(); });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(answer.Answered());
        QCOMPARE(form->windowTitle(), QString("Quintara 1.0"));
        QVERIFY(!form->Button2->isEnabled());
    }

    void openingNamesTheSourceInTheCaption() {
        ChooseSource(Path("movie.srt"));
        QCOMPARE(form->windowTitle(), QString("Quintara 1.0 - movie.srt"));
        QVERIFY(form->Button2->isEnabled());
        QCOMPARE(form->InputPath, Path("movie.srt"));

        // the dialog opens on the last confirmed path; cancelling keeps the source
        DialogAnswer<QFileDialog> answer([&](QFileDialog* dialog) {
            // Checked while the dialog is open, since its selection is gone once it closes.
            QCOMPARE(dialog->selectedFiles().value(0), Path("movie.srt"));
            dialog->reject();
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(answer.Answered());
        QCOMPARE(form->InputPath, Path("movie.srt"));
    }

    void openDialogListsSubtitlesUnderItsFilterText() {
        DialogAnswer<QFileDialog> answer([](QFileDialog* dialog) {
            auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
            QVERIFY(types);
            QCOMPARE(types->count(), 2);
            QCOMPARE(types->itemText(0), QString("Subtitles (*.sub,*.srt)"));
            QCOMPARE(types->itemText(1), QString("All Files (*.*)"));
            QCOMPARE(types->currentIndex(), 0);
            // AnyFile lets the user confirm a name that does not exist, so a missing source is
            // reported by the job and not by the dialog.
            QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
            // the listing matches both patterns, not the one pattern "*.sub,*.srt"
            auto* listing = dialog->findChild<QFileSystemModel*>();
            QVERIFY(listing);
            QCOMPARE(listing->nameFilters(), (QStringList{"*.sub", "*.srt"}));
            QTest::keyClick(types, Qt::Key_Down);  // the user picks "All Files (*.*)"
            QCOMPARE(types->currentIndex(), 1);
            // The listing filters by "*" and not by "*.*", so names without a dot are shown too.
            QCOMPARE(listing->nameFilters(), QStringList{"*"});
            dialog->reject();
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QVERIFY(answer.Answered());
    }

    void convertWithStartingSettingsMatchesTheCommandLine() {
        ChooseSource(Path("movie.srt"));
        Convert(Path("out"));  // the default suffix is added
        QCOMPARE(ReadBytes(*folder / "out.stl"), ConvertedByCommandLine(*folder / "movie.srt"));
        QVERIFY(form->Button2->isEnabled());
        // The save dialog remembers the path with the suffix added, not the bare "out" that was
        // typed.
        QCOMPARE(form->SaveDialog1.FileName, Path("out.stl"));
    }

    void spinFieldTakesAnyTextAndKeepsToItsRange() {
        ChooseSource(Path("movie.srt"));
        form->SpinEdit1->setFocus();
        form->SpinEdit1->selectAll();
        // Typing is not limited as it happens: "99" stays in the field until Convert brings it
        // down to 15, both in the field and in the script.
        QTest::keyClicks(form->SpinEdit1, "99");
        QCOMPARE(form->SpinEdit1->text(), QString("99"));
        Convert(Path("out.stl"));
        QCOMPARE(form->SpinEdit1->text(), QString("15"));
        QVERIFY(ReadBytes(*folder / "out.stl").find("$CONTRAST1 = 15\r\n") != std::string::npos);

        form->SpinEdit2->setFocus();
        form->SpinEdit2->selectAll();
        QTest::keyClicks(form->SpinEdit2, "abc");
        QCOMPARE(form->SpinEdit2->Value(), 0);
        // Stepping starts from the value the text is read as, so "abc" counts as 0 and one step up
        // gives 1.
        QTest::keyClick(form->SpinEdit2, Qt::Key_Up);
        QCOMPARE(form->SpinEdit2->Value(), 1);
    }

    void settingsReachTheScript() {
        ChooseSource(Path("movie.srt"));
        // Offsets go into the script as typed: the cleared field gives an empty value, and "x"
        // typed behind the starting "2" gives "2x".
        form->Edit1->clear();
        QTest::keyClicks(form->Edit2, "x");
        form->RadioButton8->setChecked(true);
        form->RadioButton1->setChecked(true);
        form->RadioButton5->setChecked(true);
        form->CheckBox1->setChecked(true);
        Convert(Path("out.stl"));
        const std::string script = ReadBytes(*folder / "out.stl");
        // The first line with its CR LF is 19 characters long.
        QCOMPARE(script.substr(0, 19), std::string("//TVSYSTEM = NTSC\r\n"));
        // At 30 frames a second the half second of 3,500 ms is 15 frames, hence 00:00:03:15. The
        // two source lines are joined by "|". The last text also shows that the entry follows the
        // $CONTRAST4 line directly.
        for (const char* line :
             {"$HORZALIGN = Left\r\n", "$VERTALIGN = Center\r\n", "$XOFFSET = \r\n",
              "$YOFFSET = 2x\r\n", "$CONTRAST4 = 0\r\n00:00:01:00,00:00:03:15,Hello|World\r\n"})
            QVERIFY2(script.find(line) != std::string::npos, line);
        QVERIFY(script.find("$TAPEOFFSET") == std::string::npos);
    }

    void colorSelectorPicksFromItsPopup() {
        TColorSelector* selector = form->ColorSelector3;
        QTest::mouseClick(selector, Qt::LeftButton);
        QVERIFY(selector->Popup());
        QCOMPARE(selector->Popup()->findChildren<QToolButton*>().size(), 20);
        auto* yellow = selector->Popup()->findChild<QToolButton*>("Color8");
        // With red in the lowest byte, 0x00FFFF is full red and full green without blue, which is
        // yellow.
        QCOMPARE(quintara::form::PopupColors()[8], 0x00FFFFu);
        QTest::mouseClick(yellow, Qt::LeftButton);
        // The popup may go away only after the click has returned, so this waits with the event
        // loop running instead of checking once.
        QTRY_VERIFY(!selector->Popup());
        QCOMPARE(selector->Color(), 0x00FFFFu);

        selector->setFocus();
        // The keyboard opens the popup as well as the mouse does.
        QTest::keyClick(selector, Qt::Key_Space);
        QVERIFY(selector->Popup());
        DialogAnswer<QColorDialog> answer([](QColorDialog* dialog) {
            // The colour dialog opens on the selector's present colour, the yellow just picked.
            QCOMPARE(dialog->currentColor(), QColor(255, 255, 0));
            dialog->setCurrentColor(QColor(1, 2, 3));
            dialog->accept();
        });
        QTest::mouseClick(selector->Popup()->findChild<QPushButton*>("Other"), Qt::LeftButton);
        QVERIFY(answer.Answered());
        // Red 1, green 2 and blue 3 are packed from the lowest byte up, giving 0x030201.
        QCOMPARE(selector->Color(), 0x030201u);

        ChooseSource(Path("movie.srt"));
        form->CheckBox2->setChecked(true);
        Convert(Path("out.stl"));
        // The palette is written beside the script, under the same name with the suffix spf.
        const std::string palette = ReadBytes(*folder / "out.spf");
        QCOMPARE(palette.size(), size_t{64});
        // The third selector has index 2 and an entry takes four bytes, so its entry starts at 2 *
        // 4 = 8, in the order red, green, blue, zero. The length 4 is given because the text would
        // otherwise end at its NUL byte.
        QCOMPARE(palette.substr(8, 4), std::string("\x01\x02\x03\x00", 4));
    }

    void failureIsShownAndTheWindowStaysUsable() {
        ChooseSource(Path("movie.srt"));
        // The source disappears between choosing and converting, so the failure comes from the job
        // itself and not from the dialog.
        std::filesystem::remove(*folder / "movie.srt");
        form->CheckBox2->setChecked(true);
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttons = 0;
        // The box appears within the same click that Convert makes, after its save dialog, so this
        // answer must be waiting before Convert is called.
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
        QCOMPARE(text, QString("File not found."));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, 1);
        // No palette may be left behind by a failed job, although saving one was asked for.
        QVERIFY(!std::filesystem::exists(*folder / "out.spf"));
        QVERIFY(form->isVisible() && form->Button2->isEnabled() && form->CheckBox2->isChecked());
        QCOMPARE(form->InputPath, Path("movie.srt"));

        // The same window then converts the restored file. Its text is frame-based despite the srt
        // name, so the content decides how it is read.
        WriteBytes(*folder / "movie.srt", "{1}{2}Back\r\n");
        Convert(Path("out.stl"));
        QVERIFY(ReadBytes(*folder / "out.stl").find("Back\r\n") != std::string::npos);
    }

    void outOfMemoryIsShownAndTheWindowStaysUsable() {
        if (!quintara::testing::AddressSpaceCanBeLimited) {
            // qSkip only records the skip and does not leave the function, so the return after it
            // is needed.
            QTest::qSkip("no address-space limit here", __FILE__, __LINE__);  // QSKIP, pedantic
            return;
        }
        // a line of a gigabyte, which cannot fit in what the job is left
        quintara::testing::WriteGiantSource(*folder / "giant.sub", "{1}{2}A\n", off_t{1} << 30);
        ChooseSource(Path("giant.sub"));
        form->CheckBox2->setChecked(true);
        // Optional, because the limit begins in one dialog's callback and ends in another's. It is
        // declared before both answers, whose callbacks refer to it.
        std::optional<quintara::testing::AddressSpaceLimit> limit;
        QString text;
        DialogAnswer<QMessageBox> box([&](QMessageBox* message) {
            // The limit is lifted before anything else, so that neither the box nor the checks
            // below run short of memory themselves.
            limit.reset();
            text = message->text();
            message->accept();
        });
        // Convert is not used here because its callback has no place to set the limit.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        DialogAnswer<QFileDialog> save([&](QFileDialog* dialog) {
            // 64 MiB above present use, set just before the name is confirmed. The dialog is thus
            // already built without the limit, and the job runs under it.
            limit.emplace(64u << 20);
            TypeFileNameAndConfirm(dialog, Path("out.stl"));
        });
        QTest::mouseClick(form->Button2, Qt::LeftButton);
        QVERIFY(save.Answered() && box.Answered());
        QCOMPARE(text, QString("Out of memory."));
        const std::string script = ReadBytes(*folder / "out.stl");
        // The short first line was converted before the giant one failed, so the script must end
        // with its entry. Frames 1 and 2 give the timecodes ending in 01 and 02.
        const std::string end = "FALSE\r\n00:00:00:01,00:00:00:02,A\r\n";  // header and entry
        // Without this check a script shorter than the expected end would make the subtraction
        // below wrap round.
        QVERIFY(script.size() > end.size());
        QCOMPARE(script.substr(script.size() - end.size()), end);
        QVERIFY(!std::filesystem::exists(*folder / "out.spf"));
        QVERIFY(form->isVisible() && form->Button2->isEnabled() && form->CheckBox2->isChecked());
        QCOMPARE(form->InputPath, Path("giant.sub"));
    }

    // A full stop is added after a letter or a digit. A message that already ends in one, ends in
    // a blank or is empty is shown unchanged.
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
        // A start value that no row expects, so a callback that never ran cannot pass for the
        // empty message.
        QString text = "not shown";
        int width = 0, least = 0;
        DialogAnswer<QMessageBox> box([&](QMessageBox* messageBox) {
            text = messageBox->text();
            width = messageBox->width();
            // The least width depends on the pixel density, so it is worked out from the box while
            // that still exists.
            least = MinimumErrorBoxWidth(messageBox->logicalDpiX());
            messageBox->accept();
        });
        // Called directly instead of through a failing job, so that any message can be tried. It
        // returns once the box is closed.
        Application()->ShowException(message.toStdString());
        QVERIFY(box.Answered());
        QCOMPARE(text, shown);
        QVERIFY2(width >= least, qPrintable(QString("%1 < %2").arg(width).arg(least)));
    }
};

int main(int argc, char** argv) {
    // Needs no display by default, but a platform already set in the environment is kept, for
    // example to watch the tests run.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt needs its application object before any widget is made, and the platform must be chosen
    // before that object exists.
    TApplication application(argc, argv);
    FormTest test;
    // qExec returns 0 when no test failed, which makes it fit as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "form_test.moc"
