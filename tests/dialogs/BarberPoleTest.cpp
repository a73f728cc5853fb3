// The busy window: centred on the main screen, one instance shared by its users until it
// closes, then made afresh from the layout.
#include "dialogs/BarberPole.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "support/Screenshot.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

TEST(BarberPole, CentresOnTheMainScreenTruncatingTowardZero)
{
    struct CentreCase {
        QSize screen;
        QPoint expected;
    };
    const CentreCase cases[] = {
        {{1440, 900}, {567, 416}},
        {{1366, 767}, {530, 349}},
        {{200, 50}, {-53, -9}},
    };
    for (const CentreCase &c : cases)
        EXPECT_EQ(BarberPole::CentredOnScreen(c.screen, QSize(306, 68)), c.expected) << c.screen.width();
}

TEST(BarberPole, SharedUntilClosedThenMadeAfreshAndCentredAgain)
{
    BarberPole &busy = BarberPole::Shared();
    EXPECT_EQ(busy.StaticText1().Text(), QStringLiteral("Reinitializing settings..."));
    EXPECT_TRUE(busy.ProgressBar1().Indeterminate());
    busy.StaticText1().setText(QStringLiteral("Cleaning up..."));
    busy.Show();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(busy.pos(), BarberPole::CentredOnScreen(screen, QSize(306, 68)));
    EXPECT_FALSE(busy.isModal());
    saveScreenshot(&busy, QStringLiteral("dialogs-barber-pole"));

    // A second main window closing while the first load still runs shows the same window.
    BarberPole &again = BarberPole::Shared();
    EXPECT_EQ(&again, &busy);
    EXPECT_EQ(again.StaticText1().Text(), QStringLiteral("Cleaning up..."));

    busy.move(10, 10);
    busy.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    BarberPole &fresh = BarberPole::Shared();
    EXPECT_EQ(fresh.StaticText1().Text(), QStringLiteral("Reinitializing settings..."));
    fresh.Show();
    EXPECT_EQ(fresh.pos(), BarberPole::CentredOnScreen(screen, QSize(306, 68)));
    fresh.Close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
