/*
 * Watches the running test from a second thread, which wakes about once a second and compares the
 * clock with three limits: time since a failure, time since the event loop last turned, and time
 * since the start. A timer on the thread that calls begin supplies the event-loop stamp. Stamps
 * and deadline are atomics, while the step text and the ending flag are guarded by the mutex. A
 * limit passed ends the whole process; otherwise end stops the thread and frees the state.
 */
#include "support/StuckTestWatch.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

namespace StuckTestWatch {

namespace {

using Clock = std::chrono::steady_clock;

struct Watch {
    std::mutex mutex;
    std::condition_variable wake;
    bool ending = false;
    QString step = QStringLiteral("starting");
    std::string test;
    std::atomic<int64_t> lastTurnMs{0};
    // When a failed test must have ended; 0 while it has not failed.
    std::atomic<int64_t> failedDeadlineMs{0};
    std::unique_ptr<QTimer> turns;
    std::thread thread;
};

Watch *watch = nullptr;

int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// Takes the mutex itself to copy the step, so the caller must have released it: the mutex is not
// recursive.
[[noreturn]] void endStuck(Watch &w, const char *why, int seconds)
{
    QString step;
    {
        const std::lock_guard lock(w.mutex);
        step = w.step;
    }
    std::fprintf(stderr, "\n%s: %s for %d s; the test was %s. The test program is ended.\n", w.test.c_str(), why,
                 seconds, qPrintable(step));
    std::fflush(stderr);
    std::fflush(stdout);
    // Leaves without running destructors or exit handlers, which could wait on the stuck thread.
    // That is why both streams are flushed by hand first.
    std::_Exit(1);
}

int secondsAfterFailure()
{
    bool set = false;
    const int seconds = qEnvironmentVariableIntValue("QS_STUCK_AFTER_FAILURE_S", &set);
    // Unset, zero, negative or non-numeric values fall back to the constant.
    return set && seconds > 0 ? seconds : kSecondsAfterFailure;
}

void run(Watch &w, int stillSeconds, int caseSeconds)
{
    const int64_t started = nowMs();
    std::unique_lock lock(w.mutex);
    // The wait gives up the mutex while it sleeps, so step and end can take it. It returns true
    // once ending is set, which leaves the loop.
    while (!w.wake.wait_for(lock, std::chrono::seconds(1), [&] { return w.ending; })) {
        const int64_t now = nowMs();
        if (const int64_t deadline = w.failedDeadlineMs.load(); deadline != 0 && now > deadline) {
            lock.unlock();
            endStuck(w, "the test failed and has not ended", secondsAfterFailure());
        }
        if (stillSeconds > 0 && now - w.lastTurnMs.load() > int64_t(stillSeconds) * 1000) {
            lock.unlock();
            endStuck(w, "the user-interface thread has handled no event", stillSeconds);
        }
        if (now - started > int64_t(caseSeconds) * 1000) {
            lock.unlock();
            endStuck(w, "the test has run on", caseSeconds);
        }
    }
}

} // namespace

void begin(int stillSeconds, int caseSeconds)
{
    end();
    watch = new Watch;
    if (const auto *info = ::testing::UnitTest::GetInstance()->current_test_info())
        watch->test = std::string(info->test_suite_name()) + "." + info->name();
    // Stamped before the thread starts; left at 0, the first check could take the thread for long
    // stuck.
    watch->lastTurnMs = nowMs();
    // A timer on the user-interface thread stamps each time its event loop comes round.
    watch->turns = std::make_unique<QTimer>();
    watch->turns->setInterval(200);
    QObject::connect(watch->turns.get(), &QTimer::timeout, [w = watch] { w->lastTurnMs = nowMs(); });
    watch->turns->start();
    watch->thread = std::thread([w = watch, stillSeconds, caseSeconds] { run(*w, stillSeconds, caseSeconds); });
}

void end()
{
    if (!watch)
        return;
    {
        // Set under the mutex so that the change cannot slip between the thread's check and its
        // sleep.
        const std::lock_guard lock(watch->mutex);
        watch->ending = true;
    }
    watch->wake.notify_all();
    // The thread uses the Watch until it returns, so the join must come before the delete.
    watch->thread.join();
    delete watch;
    watch = nullptr;
}

void failed()
{
    // The first failure fixes the deadline; later ones do not push it back.
    if (watch && watch->failedDeadlineMs.load() == 0)
        watch->failedDeadlineMs = nowMs() + int64_t(secondsAfterFailure()) * 1000;
}

void step(const QString &what)
{
    if (!watch)
        return;
    const std::lock_guard lock(watch->mutex);
    watch->step = what;
}

QString place(const std::source_location &where)
{
    return QFileInfo(QString::fromUtf8(where.file_name())).fileName() + QLatin1Char(':') +
           QString::number(where.line());
}

} // namespace StuckTestWatch
