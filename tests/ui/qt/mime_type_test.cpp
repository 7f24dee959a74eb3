// The MIME type the package installs, in a MIME database built as the package leaves it
// (mime_database.h): Qt, gio, xdg-mime
// and File::MimeInfo's mimetype (which xdg-mime falls back to outside a desktop) call a script a
// DVDMaestro subtitle script, a 3D model called .stl model/stl, and C sources and text files what
// they were.
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <filesystem>
#include <memory>

#include "mime_database.h"
#include "test_files.h"

using quintara::testing::TempFolder;
using quintara::testing::WriteBytes;

class MimeTypeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TempFolder> database;
    std::unique_ptr<TempFolder> files;

    // What a command-line tool says a file is, asked with the test's database only.
    QString AskTool(const QString& program, QStringList arguments, const QString& file) {
        QProcess tool;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_DIRS", QString::fromStdString(database->Path().string()));
        environment.insert("XDG_DATA_HOME", QString::fromStdString(*database / "home"));
        // outside a desktop, as on a server or in a plain X session: xdg-mime's own fallback
        environment.remove("XDG_CURRENT_DESKTOP");
        environment.remove("DESKTOP_SESSION");
        environment.remove("KDE_FULL_SESSION");
        environment.remove("GNOME_DESKTOP_SESSION_ID");
        tool.setProcessEnvironment(environment);
        tool.start(program, arguments << file);
        if (!tool.waitForFinished(30000) || tool.exitCode() != 0) return "(" + program + " failed)";
        const QString said = QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
        // gio prints "standard::content-type: TYPE"
        return said.section(' ', -1);
    }

private slots:
    void initTestCase() {
        database = std::make_unique<TempFolder>();
        QVERIFY(UseThePackagesMimeDatabase(*database));
        files = std::make_unique<TempFolder>();
    }

    void eachToolTellsScriptsFromOtherFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("type");
        const QString script = "text/x-dvdmaestro-script";
        QTest::newRow("our script")
            << "movie.stl" << QByteArray("//TVSYSTEM = PAL\r\n$FONTNAME = Arial\r\n") << script;
        QTest::newRow("another tool's script")
            << "other.stl" << QByteArray("$FontName = Arial\r\n$FontSize = 30\r\n") << script;
        QTest::newRow("a script with a byte-order mark")
            << "marked.stl" << QByteArray("\xEF\xBB\xBF$FontName = Arial\r\n") << script;
        QTest::newRow("a 3D model")
            << "model.stl" << QByteArray("solid cube\nfacet normal 0 0 1\n") << "model/stl";
        QTest::newRow("a binary 3D model")
            << "binary.stl" << QByteArray(80, '\x01').append(QByteArray("\x02\0\0\0", 4))
            << "model/stl";
        QTest::newRow("a C++ header without extension")
            << "vector" << QByteArray("// <vector> -*- C++ -*-\n\n#include <bits/stl_vector.h>\n")
            << "text/x-csrc";
        QTest::newRow("a C++ source")
            << "main.cpp" << QByteArray("// a comment\nint main() {}\n") << "text/x-c++src";
        QTest::newRow("a note that starts with a dollar")
            << "notes" << QByteArray("$HOME/bin is where it goes\n") << "text/plain";
    }

    void eachToolTellsScriptsFromOtherFiles() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, type);
        const std::string path = *files / name.toStdString();
        WriteBytes(path, bytes.toStdString());
        const QString file = QString::fromStdString(path);
        QCOMPARE(QMimeDatabase().mimeTypeForFile(file).name(), type);
        QCOMPARE(AskTool("gio", {"info", "-a", "standard::content-type"}, file), type);
        QCOMPARE(AskTool("mimetype", {"--brief"}, file), type);
        QCOMPARE(AskTool("xdg-mime", {"query", "filetype"}, file), type);
    }
};

QTEST_GUILESS_MAIN(MimeTypeTest)
#include "mime_type_test.moc"
