// SQL Query page journeys of a query that runs a while or returns many rows: the other pages
// and the window keep answering, the first rows show at once, and a large result is kept
// compact, fitted and sorted without stopping the window.
#include "journeys/QueryJourney.h"

namespace {

// While a long query runs, another page is used: the window keeps answering (no event-loop gap
// near the query's length), the table chosen shows once the query has ended, and the page
// works as before.
TEST_F(QueryJourney, NoPageWaitsForARunningQuery)
{
    TABLEBROWSER &window = openShop(QStringLiteral("CREATE TABLE other(a, b);"));
    platform::TextArea &editor = window.EditField2();
    click(&editor);
    type(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50000000) "
                        "SELECT count(*) FROM c"));
    EventLoopGaps gaps;
    QWidget *runButton = window.FindControl(runQueryButton());
    clickControl(window, runQueryButton());
    gaps.start();
    settle(300);
    ASSERT_FALSE(runButton->isEnabled()) << "the query ended before the other page was used";

    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle(100);
    chooseStructureTable(window, QStringLiteral("orders"));
    const bool stillRunning = !runButton->isEnabled();
    const double gapWhileUsed = gaps.stopMs();
    EXPECT_TRUE(stillRunning) << "the query ended before the other page was used";
    // A page that waits for the query waits its seconds.
    EXPECT_LT(gapWhileUsed, 3000) << "the window waited for the query";

    ASSERT_TRUE(waitFor([&] { return runButton->isEnabled(); }, 300000));
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).ListCount(), 1);
    EXPECT_EQ(window.ControlAs<ResultListbox>(queryResultRows()).Cell(0, 0), QStringLiteral("50000000"));
    auto &fieldsHeading = window.ControlAs<platform::Label>(QStringLiteral("StaticText14"));
    EXPECT_TRUE(waitFor([&] { return fieldsHeading.Text().startsWith(QStringLiteral("FIELDS (3)")); }))
        << "the table chosen meanwhile does not show: " << fieldsHeading.Text().toStdString();

    chooseStructureTable(window, QStringLiteral("other"));
    EXPECT_TRUE(window.ControlAs<platform::Label>(QStringLiteral("StaticText14"))
                    .Text()
                    .startsWith(QStringLiteral("FIELDS (2)")))
        << window.ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text().toStdString();
    chooseStructureTable(window, QStringLiteral("orders"));
    EXPECT_TRUE(window.ControlAs<platform::Label>(QStringLiteral("StaticText14"))
                    .Text()
                    .startsWith(QStringLiteral("FIELDS (3)")))
        << window.ControlAs<platform::Label>(QStringLiteral("StaticText14")).Text().toStdString();
}

// A large result streams into the list: its first rows show while the query still runs, and the
// window keeps answering while the rows arrive.
TEST_F(QueryJourney, TheFirstRowsShowWhileTheQueryRuns)
{
    TABLEBROWSER &window = openShop();
    platform::TextArea &editor = window.EditField2();
    click(&editor);
    type(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20000000) "
                        "SELECT x, 'row ' || x AS label FROM c WHERE x <= 200000 OR x % 5000000 = 0"));
    QWidget *runButton = window.FindControl(runQueryButton());
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    EventLoopGaps gaps;
    clickControl(window, runQueryButton());
    gaps.start();
    ASSERT_TRUE(waitFor([&] { return list.ListCount() > 0 || runButton->isEnabled(); }, 300000));
    EXPECT_FALSE(runButton->isEnabled()) << "no row showed before the query ended";
    ASSERT_TRUE(waitFor([&] { return runButton->isEnabled(); }, 300000));
    // A list that takes the rows on the window's thread stops it for the query's seconds.
    EXPECT_LT(gaps.stopMs(), 3000) << "the window stopped answering while the rows arrived";
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_EQ(list.ListCount(), 200004);
    EXPECT_EQ(list.Cell(0, 1), QStringLiteral("row 1"));
    EXPECT_EQ(list.Cell(200003, 0), QStringLiteral("20000000"));
    EXPECT_TRUE(
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 200,004")) ||
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 200004")))
        << window.ControlAs<platform::Label>(queryFigures()).Text().toStdString();
}

// A large result arrives in packed rows: the first rows show while the query still runs, the
// window keeps answering, the list holds little more than the result's text (one item object
// per row held several times that), and it shows exactly the rows a second connection reads.
TEST_F(QueryJourney, ALargeResultStreamsInCompactRowsAndMatchesTheFile)
{
    constexpr int kRows = 300000;
    constexpr int kColumns = 6;
    const QString table =
        QStringLiteral("CREATE TABLE big(name TEXT, city TEXT, age INTEGER, note TEXT, score INTEGER, tag TEXT);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                       "INSERT INTO big SELECT 'Person ' || i, 'City ' || (i % 97), i % 90, "
                       "CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || i END, i * 7, 't' || (i % 13) FROM n;");
    TABLEBROWSER &window = openShop(table.arg(kRows));
    platform::TextArea &editor = window.EditField2();
    click(&editor);
    type(QStringLiteral("SELECT * FROM big"));
    QWidget *runButton = window.FindControl(runQueryButton());
    auto &list = window.ControlAs<ResultListbox>(queryResultRows());
    settle(200);
    const int64_t residentBefore = ProcessMemory::residentBytes();
    ProcessMemory::resetPeak();
    EventLoopGaps gaps;
    gaps.start();
    clickControl(window, runQueryButton());
    ASSERT_TRUE(waitFor([&] { return list.ListCount() > 0 || runButton->isEnabled(); }, 300000));
    EXPECT_FALSE(runButton->isEnabled()) << "no row showed before the query ended";
    ASSERT_TRUE(waitFor([&] { return runButton->isEnabled(); }, 300000));
    const double longestGap = gaps.stopMs();
    const double bytesPerCell = double(ProcessMemory::peakBytes() - residentBefore) / (double(kRows) * kColumns);
    EXPECT_LT(longestGap, 3000) << "the window stopped answering while the rows arrived";
    EXPECT_LT(bytesPerCell, 100) << "the list holds far more than the result's text";

    const QStringList expected = FileCheck::rows(file, QStringLiteral("SELECT * FROM big"));
    ASSERT_EQ(list.ListCount(), int(expected.size()));
    ASSERT_EQ(list.ColumnCount(), kColumns);
    EXPECT_EQ(list.Heading(3), QStringLiteral("note"));
    int differing = 0;
    for (int row = 0; row < list.ListCount() && differing < 5; ++row) {
        QStringList shown;
        for (int c = 0; c < kColumns; ++c)
            shown << (list.CellIsNull(row, c) ? QStringLiteral("<null>") : list.Cell(row, c));
        const QString line = shown.join(QLatin1Char('|'));
        if (line != expected[row]) {
            ++differing;
            ADD_FAILURE() << "row " << row << ": " << line.toStdString() << " for " << expected[row].toStdString();
        }
    }
    EXPECT_TRUE(
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 300,000")) ||
        window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 300000")))
        << window.ControlAs<platform::Label>(queryFigures()).Text().toStdString();
}

// "Resize column widths" on a large result keeps the window answering, and each column comes out
// as wide as measuring every row makes it: the widest note stands near the end of the rows.
TEST_F(QueryJourney, FittingTheColumnsOfALargeResultKeepsTheWindowAnswering)
{
    constexpr int kRows = 300000;
    const QString table =
        QStringLiteral("CREATE TABLE big(name TEXT, n INTEGER, note TEXT);"
                       "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                       "INSERT INTO big SELECT 'Person ' || i, i * 7, CASE WHEN i = %1 - 5 THEN 'the widest note' "
                       "WHEN i % 3 = 0 THEN NULL ELSE 'n' END FROM k;");
    TABLEBROWSER &window = openShop(table.arg(kRows));
    runBatch(window, {QStringLiteral("SELECT * FROM big")});
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_EQ(list.ListCount(), kRows);
    const QString before = list.ColumnWidths();
    EventLoopGaps gaps;
    gaps.start();
    // The press arrives through the event loop, as a user's does.
    QTimer::singleShot(50, &window, [&] { clickControl(window, fitQueryColumnsButton()); });
    ASSERT_TRUE(waitFor([&] { return list.ColumnWidths() != before; }, 60000)) << "the columns were not fitted";
    settle(50);
    const double gap = gaps.stopMs();
    EXPECT_LT(gap, kMeasuringGapMs) << "the window waited " << gap << " ms for the cells to be measured";

    platform::Picture scratch(1, 1);
    platform::Graphics &g = scratch.Graphics();
    g.TextFont = QStringLiteral("System");
    g.TextSize = list.TextSize();
    QStringList everyRow;
    for (int c = 0; c < list.ColumnCount(); ++c) {
        int widest = int(g.StringWidth(list.Heading(c)));
        for (int r = 0; r < list.ListCount(); ++r)
            widest = std::max(widest, int(g.StringWidth(list.Cell(r, c))));
        everyRow << QString::number(widest + 13);
    }
    EXPECT_EQ(list.ColumnWidths(), everyRow.join(QLatin1Char(',')));
}

// A click on a heading of a large result sorts it while the window keeps answering: by value
// for a numeric column, by text for the others, the other way round on a second click, the
// rows as a second connection orders them.
TEST_F(QueryJourney, ALargeResultSortsByItsHeadingsWhileTheWindowAnswers)
{
    constexpr int kRows = 200000;
    const QString table = QStringLiteral("CREATE TABLE big(name TEXT, n INTEGER);"
                                         "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                                         "INSERT INTO big SELECT 'Person ' || i, (i * 7919) % %1 FROM k;");
    TABLEBROWSER &window = openShop(table.arg(kRows));
    runBatch(window, {QStringLiteral("SELECT * FROM big")});
    ResultListbox &list = window.ControlAs<ResultListbox>(queryResultRows());
    ASSERT_EQ(list.ListCount(), kRows);
    QHeaderView *heading = list.view()->horizontalHeader();
    ASSERT_TRUE(heading->isVisible());
    const auto shownRows = [&list] {
        QStringList rows;
        for (int r = 0; r < list.ListCount(); ++r)
            rows << list.Cell(r, 0) + QLatin1Char('|') + list.Cell(r, 1);
        return rows;
    };
    const struct {
        int column;
        Qt::SortOrder way;
        const char *order;
    } sorts[] = {{1, Qt::AscendingOrder, "n"},
                 {1, Qt::DescendingOrder, "n DESC"},
                 {0, Qt::AscendingOrder, "name COLLATE NOCASE"}};
    for (const auto &sort : sorts) {
        SCOPED_TRACE(sort.order);
        EventLoopGaps gaps;
        gaps.start();
        // Sorting these rows on the window's thread stops it for only 0.15-0.9 s, no more than a
        // busy machine may: what tells is whether the window came round while the sort ran.
        int turnsWhileSorting = 0;
        QTimer sortingProbe;
        sortingProbe.setInterval(0);
        QObject::connect(&sortingProbe, &QTimer::timeout, [&] { turnsWhileSorting += list.Sorting() ? 1 : 0; });
        sortingProbe.start();
        const QPoint middle(heading->sectionViewportPosition(sort.column) + heading->sectionSize(sort.column) / 2,
                            heading->height() / 2);
        // The click arrives through the event loop, as a user's does.
        QTimer::singleShot(50, heading,
                           [heading, middle] { QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, middle); });
        ASSERT_TRUE(waitFor(
            [&] {
                return !list.Sorting() && heading->isSortIndicatorShown() &&
                       heading->sortIndicatorSection() == sort.column && heading->sortIndicatorOrder() == sort.way;
            },
            60000));
        settle(50);
        sortingProbe.stop();
        const double gap = gaps.stopMs();
        // A sort on the window's thread gives no turn at all; a quiet fast machine gives one or two.
        EXPECT_GT(turnsWhileSorting, 0) << "the window did not come round while the rows were sorted";
        EXPECT_LT(gap, kMeasuringGapMs) << "the window waited for the sort";
        EXPECT_EQ(shownRows(), FileCheck::rows(file, QStringLiteral("SELECT * FROM big ORDER BY ") + sort.order));
    }
}

} // namespace
