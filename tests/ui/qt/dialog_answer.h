// Answers the next modal dialog of a given type from a timer, so tests can drive the window's
// real dialogs. It waits for the dialog itself, however long a slow or busy machine takes to open
// it; only if none opens within a generous limit is whatever is modal closed, so that the test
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
    // Answers the first dialog of the type; past the time limit, closes whatever is still modal
    // (an unanswered dialog, or one the answer did not close), so that nothing waits for ever.
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (dialog && !answered_) {
            answered_ = true;
            answer_(dialog);
        } else if (modal && clock_.elapsed() > timeLimitMs_) {
            if (auto* stuck = qobject_cast<QDialog*>(modal))
                stuck->reject();
            else
                modal->close();
        }
    }

    std::function<void(Dialog*)> answer_;
    int timeLimitMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool answered_ = false;
};
