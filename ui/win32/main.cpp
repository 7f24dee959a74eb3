// quintara.exe: the program body on the Win32 API. Starts the application titled "Quintara",
// creates and shows the main window Form1 and runs the message loop until the window closes.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>

#include "Unit1.h"
#include "application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    ::InitCommonControlsEx(&controls);
    TForm1 form;
    form.Show();
    return TApplication::Run(form.Handle());
}
