// After a load has stopped at the memory the program may use, the window goes on being used
// with almost no address space left (as when the load itself, not the budget, ran out): a
// click on a row, Ctrl+End, scrolling and selecting all either work or are refused with the
// memory message, and the program never ends; once memory is back the same gestures work.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"
#include "journeys/WideTable.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/GuardedApplication.h"
#include "support/AddressSpaceLimit.h"
#include "support/ProcessMemory.h"

#include <QtTest/QTest>

#include <sys/resource.h>

namespace {

constexpr int64_t kRows = 600000;

class MemoryStopJourney : public Journey {
protected:
    void makeFile()
    {
        file = path(QStringLiteral("wide.sqlite"));
        WideTable::make(file, kRows, 600);
    }

    // The grid sorted on the id heading, descending (a press or two), and the sort ended.
    void sortDescending(listboxcanvasClass &grid, int64_t shown)
    {
        const int64_t id = gridColumn(grid, QStringLiteral("id"));
        for (int press = 0; press < 2 && grid.cell(0, id) != QString::number(shown); ++press) {
            QTest::qWait(400); // past the double-click time of the last click
            clickHeading(grid, id);
            EXPECT_TRUE(waitFor([&] { return !grid.sorting(); }, 60000));
            settle(100);
        }
    }

    // Every gesture of the sequence: a row, Ctrl+End, the wheel, Select All, another row.
    void useTheGrid(listboxcanvasClass &grid)
    {
        clickCell(grid, 3, 0);
        key(Qt::Key_End, Qt::ControlModifier);
        QWheelEvent wheel(QPointF(20, 40), grid.mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, 360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&grid, &wheel);
        key(Qt::Key_A, Qt::ControlModifier);
        clickCell(grid, 1, 0, Qt::ShiftModifier);
        settle(200);
    }

    QString file;
};

TEST_F(MemoryStopJourney, AfterTheMemoryStopTheGridIsUsedWithNoRoomLeftAndTheProgramLives)
{
    makeFile();
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    {
        AddressSpaceLimit limit(int64_t(384) << 20);
        ASSERT_TRUE(chooseTable(window, QStringLiteral("wide")));
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty(); }, 60000));
        ASSERT_TRUE(ui().messages.first().startsWith(QStringLiteral("Not all rows fit in the memory")))
            << ui().messages.join(QLatin1Char('\n')).toStdString();
        const int64_t shown = grid.listcount();
        ASSERT_GT(shown, 1000);

        // What the runs that ran out of address space had left: under two megabytes.
        ui().messages.clear();
        {
            AddressSpaceLimit squeezed(int64_t(1700) << 10);
            useTheGrid(grid);
        }
        settle(200);
        for (const QString &message : ui().messages)
            EXPECT_EQ(message, platform::GuardedApplication::RefusedMessage());
        EXPECT_EQ(grid.listcount(), shown);

        // With room again, the same gestures do what they say.
        ui().messages.clear();
        clickCell(grid, 3, 0);
        key(Qt::Key_End, Qt::ControlModifier);
        settle(100);
        EXPECT_EQ(grid.listindex(), shown - 1);
        EXPECT_EQ(ui().messages, QStringList());
    }
    ASSERT_TRUE(chooseTable(window, QStringLiteral("tiny")));
    EXPECT_EQ(grid.listcount(), 1);
    EXPECT_FILE_SOUND(file);
}

// Under the limit, stop after stop: the budget stops each load of a table of many short rows
// with room left for what the window does next (a sort of many rows takes more than the rows).
// The wheel, a row, Ctrl+End and a heading sort all do what they say, with no other message
// than the stop's, and the next load stops the same way.
TEST_F(MemoryStopJourney, AfterEachStopUnderTheLimitTheWindowScrollsSelectsJumpsAndSorts)
{
    constexpr int64_t kShortRows = 8000000;
    file = path(QStringLiteral("short.sqlite"));
    WideTable::make(file, kShortRows, 8);
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    const AddressSpaceLimit limit(int64_t(384) << 20);
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        ui().messages.clear();
        if (run == 0)
            ASSERT_TRUE(chooseTable(window, QStringLiteral("wide")));
        else
            ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
        ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty() && window.runningtasks == 0; }, 60000));
        const int64_t shown = WideTable::shownInMessage(ui().messages, kShortRows);
        ASSERT_GT(shown, 1000) << ui().messages.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(grid.listcount(), shown);
        ui().messages.clear();
        const int64_t id = gridColumn(grid, QStringLiteral("id"));

        QWheelEvent wheel(QPointF(20, 40), grid.mapToGlobal(QPointF(20, 40)), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&grid, &wheel);
        settle(100);
        EXPECT_GT(grid.scrollposition(), 0);
        clickCell(grid, grid.scrollposition() + 2, id);
        settle(100);
        EXPECT_EQ(grid.listindex(), grid.scrollposition() + 2);
        key(Qt::Key_End, Qt::ControlModifier);
        settle(100);
        EXPECT_EQ(grid.listindex(), shown - 1);
        sortDescending(grid, shown);
        EXPECT_EQ(grid.cell(0, id), QString::number(shown));
        EXPECT_EQ(grid.cell(shown - 1, id), QStringLiteral("1"));
        EXPECT_EQ(grid.listcount(), shown);
        EXPECT_EQ(ui().messages, QStringList());
    }
    EXPECT_FILE_SOUND(file);
}

} // namespace
