// After a load has stopped at the memory the program may use, the window goes on being used
// with almost no address space left (as when the load itself, not the budget, ran out): a
// click on a row, Ctrl+End, scrolling and selecting all either work or are refused with the
// memory message, and the program never ends; once memory is back the same gestures work.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/GuardedApplication.h"
#include "support/AddressSpaceLimit.h"
#include "support/ProcessMemory.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>

#include <sys/resource.h>

namespace {

constexpr int64_t kRows = 600000;

class MemoryStopJourney : public Journey {
protected:
    void makeFile()
    {
        file = path(QStringLiteral("wide.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE wide(id INTEGER PRIMARY KEY, body TEXT);"
                                             "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');"
                                             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                             "WHERE i < %1) INSERT INTO wide SELECT i, printf('%0600d', i) FROM n;")
                                  .arg(kRows));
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

} // namespace
