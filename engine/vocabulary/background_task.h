// One task at a time on a thread of its own, so that a file's reads or writes overlap the work on
// the bytes: Start hands a task over, Wait returns once it is done and raises what it threw, in
// the thread that waits. Where no thread can be started, Start runs the task at once.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace quintara {

class BackgroundTask {
public:
    BackgroundTask() = default;
    ~BackgroundTask();  // lets the task in hand finish, then ends the thread
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    // The task before must have been waited for.
    void Start(std::function<void()> task);
    // Returns at once when no task is in hand.
    void Wait();

private:
    void Run();
    bool StartThread();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;  // handed over, not yet taken up by the thread
    bool inHand_ = false;         // started and not yet waited for (the owner's own flag)
    bool done_ = false;
    bool stopping_ = false;
    bool synchronous_ = false;  // no thread could be started
    std::exception_ptr failure_;
    std::thread thread_;  // last, so that it starts and ends while the rest is there
};

}  // namespace quintara
