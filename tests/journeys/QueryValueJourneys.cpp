// Values on the SQL Query and Views pages as SQLite holds them: every value keeps its own type
// in the result list, the views' list and the Custom Query Result export, whatever the
// column's declared type or first value; a number column still sorts its numbers as numbers.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "editors/LongTextView.h"
#include "editors/tableviewereditor1.h"
#include "grid/listboxcanvasClass.h"
#include "support/EventLoopGaps.h"
#include "support/ProcessMemory.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "support/SqlFixture.h"

#include <QtCore/QFile>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

namespace {

// A page that lays a 10 MB value out whole stops the window for many seconds; a busy machine
// alone stops it for a fraction of that (the stalls' goals are the big_values bench's).
constexpr double kBigRowGapMs = 3000;
// Far beyond what the viewer's edit field holds; far below the big values here.
constexpr qsizetype kLongValueChars = 1000000;

// A NUMERIC column that holds an integer, a text, a real and a NULL, as files written by
// loose applications do; a view over it.
const QString kMixedSales = QStringLiteral("CREATE TABLE sales(id INTEGER PRIMARY KEY, total NUMERIC);"
                                           "INSERT INTO sales VALUES (1, 25), (2, 'unknown'), (3, 7.5), (4, NULL);"
                                           "CREATE VIEW totals AS SELECT id, total FROM sales;");

class QueryValueJourney : public Journey {
protected:
    // Makes the file `name` with `sql` and opens it in the program.
    TABLEBROWSER &openMadeWith(const QString &name, const QString &sql)
    {
        file = path(name);
        SqlFixture::run(file, sql);
        launch({file});
        return front();
    }
    TABLEBROWSER &openSales() { return openMadeWith(QStringLiteral("sales.sqlite"), kMixedSales); }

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
        exportThroughMenu(window, QStringLiteral("Custom Query Result"), QStringLiteral("Comma delimited..."), target,
                          false);
        QFile written(target);
        return written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray("<no file>");
    }

    // The text of the viewer (or cell editor) a gesture opened, then all of it selected with
    // Ctrl+A and copied with Ctrl+C; the viewer is closed again.
    struct Viewed {
        QString shown;
        QString copied;
    };
    Viewed shownInViewer()
    {
        if (!waitFor([] { return tableviewereditor1::Current() && tableviewereditor1::Current()->isVisible(); }))
            return {QStringLiteral("<no viewer>"), {}};
        tableviewereditor1 &viewer = *tableviewereditor1::Current();
        ui().clipboard.clear();
        // A long value put whole into the edit field takes the window minutes to lay out at the
        // first click or key: the journey says so and goes on without them.
        if (!viewer.showsLongText() && viewer.EditField1().Text().size() > kLongValueChars) {
            ADD_FAILURE() << "a value of " << viewer.EditField1().Text().size()
                          << " characters went into the edit field";
            pressButton(&viewer, QStringLiteral("Cancel"));
            waitFor([] { return !tableviewereditor1::Current(); });
            return {QStringLiteral("<in the edit field>"), {}};
        }
        QWidget *text = viewer.showsLongText() ? static_cast<QWidget *>(&viewer.TextView1()) : &viewer.EditField1();
        click(text);
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_C, Qt::ControlModifier);
        Viewed viewed{viewer.shownText(), ui().clipboard};
        pressButton(&viewer, QStringLiteral("Cancel"));
        waitFor([] { return !tableviewereditor1::Current(); });
        return viewed;
    }

    // Opening the value's viewer leaves the window answering; the viewer holds the whole value,
    // which selects and copies whole.
    template <class Open> void expectWholeValueWithoutAStall(Open open, const QString &value, const char *where)
    {
        SCOPED_TRACE(where);
        EventLoopGaps gaps;
        gaps.start();
        const Viewed viewed = open();
        EXPECT_LT(gaps.stopMs(), kBigRowGapMs) << "the window froze while the viewer opened";
        EXPECT_TRUE(viewed.shown == value) << viewed.shown.size() << " characters of " << value.size();
        EXPECT_TRUE(viewed.copied == value) << viewed.copied.size() << " characters copied of " << value.size();
    }

    // The viewer that `open` (a double click) opens on the 5 MB BLOB is handed its bytes, never
    // their hex: opening it makes no 15-million-character text (30 MB), which is made only where
    // it is copied. The viewer is closed again.
    template <class Open> void expectBlobHandedAsBytes(Open open, const char *where)
    {
        SCOPED_TRACE(where);
        settle(100);
        const int64_t before = ProcessMemory::residentBytes();
        ProcessMemory::resetPeak();
        open();
        ASSERT_TRUE(waitFor([] { return tableviewereditor1::Current() && tableviewereditor1::Current()->isVisible(); }))
            << "no viewer opened";
        settle(100);
        const int64_t grownMb = (ProcessMemory::peakBytes() - before) >> 20;
        tableviewereditor1 &viewer = *tableviewereditor1::Current();
        EXPECT_TRUE(viewer.showsLongText() && viewer.TextView1().showsBytes()) << "the viewer was handed a text";
        EXPECT_LT(grownMb, 20) << "opening the viewer made the BLOB's whole hex";
        pressButton(&viewer, QStringLiteral("Cancel"));
        EXPECT_TRUE(waitFor([] { return !tableviewereditor1::Current(); }));
    }

    // The 5 MB BLOB of the big row as the viewer shows it: its bytes in spaced hex.
    static QString bigBlobHex(const QString &file)
    {
        return QString::fromLatin1(
            QByteArray::fromHex(
                SqlFixture::value(file, QStringLiteral("SELECT hex(b) FROM big WHERE id = 1")).toLatin1())
                .toHex(' ')
                .toUpper());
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
    auto &rows = window.ControlAs<ResultListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("totals")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 4; }));
    EXPECT_EQ(shownRows(rows), (QStringList{"1|25", "2|unknown", "3|7.5", "4|<NULL>"}));
}

// Integers beyond a double's 53 bits, in columns of every kind, and a view of them as literals.
const QStringList kBigIntegers = {"9007199254740993", "9223372036854775807", "-9223372036854775808",
                                  "123456789012345678"};
const QString kBigIntegerTable =
    QStringLiteral("CREATE TABLE nums(i INTEGER, n NUMERIC, d DECIMAL(20,0), b BLOB);"
                   "INSERT INTO nums VALUES (9007199254740993, 9007199254740993, 9007199254740993, 9007199254740993),"
                   "(9223372036854775807, 9223372036854775807, 9223372036854775807, 9223372036854775807),"
                   "(-9223372036854775808, -9223372036854775808, -9223372036854775808, -9223372036854775808),"
                   "(123456789012345678, 123456789012345678, 123456789012345678, 123456789012345678);"
                   "CREATE VIEW numview AS SELECT n, i, d, b FROM nums ORDER BY rowid;"
                   "CREATE VIEW lit AS SELECT 9007199254740993 AS a, 9223372036854775807 AS b,"
                   " -9223372036854775808 AS c, 123456789012345678 AS d;");

// An integer shows its own digits, never through a double, whatever its column's kind: in the
// SQL page's result list and its viewer, the Views page's list and its viewer, the Content
// page's grid and its cell text editor.
TEST_F(QueryValueJourney, AnIntegerShowsItsOwnDigitsOnEveryPageAndInEveryViewer)
{
    TABLEBROWSER &window = openMadeWith(QStringLiteral("nums.sqlite"), kBigIntegerTable);
    const auto viewerText = [&](auto &list, int row) {
        clickListRow(list, row);
        doubleClickListRow(list, row);
        waitFor([] { return tableviewereditor1::Current() && tableviewereditor1::Current()->isVisible(); });
        tableviewereditor1 *viewer = tableviewereditor1::Current();
        const QString text = viewer ? viewer->shownText() : QStringLiteral("<no viewer>");
        if (viewer)
            pressButton(viewer, QStringLiteral("Cancel"));
        waitFor([] { return !tableviewereditor1::Current(); });
        return text;
    };
    const auto everyRow = [](const QStringList &values, int columns) {
        QStringList rows;
        for (const QString &value : values)
            rows << QStringList(columns, value).join(QLatin1Char('|'));
        return rows;
    };

    ResultListbox &result = window.ControlAs<ResultListbox>(queryResultRows());
    runQuery(window, QStringLiteral("SELECT * FROM nums ORDER BY rowid"));
    EXPECT_EQ(shownRows(result), everyRow(kBigIntegers, 4)) << "SQL page";
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(viewerText(result, row), kBigIntegers[row]) << "SQL page viewer";

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &rows = window.ControlAs<ResultListbox>(viewResultRows());
    auto &chooser = window.ControlAs<platform::PopupMenu>(viewChooser());
    ASSERT_TRUE(choosePopupRow(chooser, QStringLiteral("numview")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 4; }));
    EXPECT_EQ(shownRows(rows), everyRow(kBigIntegers, 4)) << "Views page";
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(viewerText(rows, row), kBigIntegers[row]) << "Views page viewer";
    ASSERT_TRUE(choosePopupRow(chooser, QStringLiteral("lit")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 1 && rows.ColumnCount() == 4; }));
    EXPECT_EQ(shownRows(rows), QStringList{kBigIntegers.join(QLatin1Char('|'))}) << "Views page, literals";

    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("nums")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 4; }));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(gridRow(grid, row).mid(gridColumn(grid, QStringLiteral("i")), 4), QStringList(4, kBigIntegers[row]))
            << "Content page";
        doubleClickCell(grid, row, gridColumn(grid, QStringLiteral("b")));
        ASSERT_TRUE(
            waitFor([] { return tableviewereditor1::Current() && tableviewereditor1::Current()->isVisible(); }));
        EXPECT_EQ(tableviewereditor1::Current()->shownText(), kBigIntegers[row]) << "Content page editor";
        pressButton(tableviewereditor1::Current(), QStringLiteral("Cancel"));
        ASSERT_TRUE(waitFor([] { return !tableviewereditor1::Current(); }));
    }
    EXPECT_FILE_SOUND(file);
}

// A row with a 10 MB text and a 5 MB BLOB, and a row with a picture's first bytes and a text a
// little longer than a cell shows.
const QString kBigText = QStringLiteral("ab").repeated(5242880);
const QString kBigValues =
    QStringLiteral("CREATE TABLE big(id INTEGER PRIMARY KEY, t TEXT, b BLOB);"
                   "INSERT INTO big VALUES (1, replace(hex(zeroblob(5242880)), '00', 'ab'), randomblob(5242880));"
                   "INSERT INTO big VALUES (2, replace(hex(zeroblob(600)), '00', 'xy'), X'FFD8FFE000104A464946');"
                   "CREATE VIEW bigview AS SELECT * FROM big;");

// The big row arrives without freezing the window; BLOBs show their bytes in hex, marked as
// binary, never as replacement characters; a long text shows its start; the viewer shows the
// whole value, handed a BLOB as its bytes.
TEST_F(QueryValueJourney, BigValuesShowTheirStartAndBlobsTheirBytesWithoutAStall)
{
    TABLEBROWSER &window = openMadeWith(QStringLiteral("big.sqlite"), kBigValues);
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    EventLoopGaps gaps;
    gaps.start();
    runQuery(window, QStringLiteral("SELECT * FROM big ORDER BY id"));
    EXPECT_LT(gaps.stopMs(), kBigRowGapMs) << "the window froze while the big row arrived";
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
    EXPECT_LT(gaps.stopMs(), kBigRowGapMs) << "showing the page again or a click froze the window";

    // The cell viewer opened with a double click on a cell.
    const auto openViewer = [&](int row, int column) {
        QHeaderView *heading = list.view()->horizontalHeader();
        const QPoint at(heading->sectionViewportPosition(column) + 10, list.RowRect(row).center().y());
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.view()->viewport(), Qt::LeftButton, {}, at);
    };
    const auto viewerText = [&](int row, int column) {
        openViewer(row, column);
        return shownInViewer();
    };
    EXPECT_EQ(viewerText(1, 1).shown, QStringLiteral("xy").repeated(600));
    EXPECT_EQ(viewerText(1, 2).shown, QStringLiteral("FF D8 FF E0 00 10 4A 46 49 46"));
    expectWholeValueWithoutAStall([&] { return viewerText(0, 1); }, kBigText, "SQL page, 10 MB text");
    expectBlobHandedAsBytes([&] { openViewer(0, 2); }, "SQL page, 5 MB BLOB");
    expectWholeValueWithoutAStall([&] { return viewerText(0, 2); }, bigBlobHex(file), "SQL page, 5 MB BLOB");

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
    settle();
    auto &rows = window.ControlAs<ResultListbox>(viewResultRows());
    ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), QStringLiteral("bigview")));
    ASSERT_TRUE(waitFor([&] { return rows.ListCount() == 2; }));
    EXPECT_TRUE(rows.Cell(0, 2).startsWith(QStringLiteral("[BLOB 5242880 bytes] ")));
    EXPECT_LE(rows.Cell(0, 1).size(), 501);
    EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("[BLOB 10 bytes] FF D8 FF E0 00 10 4A 46 49 46"));
    EXPECT_EQ(rows.FullCell(1, 2), QStringLiteral("FF D8 FF E0 00 10 4A 46 49 46"));
    EXPECT_EQ(rows.FullCell(1, 1), QStringLiteral("xy").repeated(600));
    const auto openViewOfView = [&](int column) {
        QTableView *table = rows.view();
        const QRect cell = table->visualRect(table->model()->index(0, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    };
    const auto viewerOfView = [&](int column) {
        openViewOfView(column);
        return shownInViewer();
    };
    expectWholeValueWithoutAStall([&] { return viewerOfView(1); }, kBigText, "Views page, 10 MB text");
    expectBlobHandedAsBytes([&] { openViewOfView(2); }, "Views page, 5 MB BLOB");
    expectWholeValueWithoutAStall([&] { return viewerOfView(2); }, bigBlobHex(file), "Views page, 5 MB BLOB");
    EXPECT_FILE_SOUND(file);
}

// The Content page fits its columns to a 10 MB text without freezing the window, and its cell
// text editor opens on the 10 MB text and the 5 MB BLOB at once with the whole value.
TEST_F(QueryValueJourney, TheContentPageLoadsABigValueWithoutAStall)
{
    TABLEBROWSER &window =
        openMadeWith(QStringLiteral("big.sqlite"), kBigValues + QStringLiteral("CREATE TABLE blobfirst(b BLOB, t TEXT);"
                                                                               "INSERT INTO blobfirst SELECT b, t FROM "
                                                                               "big ORDER BY id;"));
    EventLoopGaps gaps;
    gaps.start();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("big")));
    settle(200);
    EXPECT_LT(gaps.stopMs(), kBigRowGapMs) << "the window froze while the big row arrived";
    EXPECT_EQ(window.Contentlistbox().listcount(), 2);

    // The 5 MB BLOB first, where a double click reaches it beside the wide text column.
    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("blobfirst")));
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 2; }));
    const auto editorOf = [&](const QString &column) {
        doubleClickCell(grid, 0, gridColumn(grid, column));
        return shownInViewer();
    };
    expectWholeValueWithoutAStall([&] { return editorOf(QStringLiteral("t")); }, kBigText, "cell editor, 10 MB text");
    expectWholeValueWithoutAStall([&] { return editorOf(QStringLiteral("b")); }, bigBlobHex(file),
                                  "cell editor, 5 MB BLOB");
    EXPECT_FILE_SOUND(file);
}

} // namespace
