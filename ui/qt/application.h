// Application: the application object. It titles the application and shows the error display
// and the information box, which the window's flow asks for (it catches every failure of its
// handlers, so none reaches Qt's event dispatch).
#pragma once

#include <QApplication>
#include <string>

class Application : public QApplication {
    Q_OBJECT

public:
    Application(int& argc, char** argv);
    static Application* Instance();

    // The error display: a modal box titled with the application title, the critical icon, one
    // OK button and the text (already with the full-stop rule).
    void ShowFailure(const std::string& text);
    // An information box with the same title and one OK button.
    void ShowNotice(const std::string& text);
    // A question with Yes and No, No the default (Enter and Escape both say No); whether the
    // answer was Yes.
    bool AskYesNo(const std::string& question);
};

// The error display's least width at a screen density: room for its title, "Quintara", and the
// window manager's buttons beside it.
int MinimumErrorBoxWidth(int dotsPerInch);

struct xcb_connection_t;

// The graphical session the window is shown in: a display that is set and can be reached. On X11
// the display is tried first, as Qt ends the process when it cannot connect. The connection of
// that try stays open while the program runs: an X server whose last client leaves resets, and
// refuses new connections (Qt's own, a moment later) while it does.
class GraphicalSession {
public:
    GraphicalSession();
    ~GraphicalSession();
    GraphicalSession(const GraphicalSession&) = delete;
    GraphicalSession& operator=(const GraphicalSession&) = delete;

    bool Available() const { return available_; }

private:
    bool available_ = true;
    xcb_connection_t* x11_ = nullptr;
};
