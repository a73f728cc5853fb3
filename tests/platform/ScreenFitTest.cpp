// Where a window opens on a screen whose free area is smaller than the window or than the
// place the program chose for it, and on the window it belongs to.
#include "platform/ui/ScreenFit.h"

#include "platform/ui/Window.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QRect kArea(0, 27, 1280, 693); // a 1280x720 screen under a 27-pixel top panel

TEST(ScreenFitTest, AWindowIsMovedInAndShrunkDownToItsMinimum)
{
    struct Case {
        const char *what;
        QRect frame;
        QSize minimum;
        QRect fitted;
    };
    const Case cases[] = {
        {"inside stays", {100, 100, 400, 300}, {100, 100}, {100, 100, 400, 300}},
        {"over the right and bottom edges", {1000, 600, 400, 300}, {100, 100}, {880, 420, 400, 300}},
        {"under the panel", {50, 0, 400, 300}, {100, 100}, {50, 27, 400, 300}},
        {"off the left edge", {-80, 200, 400, 300}, {100, 100}, {0, 200, 400, 300}},
        {"taller than the area", {100, 40, 500, 800}, {300, 400}, {100, 27, 500, 693}},
        {"its minimum holds", {100, 40, 500, 800}, {300, 750}, {100, 27, 500, 750}},
        {"wider and taller", {0, 0, 1400, 900}, {200, 200}, {0, 27, 1280, 693}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ScreenFit::fitted(c.frame, c.minimum, kArea), c.fitted);
    }
}

// A sheet hangs from its owner's title bar, centred across it; another window is centred on
// it; without an owner a window takes the middle of the area; the area's edges hold each back.
TEST(ScreenFitTest, AWindowIsPlacedOnItsOwner)
{
    struct Case {
        const char *what;
        ScreenFit::Role role;
        QRect owner; // its frame; empty: none
        int ownerInsideTop;
        QSize frame;
        QPoint topLeft;
    };
    using R = ScreenFit::Role;
    const Case cases[] = {
        {"a sheet", R::Sheet, {100, 60, 800, 600}, 90, {400, 200}, {300, 90}},
        {"a window", R::Window, {100, 60, 800, 600}, 90, {400, 200}, {300, 260}},
        {"no owner", R::Window, {}, 0, {400, 200}, {440, 273}},
        {"a sheet of a window at the right edge", R::Sheet, {1000, 100, 270, 500}, 130, {400, 200}, {880, 130}},
        {"a window taller than its owner near the bottom",
         R::Window,
         {100, 400, 800, 300},
         430,
         {400, 500},
         {300, 220}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QRect *owner = c.owner.isEmpty() ? nullptr : &c.owner;
        EXPECT_EQ(ScreenFit::placed(c.role, c.frame, {64, 64}, owner, c.ownerInsideTop, kArea),
                  QRect(c.topLeft, c.frame));
    }
}

// Every door a window opens by takes the one placement as it shows: a sheet shown within its
// window, a dialog named for its caller and shown application-modal elsewhere, and a window
// shown on its own over the window in front, whatever position code gave it before.
TEST(ScreenFitTest, AShownWindowOpensOnItsOwner)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    platform::Window owner;
    owner.setContentSize(700, 500);
    owner.move(area.left() + 60, area.top() + 40);
    owner.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QRect ownerFrame = owner.frameGeometry();
    struct Case {
        const char *what;
        std::function<void(platform::Window &)> show;
        bool hangs;
    };
    const Case cases[] = {
        {"a sheet within its window", [&](platform::Window &w) { w.ShowWithin(&owner); }, true},
        {"a dialog named for its caller",
         [&](platform::Window &w) {
             ScreenFit::setOwner(w, &owner, ScreenFit::Role::Sheet);
             w.Show();
         },
         true},
        {"a window on its own", [&](platform::Window &w) { w.Show(); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        owner.activateWindow();
        platform::Window window;
        window.setContentSize(300, 120);
        window.move(area.topLeft()); // the corner it must not stay in
        c.show(window);
        const QRect frame = window.frameGeometry();
        EXPECT_LE(std::abs(frame.center().x() - ownerFrame.center().x()), 1);
        if (c.hangs)
            EXPECT_EQ(frame.top(), owner.geometry().top());
        else
            EXPECT_LE(std::abs(frame.center().y() - ownerFrame.center().y()), 1);
        window.Close();
    }
}

} // namespace
