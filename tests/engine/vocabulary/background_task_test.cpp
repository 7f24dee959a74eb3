// The background task: each task runs and is done when Wait returns, a failure reaches the
// waiting thread as it was thrown and the next task runs as usual, and a task in hand when the
// owner goes is finished first.
#include "vocabulary/background_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "quintara/failures.h"

namespace quintara {
namespace {

TEST(BackgroundTask, EachTaskIsDoneWhenWaitReturns) {
    BackgroundTask task;
    task.Wait();  // nothing in hand
    long sum = 0;
    for (long step = 1; step <= 10000; ++step) {
        task.Start([&sum, step] { sum += step; });
        task.Wait();
        ASSERT_EQ(sum, step * (step + 1) / 2);
    }
}

TEST(BackgroundTask, AFailureIsRaisedInTheWaitingThread) {
    BackgroundTask task;
    for (int round = 0; round < 3; ++round) {
        task.Start([] { throw InOutError("script.stl", "Disk full", 28); });
        try {
            task.Wait();
            FAIL() << "no failure raised";
        } catch (const InOutError& failure) {
            EXPECT_STREQ(failure.what(), "Disk full");
            EXPECT_EQ(failure.Code(), 28);
            EXPECT_EQ(failure.Path(), "script.stl");
        }
        bool ran = false;
        task.Start([&ran] { ran = true; });
        task.Wait();
        EXPECT_TRUE(ran);
    }
}

TEST(BackgroundTask, ATaskInHandIsFinishedBeforeTheOwnerGoes) {
    std::atomic<bool> finished{false};
    {
        BackgroundTask task;
        task.Start([&finished] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        });
    }
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace quintara
