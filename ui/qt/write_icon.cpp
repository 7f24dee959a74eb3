// Build helper: writes the application icon as a PNG file (desktop entry, package) or, on Windows,
// as an ICO file for the program's resources; the format follows the file's extension.
#include <QGuiApplication>
#include <cstdio>

#include "artwork.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quintara-write-icon FILE.png|FILE.ico\n", stderr);
        return 2;
    }
    QGuiApplication application(argc, argv);
    return ApplicationIcon().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
