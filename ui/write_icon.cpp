// Build helper: writes the application icon as a PNG file for the desktop entry and the package.
#include <QGuiApplication>
#include <cstdio>

#include "artwork.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quintara-write-icon FILE.png\n", stderr);
        return 2;
    }
    QGuiApplication application(argc, argv);
    return ApplicationIcon().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
