// A table of 1,000,000 rows, as a user meets it: chosen, scrolled to its end, sorted by a
// heading, a cell edited, the window closed. The grid and the file are checked at each step,
// and the window must answer input throughout: a timer that asks for every turn of the event
// loop notes the longest time the window handled nothing.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/Clock.h"
#include "platform/ui/PopupMenu.h"
#include "support/EventLoopGaps.h"
#include "support/SqlFixture.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <algorithm>

namespace {

constexpr int64_t kRows = 1000000;
// A window frozen while a large table arrives or sorts stops for seconds; a busy test machine
// alone can stop it for a fraction of that.
constexpr double kLongestGapMs = 1500;

class BigTableJourney : public Journey {
protected:
    // id 1..1,000,000; qty repeats every 1,000 rows in a scrambled order; every tenth note NULL.
    void makeBigFile()
    {
        file = path(QStringLiteral("big.sqlite"));
        SqlFixture::run(
            file,
            QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, name TEXT, qty INTEGER, price REAL, note TEXT);"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                           "INSERT INTO big SELECT i, 'name ' || i, (i * 7) % 1000, i / 4.0, "
                           "CASE WHEN i % 10 = 0 THEN NULL ELSE 'note ' || i END FROM n;"));
    }

    QString status(TABLEBROWSER &window) const { return window.ControlAs<FooterBarCanvas>(statusLine()).text; }

    // The grid's row as id|name|qty|note, as the file query below gives it ("<null>" for NULL).
    QString shownRow(listboxcanvasClass &grid, int64_t row) const
    {
        QStringList cells;
        for (const char *heading : {"id", "name", "qty", "note"}) {
            const int64_t col = gridColumn(grid, QString::fromLatin1(heading));
            cells << (grid.cellisnull(row, col) ? QStringLiteral("<null>") : grid.cell(row, col));
        }
        return cells.join(QLatin1Char('|'));
    }
    QStringList fileRows(const QString &orderAndLimit) const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT id, name, qty, note FROM big ") + orderAndLimit);
    }

    // Whether the row shows inside the grid's visible rows.
    static bool rowInView(listboxcanvasClass &grid, int64_t row)
    {
        return grid.rowtop(row) >= 16 && grid.rowtop(row) + grid.defaultrowheight <= grid.height();
    }

    QString file;
    EventLoopGaps gaps;
};

TEST_F(BigTableJourney, AMillionRowsChosenScrolledSortedEditedAndClosed)
{
    makeBigFile();
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();

    // Choose the table: the rows stream in while the window keeps answering.
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(tableChooser()), QStringLiteral("big")));
    settle(100);
    gaps.start();
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return status(window).startsWith(QStringLiteral("Records: ")); }, 60000))
        << status(window).toStdString();
    EXPECT_LT(gaps.stopMs(), kLongestGapMs) << "the window stopped answering while the rows arrived";
    ASSERT_EQ(grid.listcount(), kRows);
    EXPECT_TRUE(status(window).startsWith(QStringLiteral("Records: 1,000,000   "))) << status(window).toStdString();
    const QStringList firstRows = fileRows(QStringLiteral("ORDER BY id LIMIT 10"));
    for (int64_t r = 0; r < 10; ++r)
        EXPECT_EQ(shownRow(grid, r), firstRows[r]);

    // Scroll to the end: Option-Down goes to the last row.
    clickCell(grid, 0, gridColumn(grid, QStringLiteral("name")));
    settle();
    key(Qt::Key_Down, Qt::AltModifier);
    settle();
    ASSERT_TRUE(rowInView(grid, kRows - 1));
    EXPECT_EQ(shownRow(grid, kRows - 1), fileRows(QStringLiteral("ORDER BY id DESC LIMIT 1")).value(0));
    EXPECT_EQ(shownRow(grid, kRows - 10), fileRows(QStringLiteral("ORDER BY id DESC LIMIT 1 OFFSET 9")).value(0));

    // Sort by the qty heading: equal values keep their order, as ORDER BY qty, id has them.
    const int64_t qty = gridColumn(grid, QStringLiteral("qty"));
    const QStringList sortedHead = fileRows(QStringLiteral("ORDER BY qty, id LIMIT 5"));
    const QStringList sortedTail = fileRows(QStringLiteral("ORDER BY qty DESC, id DESC LIMIT 5"));
    QTest::qWait(400); // past the double-click time of the last click
    gaps.start();
    clickHeading(grid, qty);
    ASSERT_TRUE(waitFor([&] { return shownRow(grid, 0) == sortedHead[0]; }, 60000)) << shownRow(grid, 0).toStdString();
    settle(200);
    EXPECT_LT(gaps.stopMs(), kLongestGapMs) << "the window stopped answering while the rows were sorted";
    ASSERT_EQ(grid.listcount(), kRows);
    for (int64_t r = 0; r < 5; ++r) {
        EXPECT_EQ(shownRow(grid, r), sortedHead[r]);
        EXPECT_EQ(shownRow(grid, kRows - 1 - r), sortedTail[r]);
    }

    // Edit a cell of the first sorted row in place; a click on another row writes it.
    key(Qt::Key_Up, Qt::AltModifier);
    settle();
    ASSERT_TRUE(rowInView(grid, 0));
    const QString editedId = grid.cell(0, gridColumn(grid, QStringLiteral("id")));
    doubleClickCell(grid, 0, qty);
    settle();
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("123456"));
    clickCell(grid, 2, gridColumn(grid, QStringLiteral("name")));
    settle(300);
    EXPECT_EQ(grid.cell(0, qty), QStringLiteral("123456"));
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("id"))), editedId);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT qty, typeof(qty) FROM big WHERE id = ") + editedId),
              QStringList({QStringLiteral("123456|integer")}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*), sum(qty = 123456) FROM big")),
              QStringList({QStringLiteral("1000000|1")}));
    EXPECT_EQ(ui().messages, QStringList());
    EXPECT_FILE_SOUND(file);

    // Close the window: it goes, and the file keeps every row and the edit.
    gaps.start();
    menu(window, {QStringLiteral("File"), QStringLiteral("Close Window")});
    ASSERT_TRUE(waitFor([&] { return mainWindows().empty(); }, 30000));
    EXPECT_LT(gaps.stopMs(), kLongestGapMs) << "closing the window froze it";
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*), sum(qty = 123456) FROM big")),
              QStringList({QStringLiteral("1000000|1")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
