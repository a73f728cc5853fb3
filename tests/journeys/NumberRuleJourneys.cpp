// One table of the values other programs store (integers near 2^63 and past 2^53, REALs with
// exponents, -0.0, texts that look like numbers, NULL, a BLOB) through every path that sorts,
// sums or prints them, on the Content, SQL Query and Views pages: each heading sort gives the
// rows in the order ORDER BY gives them, ascending and descending, on a small result and on one
// big enough for the background sort; each Total row gives what SQLite's sum() and total() give;
// and a REAL reads the same one text in every grid, in Copy and in every export, which reads
// back as the very same double.
#include "journeys/ExportMenus.h"
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "support/ExportReadBack.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>

#include <cstring>

namespace {

// Rows 1 to 33 of `n`, each value in its own storage class (the column has no type). Rows 26 on
// are BLOBs and long texts whose shown summaries sort otherwise than their bytes: a 10-byte BLOB's
// "[BLOB 10 bytes]" before a 2-byte one's, two 50-byte BLOBs and two 601-character texts alike in
// all they show, the greater first.
const char kValues[] = "(1e20),(2.5),(1e-7),(3),(1.5),(100),(0.5),(0.25),(9007199254740992.0/3),"
                       "(9223372036854775807),(-9223372036854775808),(-0.0),(123456789012345678.0),(0.1),"
                       "(1e308),('007'),(x'00'),(NULL),('12'),('1e3'),(9007199254740993),(9007199254740992),"
                       "(3.0),('abc'),(9223372036854775807.0),"
                       "(x''),(x'0000'),(x'7A'),(x'01010101010101010101'),"
                       "(CAST(replace(hex(zeroblob(49)), '00', 'A') || 'B' AS BLOB)),"
                       "(CAST(replace(hex(zeroblob(49)), '00', 'A') || 'A' AS BLOB)),"
                       "(replace(hex(zeroblob(300)), '0', 'a') || 'b'),(replace(hex(zeroblob(300)), '0', 'a') || 'a')";
constexpr int kValueRows = 33;
// What each row of `n` shows on every page and writes in every export, by id (NULL, the
// BLOBs and the long texts show their own marks and summaries and are left out).
const char *const kShown[kValueRows] = {"1.0e+20",
                                        "2.5",
                                        "1.0e-07",
                                        "3",
                                        "1.5",
                                        "100",
                                        "0.5",
                                        "0.25",
                                        "3002399751580330.5",
                                        "9223372036854775807",
                                        "-9223372036854775808",
                                        "-0.0",
                                        "1.2345678901234568e+17",
                                        "0.1",
                                        "1.0e+308",
                                        "007",
                                        nullptr,
                                        nullptr,
                                        "12",
                                        "1e3",
                                        "9007199254740993",
                                        "9007199254740992",
                                        "3.0",
                                        "abc",
                                        "9.223372036854776e+18"};
// Repeats of the values in `big`: more rows than the lists sort in place.
constexpr int kBigRepeats = 2100;

QString fixture()
{
    return QStringLiteral("CREATE TABLE n(id INTEGER PRIMARY KEY, v);"
                          "INSERT INTO n(v) VALUES %1;"
                          "CREATE TABLE r(id INTEGER PRIMARY KEY, x REAL, i INTEGER, m NUMERIC, f REAL);"
                          "INSERT INTO r(x, i, m) VALUES (1e20, 9223372036854775807, 3),"
                          "(2.5, -9223372036854775808, 2.5), (1e-7, 9007199254740993, 'abc'), (3, '007', '007'),"
                          "(1.5, NULL, NULL), (100, 1, 1e-7), (0.5, 2, 7), (0.25, 3, x'00');"
                          // Inf and -Inf: SQLite's sum() and total() of f are NULL.
                          "UPDATE r SET f = CASE id WHEN 1 THEN 1e999 WHEN 2 THEN -1e999 END;"
                          "CREATE TABLE big(id INTEGER PRIMARY KEY, v);"
                          "WITH RECURSIVE c(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM c WHERE k < %2) "
                          "INSERT INTO big(v) SELECT v FROM c, n ORDER BY k, n.id;"
                          "CREATE VIEW nv AS SELECT id, v FROM n;"
                          "CREATE VIEW rv AS SELECT id, x, i, m, f FROM r;"
                          // Columns without a type holding an integer, a REAL and a text, beside
                          // declared ones (a view's columns keep the table's declared types).
                          "CREATE TABLE al(i, r, t, d INTEGER, x REAL, serial INTEGER);"
                          "INSERT INTO al VALUES (NULL, NULL, NULL, NULL, NULL, NULL), (7, 2.5, 'ab', 7, 2.5, 7);"
                          "CREATE VIEW alv AS SELECT * FROM al;")
        .arg(QLatin1String(kValues))
        .arg(kBigRepeats);
}

QStringList sqlite3Lines(const QString &file, const QString &select)
{
    const Sqlite3Run run = runSqlite3({QStringLiteral("-readonly"), file, select}, {}, 60000);
    EXPECT_TRUE(run.ok()) << run.problems().toStdString();
    return run.lines();
}

// The ids in ORDER BY's order of `table`'s v, equal values in id order.
QStringList orderedIds(const QString &file, const QString &table, bool descending)
{
    return sqlite3Lines(file, QStringLiteral("SELECT id FROM %1 ORDER BY v%2, id")
                                  .arg(table, descending ? QStringLiteral(" DESC") : QString()));
}

// What SQLite adds up of a column of `r`: sum()'s integer where it gives one, else total()'s
// double with all its digits.
QString sqliteSum(const QString &file, const QString &column)
{
    return sqlite3Lines(file, QStringLiteral("SELECT CASE typeof(sum(%1)) WHEN 'integer' THEN sum(%1) "
                                             "ELSE printf('%!.17g', total(%1)) END FROM r")
                                  .arg(column))
        .value(0);
}

// A Total row's text against SQLite's: an integer's digits the same, a REAL the same double.
void expectSameSum(const QString &shown, const QString &sqlite, const char *column)
{
    SCOPED_TRACE(column);
    if (sqlite.contains(u'.') || sqlite.contains(u'e')) {
        bool ok = false;
        const double value = shown.toDouble(&ok);
        EXPECT_TRUE(ok) << shown.toStdString();
        EXPECT_EQ(value, sqlite.toDouble()) << shown.toStdString() << " against " << sqlite.toStdString();
        EXPECT_TRUE(shown.contains(u'.')) << shown.toStdString() << " shows as no REAL";
    } else {
        EXPECT_EQ(shown, sqlite);
    }
}

// The Total of r's f (Inf and -Inf): nothing, where SQLite's sum() and total() give NULL.
void expectNullSum(const QString &shown, const QString &file)
{
    EXPECT_EQ(sqlite3Lines(file, QStringLiteral("SELECT sum(f) IS NULL AND total(f) IS NULL FROM r")),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(shown, QString()) << "the sum of Inf and -Inf shows as " << shown.toStdString();
}

// The rows of n whose text in `texts` (by id, from 1) is not what the row shows.
QStringList wrongTexts(const QStringList &ids, const QStringList &texts)
{
    QStringList wrong;
    for (qsizetype i = 0; i < ids.size() && i < texts.size(); ++i) {
        const int id = ids[i].toInt();
        if (id < 1 || id > kValueRows || !kShown[id - 1])
            continue;
        if (texts[i] != QLatin1String(kShown[id - 1]))
            wrong << QStringLiteral("%1: %2").arg(id).arg(texts[i]);
    }
    return wrong;
}

// Python's own reading of each REAL of n: the ids whose text, read by float(), is not the very
// double the file holds.
QStringList pythonRealMismatches(const QString &file, const QStringList &ids, const QStringList &texts)
{
    static const char script[] =
        "import sqlite3, struct, sys\n"
        "c = sqlite3.connect(sys.argv[1])\n"
        "stored = dict(c.execute(\"SELECT id, v FROM n WHERE typeof(v) = 'real'\"))\n"
        "pairs = sys.stdin.read().split('\\n')\n"
        "for line in pairs:\n"
        "    if not line: continue\n"
        "    i, text = line.split('\\t')\n"
        "    i = int(i)\n"
        "    if i in stored and struct.pack('<d', float(text)) != struct.pack('<d', stored[i]):\n"
        "        print(i, text)\n";
    QByteArray input;
    for (qsizetype i = 0; i < ids.size() && i < texts.size(); ++i)
        input += (ids[i] + u'\t' + texts[i] + u'\n').toUtf8();
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
    python.write(input);
    python.closeWriteChannel();
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {QStringLiteral("<python failed: ") + QString::fromUtf8(python.readAllStandardError()) + u'>'};
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

// Where the dark pixels of `cell` in `image` lie: "right" when their middle is right of the
// cell's, "left" when left of it, "none" when it has none.
QString inkSide(const QImage &image, const QRect &cell)
{
    int first = -1, last = -1;
    for (int x = cell.left(); x <= cell.right(); ++x)
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            if (image.valid(x, y) && image.pixelColor(x, y).lightness() < 100) {
                first = first < 0 ? x : first;
                last = x;
            }
    if (first < 0)
        return QStringLiteral("none");
    return first + last > 2 * cell.center().x() ? QStringLiteral("right") : QStringLiteral("left");
}

// Which way the sort arrow of a heading points, from the heading drawn sorted ascending and
// then descending: where the two differ, the ink only the ascending one has lies below the ink
// only the descending one has when its arrow points up (a triangle is widest at its base).
QString ascendingArrow(const QImage &ascending, const QImage &descending)
{
    double ascendingY = 0, descendingY = 0;
    int ascendingInk = 0, descendingInk = 0;
    for (int y = 0; y < std::min(ascending.height(), descending.height()); ++y)
        for (int x = 0; x < std::min(ascending.width(), descending.width()); ++x) {
            const int a = ascending.pixelColor(x, y).lightness(), d = descending.pixelColor(x, y).lightness();
            if (std::abs(a - d) < 40)
                continue;
            (a < d ? ascendingY : descendingY) += y;
            ++(a < d ? ascendingInk : descendingInk);
        }
    if (ascendingInk == 0 || descendingInk == 0)
        return QStringLiteral("none");
    return ascendingY / ascendingInk > descendingY / descendingInk ? QStringLiteral("up") : QStringLiteral("down");
}

class NumberRuleJourney : public Journey {
protected:
    void SetUp() override
    {
        Journey::SetUp();
        file = path(QStringLiteral("numbers.sqlite"));
        const Sqlite3Run made = runSqlite3({file, fixture()}, {}, 60000);
        ASSERT_TRUE(made.ok()) << made.problems().toStdString();
    }

    QStringList resultColumn(const ResultListbox &list, int column, int rows)
    {
        QStringList cells;
        for (int row = 0; row < rows; ++row)
            cells << list.Cell(row, column);
        return cells;
    }

    QStringList listColumn(const platform::Listbox &list, int column, int rows)
    {
        QStringList cells;
        for (int row = 0; row < rows; ++row)
            cells << list.Cell(row, column);
        return cells;
    }

    void clickResultHeading(ResultListbox &list, int column)
    {
        QHeaderView *heading = list.view()->horizontalHeader();
        const QPoint middle(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                            heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, middle);
        ASSERT_TRUE(waitFor([&] { return !list.Sorting() && heading->isSortIndicatorShown(); }, 30000));
        settle(50);
    }

    void clickListHeading(platform::Listbox &list, int column)
    {
        QHeaderView *heading = list.tree()->header();
        const QPoint middle(heading->sectionViewportPosition(column) + heading->sectionSize(column) / 2,
                            heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, middle);
        settle(50);
    }

    void clickResultCell(ResultListbox &list, int row, int column)
    {
        list.setScrollPosition(row);
        QHeaderView *heading = list.view()->horizontalHeader();
        const QPoint at(heading->sectionViewportPosition(column) + 10, list.RowRect(row).center().y());
        QTest::mouseClick(list.view()->viewport(), Qt::LeftButton, {}, at);
        settle(50);
    }

    void clickListCell(platform::Listbox &list, int row, int column)
    {
        QTreeWidget *tree = list.tree();
        QTreeWidgetItem *item = tree->topLevelItem(row);
        ASSERT_TRUE(item);
        tree->scrollToItem(item);
        const QRect rect = tree->visualItemRect(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(tree->header()->sectionViewportPosition(column) + 10, rect.center().y()));
        settle(50);
    }

    void runQuery(TABLEBROWSER &window, const QString &sql, int rows)
    {
        startQuery(window, sql);
        auto &list = window.ControlAs<ResultListbox>(queryResultRows());
        ASSERT_TRUE(waitFor([&] { return list.ListCount() == rows && window.runningtasks == 0; }, 60000));
        settle(100);
    }

    void showView(TABLEBROWSER &window, const QString &view, int rows)
    {
        menu(window, {QStringLiteral("Tab"), QStringLiteral("Views")});
        settle();
        auto &list = window.ControlAs<ResultListbox>(viewResultRows());
        ASSERT_TRUE(choosePopupRow(window.ControlAs<platform::PopupMenu>(viewChooser()), view));
        ASSERT_TRUE(waitFor([&] { return list.ListCount() == rows; }, 60000));
        settle(100);
    }

    // An export through the File menu, comma-separated, read back by Python's csv module: the
    // v texts by id.
    QStringList exportedTexts(TABLEBROWSER &window, const ExportMenu &kind, QStringList &ids)
    {
        const QString target = path(QString::fromLatin1(kind.name) + QStringLiteral(".csv"));
        EXPECT_TRUE(exportThroughMenu(window, kind, QStringLiteral("Comma delimited..."), target) &&
                    QFile::exists(target));
        const QList<QStringList> records = ExportReadBack::withPythonCsv(target, QChar(','));
        QStringList texts;
        ids.clear();
        for (qsizetype r = 1; r < records.size(); ++r) {
            ids << records[r].value(0);
            texts << records[r].value(1);
        }
        return texts;
    }

    QString file;
};

TEST_F(NumberRuleJourney, ContentGridSortsSumsCopiesAndExportsAsSqliteDoes)
{
    launch({file});
    TABLEBROWSER &window = front();
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("n")));
    ASSERT_EQ(grid.listcount(), kValueRows);
    const QStringList byId = sqlite3Lines(file, QStringLiteral("SELECT id FROM n ORDER BY id"));
    EXPECT_EQ(wrongTexts(gridColumnCells(grid, QStringLiteral("id")), gridColumnCells(grid, QStringLiteral("v"))),
              QStringList());
    EXPECT_EQ(pythonRealMismatches(file, byId, gridColumnCells(grid, QStringLiteral("v"))), QStringList());

    // Copy: each row's REAL as the grid shows it.
    const int64_t v = gridColumn(grid, QStringLiteral("v"));
    clickCell(grid, 0, v);
    clickCell(grid, kValueRows - 1, v, Qt::ShiftModifier);
    settle();
    answerNextDialog(QString(), QStringLiteral("No"));
    key(Qt::Key_C, Qt::ControlModifier);
    settle();
    QStringList copiedIds, copied;
    for (const QString &line : ui().clipboard.split(u'\n', Qt::SkipEmptyParts)) {
        copiedIds << line.section(u'\t', 0, 0);
        copied << line.section(u'\t', 1, 1);
    }
    EXPECT_EQ(copiedIds, byId) << ui().clipboard.toStdString();
    EXPECT_EQ(wrongTexts(copiedIds, copied), QStringList());

    // Every export, read back by Python's csv module.
    for (const ExportMenu &kind : kExportMenus) {
        if (QLatin1String(kind.name) == QLatin1String("query"))
            runQuery(window, QStringLiteral("SELECT id, v FROM n ORDER BY id"), kValueRows);
        SCOPED_TRACE(kind.name);
        QStringList ids;
        const QStringList texts = exportedTexts(window, kind, ids);
        EXPECT_EQ(ids, byId);
        EXPECT_EQ(wrongTexts(ids, texts), QStringList());
        EXPECT_EQ(pythonRealMismatches(file, ids, texts), QStringList());
    }
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle();

    // Heading sorts, a small table and one sorted in the background, each way.
    for (const char *table : {"n", "big"}) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(chooseTable(window, QString::fromLatin1(table)));
        if (QLatin1String(table) == QLatin1String("big")) {
            ASSERT_TRUE(pressButton(&window, QStringLiteral("Show All")));
            ASSERT_TRUE(waitFor(
                [&] { return window.runningtasks == 0 && grid.listcount() == kValueRows * kBigRepeats; }, 60000));
            settle(200);
        }
        for (const bool descending : {false, true}) {
            clickHeading(grid, gridColumn(grid, QStringLiteral("v")));
            ASSERT_TRUE(waitFor([&] { return !grid.sorting(); }, 30000));
            settle(100);
            EXPECT_EQ(gridColumnCells(grid, QStringLiteral("id")),
                      orderedIds(file, QString::fromLatin1(table), descending))
                << (descending ? "descending" : "ascending");
        }
    }

    // The Total row of the numeric columns: each as SQLite adds it up.
    ASSERT_TRUE(chooseTable(window, QStringLiteral("r")));
    clickControl(window, sumColumnsButton());
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 10; }));
    settle(100);
    const QStringList total = gridRow(grid, 9);
    ASSERT_EQ(total.value(0), QStringLiteral("Total"));
    EXPECT_EQ(total.value(1), QStringLiteral("1.0e+20"));
    for (const char *column : {"x", "i", "m"})
        expectSameSum(total.value(int(gridColumn(grid, QLatin1String(column)))), sqliteSum(file, QLatin1String(column)),
                      column);
    expectNullSum(total.value(int(gridColumn(grid, QStringLiteral("f")))), file);

    // Columns without a declared type are summed when they hold numbers, as on the other pages;
    // a column of texts and one named serial are not (the first column carries "Total").
    ASSERT_TRUE(chooseTable(window, QStringLiteral("al")));
    clickControl(window, sumColumnsButton());
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 4; }));
    settle(100);
    const QStringList typeless = gridRow(grid, 3);
    ASSERT_EQ(typeless.value(0), QStringLiteral("Total"));
    EXPECT_EQ(typeless.value(int(gridColumn(grid, QStringLiteral("r")))), QStringLiteral("2.5"));
    EXPECT_EQ(typeless.value(int(gridColumn(grid, QStringLiteral("t")))), QString());
    EXPECT_EQ(typeless.value(int(gridColumn(grid, QStringLiteral("d")))), QStringLiteral("7"));
    EXPECT_EQ(typeless.value(int(gridColumn(grid, QStringLiteral("serial")))), QString());
}

TEST_F(NumberRuleJourney, SqlPageAndViewsPageSortAndSumAsSqliteDoes)
{
    launch({file});
    TABLEBROWSER &window = front();
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    for (const char *table : {"n", "big"}) {
        SCOPED_TRACE(table);
        const int rows = QLatin1String(table) == QLatin1String("n") ? kValueRows : kValueRows * kBigRepeats;
        runQuery(window, QStringLiteral("SELECT id, v FROM %1").arg(QLatin1String(table)), rows);
        if (rows == kValueRows) {
            EXPECT_EQ(wrongTexts(resultColumn(results, 0, rows), resultColumn(results, 1, rows)), QStringList());
        }
        for (const bool descending : {false, true}) {
            clickResultHeading(results, 1);
            EXPECT_EQ(resultColumn(results, 0, rows), orderedIds(file, QString::fromLatin1(table), descending))
                << (descending ? "descending" : "ascending");
        }
    }
    runQuery(window, QStringLiteral("SELECT id, x, i, m, f FROM r"), 8);
    clickControl(window, QStringLiteral("Canvas70")); // Sum Rows
    ASSERT_TRUE(waitFor([&] { return results.ListCount() == 9; }));
    for (int column = 1; column <= 4; ++column)
        clickResultCell(results, 8, column);
    expectNullSum(results.Cell(8, 4), file);
    EXPECT_EQ(results.Cell(8, 1), QStringLiteral("1.0e+20"));
    for (int column = 1; column <= 3; ++column) {
        const char *name[] = {"", "x", "i", "m"};
        expectSameSum(results.Cell(8, column), sqliteSum(file, QLatin1String(name[column])), name[column]);
    }

    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    // The Views page sorts as the SQL Query page does: the same result list.
    showView(window, QStringLiteral("nv"), kValueRows);
    EXPECT_EQ(wrongTexts(resultColumn(viewRows, 0, kValueRows), resultColumn(viewRows, 1, kValueRows)), QStringList());
    for (const bool descending : {false, true}) {
        clickResultHeading(viewRows, 1);
        EXPECT_EQ(resultColumn(viewRows, 0, kValueRows), orderedIds(file, QStringLiteral("n"), descending))
            << (descending ? "descending" : "ascending");
    }
    showView(window, QStringLiteral("rv"), 8);
    clickControl(window, QStringLiteral("Canvas634")); // Sum Rows
    ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 9; }));
    for (int column = 1; column <= 4; ++column)
        clickResultCell(viewRows, 8, column);
    expectNullSum(viewRows.Cell(8, 4), file);
    EXPECT_EQ(viewRows.Cell(8, 1), QStringLiteral("1.0e+20"));
    for (int column = 1; column <= 3; ++column) {
        const char *name[] = {"", "x", "i", "m"};
        expectSameSum(viewRows.Cell(8, column), sqliteSum(file, QLatin1String(name[column])), name[column]);
    }
}

// One rule says from which side a column's values are drawn, on every page: a declared type
// by its row of the type table (INTEGER from the right, REAL from the left), a column without
// one (a table column with no type) by its first value that is not NULL, and a column named
// "serial" from the left. The second row of each list is read as drawn.
TEST_F(NumberRuleJourney, EveryPageDrawsAColumnFromTheSideOneRuleSays)
{
    const QStringList columns = {"i", "r", "t", "d", "x", "serial"};
    const QString expected = QStringLiteral("right left left right left left");
    launch({file});
    TABLEBROWSER &window = front();

    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("al")));
    ASSERT_EQ(grid.listcount(), 2);
    grid.Refresh();
    settle(100);
    const QImage content = grid.grab().toImage();
    QStringList sides;
    for (const QString &name : columns) {
        const int64_t c = gridColumn(grid, name);
        const int left = int(grid.xPosFromEditColumn(c));
        const int right = c + 1 < grid.columncount ? int(grid.xPosFromEditColumn(c + 1)) : left + 100;
        const int from = left + (c == 0 ? 14 : 1); // past the first column's mark of the current row
        sides << inkSide(content,
                         QRect(from, int(grid.rowtop(1)) + 1, right - from - 1, int(grid.defaultrowheight) - 2));
    }
    EXPECT_EQ(sides.join(u' '), expected) << "the Content page";

    runQuery(window, QStringLiteral("SELECT i, r, t, d, x, serial FROM al"), 2);
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    const QImage query = results.view()->viewport()->grab().toImage();
    sides.clear();
    for (int c = 0; c < int(columns.size()); ++c)
        sides << inkSide(query,
                         results.view()->visualRect(results.view()->model()->index(1, c)).adjusted(1, 1, -1, -1));
    EXPECT_EQ(sides.join(u' '), expected) << "the SQL Query page";

    showView(window, QStringLiteral("alv"), 2);
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    const QImage view = viewRows.view()->viewport()->grab().toImage();
    sides.clear();
    for (int c = 0; c < int(columns.size()); ++c)
        sides << inkSide(view,
                         viewRows.view()->visualRect(viewRows.view()->model()->index(1, c)).adjusted(1, 1, -1, -1));
    EXPECT_EQ(sides.join(u' '), expected) << "the Views page";
}

// The Total row's label in a first column of numbers too narrow for it reads from its start,
// as it does in a wide one ("To", never "...l"): the start of the cell is drawn the same.
TEST_F(NumberRuleJourney, TheTotalLabelReadsFromItsStartInANarrowColumnOfNumbers)
{
    launch({file});
    TABLEBROWSER &window = front();
    constexpr int kStart = 14; // pixels of the cell compared
    const auto startOf = [](QWidget *viewport, const QRect &cell) {
        return viewport->grab(QRect(cell.left(), cell.top(), kStart, cell.height())).toImage();
    };

    runQuery(window, QStringLiteral("SELECT id, x FROM r"), 8);
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    clickControl(window, QStringLiteral("Canvas70")); // Sum Rows
    ASSERT_TRUE(waitFor([&] { return results.ListCount() == 9; }));
    const auto queryStart = [&](const QString &widths) {
        results.setColumnWidths(widths);
        settle(100);
        return startOf(results.view()->viewport(), results.view()->visualRect(results.view()->model()->index(8, 0)));
    };
    EXPECT_EQ(queryStart(QStringLiteral("22,100")), queryStart(QStringLiteral("200,100"))) << "the SQL Query page";

    showView(window, QStringLiteral("rv"), 8);
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    clickControl(window, QStringLiteral("Canvas634")); // Sum Rows
    ASSERT_TRUE(waitFor([&] { return viewRows.ListCount() == 9; }));
    const auto viewStart = [&](const QString &widths) {
        viewRows.setColumnWidths(widths);
        settle(100);
        return startOf(viewRows.view()->viewport(), viewRows.view()->visualRect(viewRows.view()->model()->index(8, 0)));
    };
    EXPECT_EQ(viewStart(QStringLiteral("22,100")), viewStart(QStringLiteral("200,100"))) << "the Views page";
}

// A heading of the SQL Query and Views pages sorted ascending shows an arrow pointing up, as the
// Content grid's does, and descending one pointing down.
TEST_F(NumberRuleJourney, SqlAndViewsPagesSortArrowsPointUpForAscending)
{
    launch({file});
    TABLEBROWSER &window = front();
    QImage drawn[2];
    runQuery(window, QStringLiteral("SELECT id, v FROM n"), kValueRows);
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    for (QImage &image : drawn) {
        clickResultHeading(results, 1);
        image = results.view()->horizontalHeader()->grab().toImage();
    }
    EXPECT_EQ(ascendingArrow(drawn[0], drawn[1]), QStringLiteral("up")) << "the SQL Query page";

    showView(window, QStringLiteral("nv"), kValueRows);
    auto &viewRows = window.ControlAs<ResultListbox>(viewResultRows());
    for (QImage &image : drawn) {
        clickResultHeading(viewRows, 1);
        image = viewRows.view()->horizontalHeader()->grab().toImage();
    }
    EXPECT_EQ(ascendingArrow(drawn[0], drawn[1]), QStringLiteral("up")) << "the Views page";
}

} // namespace
