// The Content grid on a file the sqlite3 program made: REALs read as their one text, a heading sort orders rows as ORDER BY on the column does in the column's collation, the
// record count follows deletes and edits, and a new load starts at the first row.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "support/Sqlite3Program.h"

namespace {

// Made by the sqlite3 program, as another application would make the file.
void makeWithSqlite3(const QString &file, const QString &sql)
{
    const Sqlite3Run run = runSqlite3({file, sql}, {}, 60000);
    ASSERT_TRUE(run.ok()) << run.err.toStdString();
}

QStringList sqlite3Lines(const QString &file, const QString &select)
{
    const Sqlite3Run run = runSqlite3({QStringLiteral("-readonly"), file, select});
    EXPECT_TRUE(run.finished);
    return run.lines();
}

class GridOrderJourney : public Journey {
protected:
    QString status(TABLEBROWSER &window) const { return window.ControlAs<FooterBarCanvas>(statusLine()).text; }

    QString file;
};

TEST_F(GridOrderJourney, RealsReadAsTheirOneTextAndHeadingsSortInTheColumnsCollation)
{
    file = path(QStringLiteral("order.sqlite"));
    makeWithSqlite3(file, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, b TEXT, n TEXT COLLATE NOCASE, "
                                         "v REAL);"
                                         "INSERT INTO t VALUES (1, 'B', 'B', 1261.3999999999999),"
                                         "(2, 'a', 'a', 1.0), (3, 'c', 'c', 2.5), (4, 'D', 'D', 1e20);"));
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    // Each REAL's one text: the shortest that reads back as the very double the file holds.
    EXPECT_EQ(gridColumnCells(grid, QStringLiteral("v")), QStringList({"1261.3999999999999", "1.0", "2.5", "1.0e+20"}));

    for (const char *heading : {"b", "n", "v", "b"}) {
        SCOPED_TRACE(heading);
        clickHeading(grid, gridColumn(grid, QString::fromLatin1(heading)));
        ASSERT_TRUE(waitFor([&] { return !grid.sorting(); }));
        settle(100);
        EXPECT_EQ(gridColumnCells(grid, QStringLiteral("id")),
                  sqlite3Lines(file, QStringLiteral("SELECT id FROM t ORDER BY %1").arg(QLatin1String(heading))));
    }
}

TEST_F(GridOrderJourney, TheRecordCountFollowsDeletesAndANewLoadStartsAtTheFirstRow)
{
    file = path(QStringLiteral("count.sqlite"));
    makeWithSqlite3(file,
                    QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                                   "INSERT INTO t SELECT i, 'name ' || i FROM n;"
                                   "CREATE TABLE other(a TEXT); INSERT INTO other VALUES ('x');"));
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    EXPECT_TRUE(status(window).startsWith(QStringLiteral("Records: 500   "))) << status(window).toStdString();

    const int64_t name = gridColumn(grid, QStringLiteral("name"));
    clickCell(grid, 1, name);
    clickCell(grid, 3, name, Qt::ShiftModifier);
    answerNextDialog(QString(), QStringLiteral("DELETE"));
    key(Qt::Key_Delete);
    settle(300);
    ASSERT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM t")), QStringList({"497"}));
    EXPECT_EQ(grid.listcount(), 497);
    EXPECT_TRUE(status(window).startsWith(QStringLiteral("Records: 497   "))) << status(window).toStdString();

    // An edit written and read back leaves the count of the rows shown.
    typeOverCell(grid, 0, QStringLiteral("name"), QStringLiteral("renamed"));
    key(Qt::Key_Return);
    settle(300);
    ASSERT_EQ(FileCheck::rows(file, QStringLiteral("SELECT name FROM t WHERE id = 1")), QStringList({"renamed"}));
    EXPECT_TRUE(status(window).startsWith(QStringLiteral("Records: 497   "))) << status(window).toStdString();

    // Scrolled to the end, then loaded again by Show All: the new load shows row 1.
    clickCell(grid, 2, name);
    key(Qt::Key_End, Qt::ControlModifier);
    settle(100);
    ASSERT_GT(grid.scrollposition(), 0);
    ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
    ASSERT_TRUE(waitFor([&] { return window.runningtasks == 0 && grid.listcount() == 497; }));
    settle(200);
    EXPECT_EQ(grid.scrollposition(), 0);
    EXPECT_FILE_SOUND(file);
}

} // namespace
