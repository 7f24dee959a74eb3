// quintara.exe: the program body on the Win32 API. Starts the application titled "Quintara",
// creates and shows the main window and runs the message loop until the window closes.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>

#include "application.h"
#include "main_window.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls,
                                  ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    MainWindow window;
    window.Show();
    return Application::Run(window.Handle());
}
