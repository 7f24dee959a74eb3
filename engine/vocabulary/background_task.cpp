// The task thread and its hand-over (see background_task.h).
#include "vocabulary/background_task.h"

#include <system_error>
#include <utility>

namespace quintara {

BackgroundTask::~BackgroundTask() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// A thread is only started for the first task; a system out of threads or memory gets the work
// done in the caller's thread instead.
bool BackgroundTask::StartThread() {
    if (thread_.joinable() || synchronous_) return !synchronous_;
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        synchronous_ = true;
    } catch (const std::bad_alloc&) {
        synchronous_ = true;
    }
    return !synchronous_;
}

void BackgroundTask::Start(std::function<void()> task) {
    inHand_ = true;
    if (!StartThread()) {
        try {
            task();
        } catch (...) {
            failure_ = std::current_exception();
        }
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        task_ = std::move(task);
        done_ = false;
    }
    changed_.notify_all();
}

void BackgroundTask::Wait() {
    if (!inHand_) return;
    inHand_ = false;
    std::exception_ptr failure;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return done_ || synchronous_; });
        failure = std::exchange(failure_, nullptr);
    }
    if (failure) std::rethrow_exception(failure);
}

void BackgroundTask::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return task_ || stopping_; });
        if (!task_) return;  // stopping, with nothing left to do
        std::function<void()> task = std::move(task_);
        task_ = nullptr;
        lock.unlock();
        std::exception_ptr failure;
        try {
            task();
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        done_ = true;
        changed_.notify_all();
    }
}

}  // namespace quintara
