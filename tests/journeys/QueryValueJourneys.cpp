// Values on the SQL Query and Views pages as SQLite holds them: every value keeps its own type
// in the result list, the views' list and the Custom Query Result export, whatever the
// column's declared type or first value; a number column still sorts its numbers as numbers.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "editors/tableviewereditor1.h"
#include "grid/listboxcanvasClass.h"
#include "support/EventLoopGaps.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/PopupMenu.h"
#include "platform/TextArea.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

namespace {

// A NUMERIC column that holds an integer, a text, a real and a NULL, as files written by
// loose applications do; a view over it.
const QString kMixedSales = QStringLiteral("CREATE TABLE sales(id INTEGER PRIMARY KEY, total NUMERIC);"
                                           "INSERT INTO sales VALUES (1, 25), (2, 'unknown'), (3, 7.5), (4, NULL);"
                                           "CREATE VIEW totals AS SELECT id, total FROM sales;");

class QueryValueJourney : public Journey {
protected:
    TABLEBROWSER &openSales()
    {
        file = path(QStringLiteral("sales.sqlite"));
        SqlFixture::run(file, kMixedSales);
        launch({file});
        return front();
    }

    void runQuery(TABLEBROWSER &window, const QString &sql)
    {
        startQuery(window, sql);
        settle(100);
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(100);
    }

    // The rows of a list, cells joined by "|", a NULL as "<NULL>".
    template <class List> static QStringList shownRows(const List &list)
    {
        QStringList rows;
        for (int r = 0; r < list.ListCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < list.ColumnCount(); ++c)
                cells << (list.CellIsNull(r, c) ? QStringLiteral("<NULL>") : list.Cell(r, c));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }

    QByteArray exportQueryResult(TABLEBROWSER &window, const QString &name)
    {
        const QString target = path(name);
        ui().saveFiles.push_back(target);
        answerNextDialog(QString(), QStringLiteral("Okay"));
        ui().dialogActions.push_back([](QDialog *) {});
        menu(window, {QStringLiteral("File"), QStringLiteral("Export"), QStringLiteral("Custom Query Result"),
                      QStringLiteral("Comma delimited...")});
        waitFor([&] { return QFile::exists(target) && !modalDialog(); }, 10000);
        settle(300);
        QFile written(target);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("<no file>");
    }

    QString file;
};

// A text among numbers shows and exports as the text it is, on the SQL Query page; sorting the
// column by its heading still puts 7.5 before 25.
TEST_F(QueryValueJourney, AMixedColumnShowsAndExportsEachValueAsItIs)
{
    TABLEBROWSER &window = openSales();
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    const struct {
        const char *sql;
        QStringList rows;
    } cases[] = {
        {"SELECT id, total FROM sales ORDER BY id", {"1|25", "2|unknown", "3|7.5", "4|<NULL>"}},
        {"SELECT 1 UNION ALL SELECT 'abc'", {"1", "abc"}},
        {"SELECT CASE WHEN id < 3 THEN id * 10 ELSE 'small' END FROM sales ORDER BY id",
         {"10", "20", "small", "small"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        runQuery(window, QString::fromLatin1(c.sql));
        EXPECT_EQ(shownRows(list), c.rows);
    }

    runQuery(window, QStringLiteral("SELECT id, total FROM sales ORDER BY id"));
    EXPECT_EQ(exportQueryResult(window, QStringLiteral("sales.csv")),
              QByteArray("\"id\",\"total\"\n1,25\n2,unknown\n3,7.5\n4,\n"));

    QHeaderView *heading = list.view()->horizontalHeader();
    const QPoint middle(heading->sectionViewportPosition(1) + heading->sectionSize(1) / 2, heading->height() / 2);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, middle);
    ASSERT_TRUE(waitFor([&] { return !list.Sorting() && heading->isSortIndicatorShown(); }));
    settle(50);
    const QStringList sorted = shownRows(list);
    ASSERT_EQ(sorted.size(), 4);
    EXPECT_LT(sorted.indexOf(QStringLiteral("3|7.5")), sorted.indexOf(QStringLiteral("1|25")))
        << sorted.join(QLatin1Char(' ')).toStdString();
    EXPECT_FILE_SOUND(file);
}

// The Views page shows the view's text among its numbers as the text.
TEST_F(QueryValueJourney, AViewOverAMixedColumnShowsEachValueAsItIs)
{
    TABLEBROWSER &window = openSales();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &rows = window.ControlAs<ViewEditorListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("totals")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 4; }));
    EXPECT_EQ(shownRows(rows), (QStringList{"1|25", "2|unknown", "3|7.5", "4|<NULL>"}));
}

// A row with a 10 MB text and a 5 MB BLOB, and a row with a picture's first bytes and a text a
// little longer than a cell shows.
const QString kBigValues =
    QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, t TEXT, b BLOB);"
                   "INSERT INTO big VALUES (1, replace(hex(zeroblob(5242880)), '00', 'ab'), randomblob(5242880));"
                   "INSERT INTO big VALUES (2, replace(hex(zeroblob(600)), '00', 'xy'), X'FFD8FFE000104A464946');"
                   "CREATE VIEW bigview AS SELECT * FROM big;");

// The big row arrives without freezing the window; BLOBs show their bytes in hex, marked as
// binary, never as replacement characters; a long text shows its start; the viewer shows the
// whole value.
TEST_F(QueryValueJourney, BigValuesShowTheirStartAndBlobsTheirBytesWithoutAStall)
{
    file = path(QStringLiteral("big.sqlite"));
    SqlFixture::run(file, kBigValues);
    launch({file});
    TABLEBROWSER &window = front();
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    EventLoopGaps gaps;
    gaps.start();
    runQuery(window, QStringLiteral("SELECT * FROM big ORDER BY id"));
    EXPECT_LT(gaps.stopMs(), 1000) << "the window froze while the big row arrived";
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_TRUE(list.Cell(0, 2).startsWith(QStringLiteral("[BLOB 5242880 bytes] ")))
        << list.Cell(0, 2).left(80).toStdString();
    EXPECT_LE(list.Cell(0, 1).size(), 501);
    EXPECT_TRUE(list.Cell(0, 1).startsWith(QStringLiteral("abab")));
    EXPECT_EQ(list.Cell(1, 2), QStringLiteral("[BLOB 10 bytes] FF D8 FF E0 00 10 4A 46 49 46"));

    gaps.start();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle(100);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    settle(100);
    clickListRow(list, 1);
    clickListRow(list, 0);
    settle(100);
    EXPECT_LT(gaps.stopMs(), 1000) << "showing the page again or a click froze the window";

    // The cell viewer opened with a double click on a cell.
    const auto viewerText = [&](int row, int column) {
        QHeaderView *heading = list.view()->horizontalHeader();
        const QPoint at(heading->sectionViewportPosition(column) + 10, list.RowRect(row).center().y());
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, at);
        settle(200);
        tableviewereditor1 *viewer = tableviewereditor1::Current();
        const QString text = viewer ? viewer->EditField1().Text() : QStringLiteral("<no viewer>");
        if (viewer)
            pressButton(viewer, QStringLiteral("Cancel"));
        settle(100);
        return text;
    };
    EXPECT_EQ(viewerText(1, 1), QStringLiteral("xy").repeated(600));
    EXPECT_EQ(viewerText(1, 2), QStringLiteral("FF D8 FF E0 00 10 4A 46 49 46"));

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &rows = window.ControlAs<ViewEditorListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("bigview")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 2; }));
    EXPECT_TRUE(rows.Cell(0, 2).startsWith(QStringLiteral("[BLOB 5242880 bytes] ")));
    EXPECT_LE(rows.Cell(0, 1).size(), 501);
    EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("[BLOB 10 bytes] FF D8 FF E0 00 10 4A 46 49 46"));
    EXPECT_EQ(rows.FullCell(1, 2), QStringLiteral("FF D8 FF E0 00 10 4A 46 49 46"));
    EXPECT_EQ(rows.FullCell(1, 1), QStringLiteral("xy").repeated(600));
    EXPECT_FILE_SOUND(file);
}

// The Content page fits its columns to a 10 MB text without freezing the window.
TEST_F(QueryValueJourney, TheContentPageLoadsABigValueWithoutAStall)
{
    file = path(QStringLiteral("big.sqlite"));
    SqlFixture::run(file, kBigValues);
    launch({file});
    TABLEBROWSER &window = front();
    EventLoopGaps gaps;
    gaps.start();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    settle(200);
    EXPECT_LT(gaps.stopMs(), 1000) << "the window froze while the big row arrived";
    EXPECT_EQ(window.Contentlistbox().listcount(), 2);
}

} // namespace
