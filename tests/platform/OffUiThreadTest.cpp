// Waiting for work off the user-interface thread: the windows keep painting, the window waited
// for takes no input (the others do), and the user can give the wait up with the wait window's
// Cancel, Escape in it, or Quit.
#include "platform/ui/OffUiThread.h"
#include "platform/ui/NestedWaits.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/Window.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

QWidget *shownWait()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("WaitDialog") && widget->isVisible())
            return widget;
    return nullptr;
}

// Work that takes up to ten seconds unless told to stop, checked every 10 ms.
void workUntil(const std::atomic<bool> &stop)
{
    for (int i = 0; i < 1000 && !stop; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Work that runs until it is cancelled (or 10 s pass); how long it ran is returned.
qint64 waitUntilCancelled(const std::function<void()> &during, int atMs, bool &cancelled, QWidget *owner = nullptr)
{
    std::atomic<bool> stop{false};
    cancelled = false;
    QTimer::singleShot(atMs, during);
    QElapsedTimer timer;
    timer.start();
    platform::runOffUiThread([&] { workUntil(stop); },
                             [&] {
                                 cancelled = true;
                                 stop = true;
                             },
                             owner);
    return timer.elapsed();
}

} // namespace

TEST(OffUiThread, TheUserGivesAWaitUpAndOtherInputIsDropped)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    (void)QTest::qWaitForWindowActive(&edit);
    const struct {
        const char *name;
        std::function<void()> gesture;
    } cases[] = {
        {"the wait's Cancel button",
         [] {
             QWidget *wait = shownWait();
             ASSERT_TRUE(wait) << "the wait does not show itself";
             QTest::mouseClick(wait->findChild<QPushButton *>(), Qt::LeftButton);
         }},
        {"Escape in the window waited for, then Cancel",
         [&] {
             QTest::keyClick(&edit, Qt::Key_Escape);
             QTest::qWait(200);
             ASSERT_TRUE(shownWait()) << "Escape outside the wait window gave the wait up";
             QTest::mouseClick(shownWait()->findChild<QPushButton *>(), Qt::LeftButton);
         }},
        {"Escape in the wait window", [] { QTest::keyClick(shownWait(), Qt::Key_Escape); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool cancelled = false;
        const qint64 ms = waitUntilCancelled(
            [&] {
                QTest::keyClicks(&edit, QStringLiteral("typed"));
                c.gesture();
            },
            700, cancelled);
        EXPECT_TRUE(cancelled);
        EXPECT_LT(ms, 3000);
        EXPECT_EQ(edit.text(), QString()) << "input reached a window during the wait";
        EXPECT_FALSE(shownWait());
    }
    // Input after the wait arrives as always.
    QTest::keyClicks(&edit, QStringLiteral("after"));
    EXPECT_EQ(edit.text(), QStringLiteral("after"));
}

// A wait for one window's work holds only that window: another window takes the keys typed
// into it, and Escape there leaves the wait alone; the window waited for still takes none.
TEST(OffUiThread, AWaitHoldsOnlyTheWindowItIsFor)
{
    QLineEdit waiting;
    QLineEdit other;
    for (QLineEdit *edit : {&waiting, &other}) {
        edit->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    }
    bool cancelled = false;
    bool waitedOn = false;
    waitUntilCancelled(
        [&] {
            QTest::keyClicks(&waiting, QStringLiteral("held"));
            other.activateWindow();
            QTest::keyClicks(&other, QStringLiteral("typed"));
            QTest::keyClick(&other, Qt::Key_Escape);
            QTest::qWait(100);
            waitedOn = !cancelled && shownWait();
            if (QWidget *wait = shownWait())
                QTest::mouseClick(wait->findChild<QPushButton *>(), Qt::LeftButton);
        },
        700, cancelled, &waiting);
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(waitedOn) << "Escape in another window gave the wait up";
    EXPECT_EQ(other.text(), QStringLiteral("typed"));
    EXPECT_EQ(waiting.text(), QString());
}

// Quit pressed during a wait ends the wait, then quits as the Quit command does once the
// caller has its outcome: every window is closed.
TEST(OffUiThread, QuitDuringAWaitEndsItThenClosesTheWindows)
{
    platform::Window window;
    window.Show();
    bool cancelled = false;
    bool closedDuringWait = true;
    const qint64 ms = waitUntilCancelled(
        [&] {
            QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
            closedDuringWait = window.IsClosed();
        },
        200, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_LT(ms, 3000);
    EXPECT_FALSE(closedDuringWait);
    EXPECT_FALSE(window.IsClosed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.IsClosed(); }, 3000))
        << "the windows were not closed after the wait";
}

// The end of the session during a wait gives the wait up as its Cancel does, before the
// windows close: the work does not run on behind closed windows.
TEST(OffUiThread, TheEndOfTheSessionGivesAWaitUpBeforeTheWindowsClose)
{
    platform::Window window;
    window.Show();
    bool cancelled = false;
    const qint64 ms =
        waitUntilCancelled([] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); }, 200, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_LT(ms, 3000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.IsClosed(); }, 3000))
        << "the windows were not closed after the wait";
}

// Work waited for on a background thread: after a moment the wait window shows, the windows
// keep their input, and its Cancel gives the work up; quick work shows no window at all.
TEST(OffUiThread, ABackgroundWaitShowsItsWindowAndLeavesTheInput)
{
    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    (void)QTest::qWaitForWindowActive(&edit);
    std::atomic<bool> stop{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> ended{false};
    std::thread task([&] {
        platform::runOffUiThread([&] { workUntil(stop); },
                                 [&] {
                                     cancelled = true;
                                     stop = true;
                                 });
        ended = true;
    });
    const bool shown = QTest::qWaitFor([] { return shownWait() != nullptr; }, 3000);
    QTest::keyClicks(&edit, QStringLiteral("typed"));
    if (shown)
        QTest::mouseClick(shownWait()->findChild<QPushButton *>(), Qt::LeftButton);
    stop = true;
    task.join();
    EXPECT_TRUE(shown) << "the wait does not show itself";
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(edit.text(), QStringLiteral("typed"));
    QTest::qWait(50);
    EXPECT_FALSE(shownWait());

    std::thread quick([] { platform::runOffUiThread([] {}, [] { ADD_FAILURE() << "cancel after the work"; }); });
    quick.join();
    QTest::qWait(700);
    EXPECT_FALSE(shownWait());
}

// Only a wait that nests on the interface thread is noted, under the name its caller gave; one run
// on a task's thread is not.
TEST(OffUiThread, OnlyAWaitNestedOnTheInterfaceThreadIsNoted)
{
    platform::clearNestedWaits();
    platform::runOffUiThread([] {}, {}, nullptr, QStringLiteral("SELECT 1"));
    std::thread task([] { platform::runOffUiThread([] {}, [] {}, nullptr, QStringLiteral("SELECT 2")); });
    task.join();
    platform::runOffUiThread([] {});
    EXPECT_EQ(platform::nestedWaits(), QStringList({QStringLiteral("SELECT 1"), QString()}));
    for (int i = 0; i < platform::kKeptNestedWaits + 5; ++i)
        platform::runOffUiThread([] {}, {}, nullptr, QString::number(i));
    const QStringList kept = platform::nestedWaits();
    ASSERT_EQ(kept.size(), platform::kKeptNestedWaits);
    EXPECT_EQ(kept.last(), QString::number(platform::kKeptNestedWaits + 4));
    platform::clearNestedWaits();
    EXPECT_TRUE(platform::nestedWaits().isEmpty());
}
