// TApplication: the application object. It titles the application, creates the main window and
// owns the one error display: a failure that leaves any event handler is caught in its event
// dispatch and shown in a message box, and the event loop goes on.
#pragma once

#include <QApplication>
#include <functional>
#include <string>

class TApplication : public QApplication {
    Q_OBJECT

public:
    TApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Creates the window, runs its FormCreate (a failure there is shown, and creation goes on)
    // and shows it.
    template <typename Form>
    Form* CreateForm() {
        auto* form = new Form;
        form->setAttribute(Qt::WA_DeleteOnClose);
        Dispatch([form] {
            form->FormCreate();
            return true;
        });
        form->show();
        return form;
    }

    // The error display: a modal box titled with the application title, the critical icon, one
    // OK button and the message with the full-stop rule.
    void ShowException(const std::string& message);

private:
    bool Dispatch(const std::function<bool()>& action);
};

TApplication* Application();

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
