// The program body of Quintara: starts the application titled "Quintara", creates and shows the
// main window and runs the event loop until the window is closed.
#include <cstdio>

#include "application.h"
#include "artwork.h"
#include "main_window.h"

int main(int argc, char** argv) {
    const GraphicalSession session;
    if (!session.Available()) {
        std::fputs(
            "quintara: no graphical session found (DISPLAY is not set or cannot be reached); the "
            "window needs one. "
            "To convert from the command line, use quintara-convert (see quintara-convert "
            "--help).\n",
            stderr);
        return 1;
    }
    Application application(argc, argv);
    application.setWindowIcon(ApplicationIconSet());
    auto* window = new MainWindow;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    application.exec();
    return 0;
}
