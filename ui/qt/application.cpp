// The application object and its error display (see application.h).
#include "application.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <cstdlib>
#ifdef QUINTARA_PROBE_X11
#include <xcb/xcb.h>
#endif

// Sets up the Qt application object, shows its message boxes and finds out whether a graphical
// session can be reached. Each box is modal and returns only once it is closed, with the active
// window as its parent. GraphicalSession uses the environment and xcb but no Qt object, so it can
// run before the application object exists.
const char* const ApplicationTitle = "Quintara";

// QApplication keeps referring to argc and argv, so both must outlive this object.
Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(ApplicationTitle);
    setQuitOnLastWindowClosed(true);
}

// The cast is unchecked: it relies on the process's application object being an Application.
// Before one exists the result is null.
Application* Application::Instance() {
    return static_cast<Application*>(QCoreApplication::instance());
}

// The base is 300 pixels at 96 per inch, so 120 per inch gives 375.
int MinimumErrorBoxWidth(int dotsPerInch) {
    return qRound(300 * dotsPerInch / 96.0);
}

void Application::ShowFailure(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle, QString::fromLocal8Bit(text),
                    QMessageBox::Ok, activeWindow());
    // Otherwise Qt guesses the format, and a message containing tags could be shown as rich text.
    box.setTextFormat(Qt::PlainText);
    // wide enough for window managers to show the title whole beside their buttons, also for a
    // short message such as "Disk full."
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(MinimumErrorBoxWidth(box.logicalDpiX()), 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

void Application::ShowNotice(const std::string& text) {
    QMessageBox box(QMessageBox::Information, ApplicationTitle, QString::fromLocal8Bit(text),
                    QMessageBox::Ok, activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool Application::AskYesNo(const std::string& question) {
    QMessageBox box(QMessageBox::Warning, ApplicationTitle, QString::fromLocal8Bit(question),
                    QMessageBox::Yes | QMessageBox::No, activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Closing the box from its title bar counts as this button too, so only a deliberate Yes
    // returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

GraphicalSession::GraphicalSession() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const auto valueOf = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    const std::string platform = valueOf("QT_QPA_PLATFORM");
    // A prefix test, as options may follow the platform's name after a colon.
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return;  // Qt's choice to make
    if (platform.empty() && !valueOf("WAYLAND_DISPLAY").empty()) return;
    if (valueOf("DISPLAY").empty()) {
        available_ = false;
        return;
    }
#ifdef QUINTARA_PROBE_X11
    x11_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error state has to be asked for,
    // and the destructor disconnects in both cases.
    available_ = xcb_connection_has_error(x11_) == 0;
#endif
#endif
}

GraphicalSession::~GraphicalSession() {
#ifdef QUINTARA_PROBE_X11
    if (x11_) xcb_disconnect(x11_);
#endif
}
