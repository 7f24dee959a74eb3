// Build helper: writes the application icon as a PNG file of one size (desktop entry, package) or
// as an ICO file of every size for Windows' resources; the format follows the file's extension.
//   quintara-write-icon [SIZE] FILE.png       quintara-write-icon FILE.ico
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>

#include "artwork.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fputs("usage: quintara-write-icon [SIZE] FILE.png | FILE.ico\n", stderr);
        return 2;
    }
    QGuiApplication application(argc, argv);
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    if (path.endsWith(".ico")) return WriteIconFile(path) ? 0 : 1;
    const int size = argc == 3 ? std::atoi(argv[1]) : 32;
    if (size < 1 || size > 1024) return 2;
    return ApplicationIcon(size).save(path) ? 0 : 1;
}
