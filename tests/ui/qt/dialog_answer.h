// Answers the next modal dialog of a given type from a timer, so tests can drive the window's
// real dialogs. It waits for the dialog itself, however long a slow or busy machine takes to open
// it; only a modal window that stays unanswered past a generous limit is closed, so that the test
// fails instead of hanging.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

template <typename Dialog>
class DialogAnswer {
public:
    explicit DialogAnswer(std::function<void(Dialog*)> answer, int timeLimitMs = 120000)
        : answer_(std::move(answer)), timeLimitMs_(timeLimitMs) {
        clock_.start();
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

    bool Answered() const { return answered_; }

private:
    // Answers the first dialog of the type; closes a modal window that stays modal past the time
    // limit (an unanswered dialog, or one the answer did not close), so that nothing waits for
    // ever. A dialog another answer is there for is answered long before that.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (dialog && !answered_) {
            answered_ = true;
            answer_(dialog);
            return;
        }
        if (modal != seen_) {  // a new modal window, or none: its time starts now
            seen_ = modal;
            clock_.restart();
            return;
        }
        if (modal && clock_.elapsed() > timeLimitMs_) {
            if (auto* stuck = qobject_cast<QDialog*>(modal))
                stuck->reject();
            else
                modal->close();
        }
    }

    std::function<void(Dialog*)> answer_;
    int timeLimitMs_;
    QElapsedTimer clock_;  // how long seen_ has been the modal window
    QWidget* seen_ = nullptr;
    QTimer timer_;
    bool answered_ = false;
};
