/*
 * Checks the timer's modes, the thread's life cycle and the clock against real elapsed time. Timer
 * actions run while the test waits in qWait or a QTRY macro, so the test has to wait for anything
 * to fire. Thread bodies run in parallel, and the tests call Wait or destroy the thread before
 * reading what they left behind. Waits for something to happen have generous limits for busy
 * machines, while waits that prove nothing happens are a few periods long.
 */
#include "platform/system/Clock.h"
#include "platform/system/Thread.h"
#include "platform/system/Timer.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

using platform::Thread;
using platform::Timer;

TEST(Timer, SingleFiresOnceThenTurnsOff)
{
    Timer t;
    int fired = 0;
    t.Action = [&] { ++fired; };
    t.setPeriod(10);
    EXPECT_EQ(t.Mode(), Timer::ModeOff);
    // Four periods of 10 ms pass, so a timer that started by having its period set would show up
    // here.
    QTest::qWait(40);
    EXPECT_EQ(fired, 0) << "a new timer is off";
    t.setMode(Timer::ModeSingle);
    QTRY_COMPARE_WITH_TIMEOUT(fired, 1, 2000);
    EXPECT_EQ(t.Mode(), Timer::ModeOff);
    QTest::qWait(40);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, MultipleRepeatsUntilTurnedOffOrDisabled)
{
    Timer t;
    int fired = 0;
    // The action switches off the timer that is running it, and this must take effect before the
    // next period, or the exact count of 3 below would be passed.
    t.Action = [&] {
        if (++fired == 3)
            t.setMode(Timer::ModeOff);
    };
    t.setPeriod(5);
    t.setMode(Timer::ModeMultiple);
    QTRY_COMPARE_WITH_TIMEOUT(fired, 3, 2000);
    QTest::qWait(40);
    EXPECT_EQ(fired, 3);

    // Mode and enabled state are separate: setting the mode while disabled is remembered, and
    // enabling alone starts the firing without another setMode.
    t.setEnabled(false);
    t.setMode(Timer::ModeMultiple);
    QTest::qWait(40);
    EXPECT_EQ(fired, 3) << "disabled";
    t.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(fired > 3, 2000);
}

TEST(Timer, ResetPostponesTheAction)
{
    Timer t;
    QElapsedTimer clock;
    // -1 stands for "not fired yet"; elapsed() gives 0 or more once the clock has started.
    qint64 firedAfter = -1;
    t.Action = [&] { firedAfter = clock.elapsed(); };
    // A period long beside the wait before the reset: on a busy machine a short wait can
    // overrun a short period, and the timer would fire before it is reset.
    t.setPeriod(1500);
    clock.start();
    t.setMode(Timer::ModeSingle);
    QTest::qWait(600);
    ASSERT_EQ(firedAfter, -1) << "fired before its period";
    // With the reset near 600 ms, the bound checked at the end is about 2000 ms, and an ignored
    // reset would have fired near 1500.
    const qint64 resetAt = clock.elapsed();
    t.Reset();
    QTRY_VERIFY_WITH_TIMEOUT(firedAfter >= 0, 10000);
    // Counted anew from the reset (a coarse timer may fire a little early), well past the
    // 1500 ms it would have fired at without it.
    EXPECT_GE(firedAfter, resetAt + 1400);
}

TEST(Timer, ActionMayRearmOrDestroyItsTimer)
{
    int fired = 0;
    Timer rearming;
    rearming.setPeriod(5);
    // A single shot turns its timer off, yet the mode set from inside the action has to survive
    // that. If the timer cleared its mode after the action returned, the count would stop at 1.
    rearming.Action = [&] {
        if (++fired < 3)
            rearming.setMode(Timer::ModeSingle);
    };
    rearming.setMode(Timer::ModeSingle);
    QTRY_COMPARE_WITH_TIMEOUT(fired, 3, 2000);

    // A completion timer commonly ends by releasing itself.
    struct SelfReleasing : Timer {
        // The flag lives in the test and is reached by pointer, because the object no longer
        // exists when the result is read.
        bool *done;
        void Event_Action() override
        {
            *done = true;
            // Comes after the write through done, since no member may be touched from here on. The
            // same binds the caller: the timer code must not use the object once the action
            // returns.
            delete this;
        }
    };
    bool done = false;
    auto *t = new SelfReleasing;
    t->done = &done;
    t->setPeriod(5);
    // Repeating mode is the harder case, because another firing would be due after the object is
    // gone.
    t->setMode(Timer::ModeMultiple);
    QTRY_VERIFY_WITH_TIMEOUT(done, 2000);
    QTest::qWait(30); // the event loop runs on without the timer
}

TEST(Thread, RunsItsBodyOnAnotherThread)
{
    Thread thread;
    // Both variables are atomic because the two threads use them at the same time. The flag also
    // holds the body in its loop, so the Running state and the refused second Run can be checked
    // without a race.
    std::atomic<bool> release{false};
    std::atomic<QThread *> ranOn{nullptr};
    thread.RunEvent = [&] {
        ranOn = QThread::currentThread();
        while (!release)
            Thread::Sleep(1);
    };
    EXPECT_EQ(thread.State(), Thread::NotRunning);
    ASSERT_TRUE(thread.Run());
    EXPECT_EQ(thread.State(), Thread::Running);
    EXPECT_FALSE(thread.Run()) << "already running";
    // Has to come before Wait, or the body would loop until the five seconds run out.
    release = true;
    ASSERT_TRUE(thread.Wait(5000));
    EXPECT_EQ(thread.State(), Thread::NotRunning);
    EXPECT_NE(ranOn.load(), nullptr);
    EXPECT_NE(ranOn.load(), QThread::currentThread());

    // A plain int is enough here, as it is read only after Wait has seen the run end.
    int runs = 0;
    thread.RunEvent = [&] { ++runs; };
    ASSERT_TRUE(thread.Run()) << "a finished thread runs again";
    ASSERT_TRUE(thread.Wait(5000));
    EXPECT_EQ(runs, 1);
}

TEST(Thread, AnExceptionEndsOnlyTheRun)
{
    Thread thread;
    // An exception that leaves a thread's function ends the whole process, so Thread has to catch
    // it; afterwards the run counts as finished like any other.
    thread.RunEvent = [] { throw std::runtime_error("no such table"); };
    ASSERT_TRUE(thread.Run());
    ASSERT_TRUE(thread.Wait(5000));
    EXPECT_EQ(thread.State(), Thread::NotRunning);
}

TEST(Thread, DestroyingARunningThreadWaitsForItsBody)
{
    // Declared outside the block so that it outlives the thread that writes to it.
    std::atomic<bool> finished{false};
    {
        Thread thread;
        thread.RunEvent = [&] {
            // Long enough that the block normally ends while the body still sleeps, which leaves
            // the waiting to the destructor.
            Thread::Sleep(50);
            finished = true;
        };
        thread.Run();
    }
    EXPECT_TRUE(finished);
}

TEST(Clock, TicksAreSixtiethsAndMicrosecondsAdvance)
{
    const double startMicro = platform::Microseconds();
    const int64_t startTicks = platform::Ticks();
    QThread::msleep(250);
    const double micro = platform::Microseconds() - startMicro;
    const int64_t ticks = platform::Ticks() - startTicks;
    EXPECT_GE(micro, 250000);
    EXPECT_LT(micro, 2000000);
    // 250 ms are 15 ticks of a sixtieth of a second; 14 is allowed because each reading is a whole
    // number. The upper bound of 120 ticks is the same two seconds as the limit in microseconds.
    EXPECT_GE(ticks, 14);
    EXPECT_LE(ticks, 120);
    // Both clocks must count from the same origin, not merely at the same rate, to agree within
    // one tick.
    EXPECT_NEAR(double(platform::Ticks()), platform::Microseconds() * 60 / 1e6, 1.0);
}
