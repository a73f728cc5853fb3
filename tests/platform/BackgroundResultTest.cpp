// Work handed to a thread of its own: the result reaches the user-interface thread while its
// receiver lives, never after it is gone, and what the work holds is let go on the worker.
#include "platform/system/BackgroundResult.h"

#include <QtCore/QThread>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {
// Notes the thread it is destroyed on: a stand-in for a large snapshot of rows.
// Made in place (no temporary copy whose end would be noted on the test's thread too).
struct Snapshot {
    explicit Snapshot(std::atomic<QThread *> &noted) : destroyedOn(noted) {}
    Snapshot(const Snapshot &) = delete;
    ~Snapshot() { destroyedOn = QThread::currentThread(); }
    std::atomic<QThread *> &destroyedOn;
};
} // namespace

TEST(BackgroundResult, ArrivesOnTheUserInterfaceThreadAndTheWorkIsLetGoOnTheWorker)
{
    QObject receiver;
    std::atomic<QThread *> snapshotDestroyedOn{nullptr};
    QThread *workedOn = nullptr;
    QThread *arrivedOn = nullptr;
    int arrivedValue = 0;
    platform::runInBackground(
        &receiver,
        [snapshot = std::make_shared<Snapshot>(snapshotDestroyedOn), &workedOn] {
            workedOn = QThread::currentThread();
            return 42;
        },
        [&](int value) {
            arrivedOn = QThread::currentThread();
            arrivedValue = value;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return arrivedValue != 0; }, 5000));
    EXPECT_EQ(arrivedValue, 42);
    EXPECT_EQ(arrivedOn, QThread::currentThread());
    EXPECT_NE(workedOn, QThread::currentThread());
    EXPECT_EQ(snapshotDestroyedOn.load(), workedOn);
}

TEST(BackgroundResult, NothingArrivesForAReceiverGoneMeanwhile)
{
    auto receiver = std::make_unique<QObject>();
    std::atomic<bool> workDone{false};
    bool arrived = false;
    platform::runInBackground(
        receiver.get(),
        [&workDone] {
            QThread::msleep(50);
            workDone = true;
            return 1;
        },
        [&](int) { arrived = true; });
    receiver.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return workDone.load(); }, 5000));
    QTest::qWait(50);
    EXPECT_FALSE(arrived);
}
