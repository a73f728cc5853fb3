// A large result on the SQL Query page, as a user meets it: "SELECT * FROM people" on a
// 1,000,000-row, 8-column table, run with a click on the Run Query button of a shown main window
// until its last row is in the result list and the button is back. Each pair runs the query
// beside the sqlite3 program printing the same rows as CSV to /dev/null. Summary lines (median
// and worst; the goal beside each):
//   query ratio            the run's time over sqlite3's, per pair
//   query first-rows ms    the click to the first paint of the list with rows in it, in every
//                          pair of both tables (judged by the worst)
//   query stall ms         the longest time the user-interface thread handled no event, from the
//                          click to the end of the run, and over a one-row query that replaces
//                          the large result before each pair, in every pair of both tables
//   query bytes per cell   peak memory growth over the first large run (from the list holding
//                          one row), per result cell
//   query sort stall ms    the longest time the user-interface thread handled no event, from a
//                          click on the name heading of the large result to the end of its sort
//   query fit stall ms     the same from a press on the footer's fit-columns button to the
//                          columns fitted to the large result
//   query ratio real       the same query's time over sqlite3's on a table shaped like real data
//                          (the big-tables benchmark's readings), in a window of its own
// QS_BENCH_ROWS and QS_BENCH_PAIRS shorten a run.
#include "BenchWindow.h"
#include "BenchSummary.h"
#include "PeopleTable.h"
#include "RealTable.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/Clock.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <cstdio>

namespace {
const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);
constexpr int kColumns = 8;
const char *const kSelect = "SELECT * FROM people";
const char *const kSelectReal = "SELECT * FROM readings";

// The query page's controls, found by name.
ResultListbox &resultList(const TABLEBROWSER &window)
{
    return window.ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
}
FooterBarCanvas &runButton(const TABLEBROWSER &window)
{
    return window.ControlAs<FooterBarCanvas>(QStringLiteral("runquerybutton"));
}

// Notes when the result list's rows are first painted with rows of the running query in it
// (the click empties the list, and the button stays disabled until the run ends).
class FirstRowsWatch : public QObject {
public:
    FirstRowsWatch(TABLEBROWSER &window, QWidget &viewport) : window_(window) { viewport.installEventFilter(this); }
    double at = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at == 0 && !runButton(window_).isEnabled() &&
            resultList(window_).ListCount() > 0)
            at = platform::Microseconds();
        return false;
    }

private:
    TABLEBROWSER &window_;
};

struct QueryRun {
    double totalMs = 0;
    double firstRowsMs = 0;
    double stallMs = 0;
    int rows = 0;
};

QWidget &listViewport(TABLEBROWSER &window)
{
    auto *area = resultList(window).findChild<QAbstractScrollArea *>();
    return area ? *area->viewport() : static_cast<QWidget &>(resultList(window));
}

// A press and release on the Run Query button, as the mouse makes them, to the end of the run.
QueryRun runQuery(TABLEBROWSER &window, bench::Heartbeat &heartbeat)
{
    FirstRowsWatch watch(window, listViewport(window));
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    const double start = platform::Microseconds();
    bench::runQueryByClick(window);
    QueryRun run;
    run.totalMs = bench::msSince(clock);
    run.stallMs = heartbeat.stopMs();
    run.firstRowsMs = watch.at > 0 ? (watch.at - start) / 1000.0 : run.totalMs;
    run.rows = resultList(window).ListCount();
    return run;
}

// A press on the footer's fit-columns button, through the event loop as a user's comes, to the
// columns fitted; the longest stall meanwhile, in milliseconds (negative when nothing changed).
double fitStallMs(TABLEBROWSER &window, bench::Heartbeat &heartbeat)
{
    ResultListbox &list = resultList(window);
    // Fitted once already, the widths would not change: made narrow first.
    QStringList narrow;
    for (int c = 0; c < list.ColumnCount(); ++c)
        narrow << QStringLiteral("10");
    list.setColumnWidths(narrow.join(QLatin1Char(',')));
    const QString before = list.ColumnWidths();
    heartbeat.start();
    auto &button = window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas701"));
    QTimer::singleShot(0, &button, [&button] { button.push(); });
    const bool fitted = bench::waitUntil([&] { return list.ColumnWidths() != before; }, 600000);
    const double stall = heartbeat.stopMs();
    return fitted ? stall : -1;
}
} // namespace

int main(int argc, char **argv)
{
    bench::WindowBench process;
    QApplication app(argc, argv);
    const QString path = process.file("people.sqlite");
    bench::createPeopleTable(path, kRows);
    const QString realPath = process.file("real.sqlite");
    bench::createRealTable(realPath, kRows);
    bench::Heartbeat heartbeat;
    auto window = process.open(path);
    if (!window)
        return 1;
    window->ShowPage(2);
    bench::Samples ratio, firstRows, stall, bytesPerCell, sortStalls, fitStalls;
    for (int pair = 0; pair < kPairs; ++pair) {
        window->EditField2().setText(QStringLiteral("SELECT 1"));
        const QueryRun replace = runQuery(*window, heartbeat);
        (void)bench::waitUntil([] { return false; }, 300); // what is released after the new row shows
        window->EditField2().setText(QString::fromLatin1(kSelect));
        const double programMs = bench::sqlite3CsvMs(path, kSelect);
        const int64_t residentAtStart = ProcessMemory::residentBytes();
        ProcessMemory::resetPeak();
        QueryRun run = runQuery(*window, heartbeat);
        run.stallMs = std::max(run.stallMs, replace.stallMs);
        const double perCell = double(ProcessMemory::peakBytes() - residentAtStart) / (double(kRows) * kColumns);
        std::printf("pair %d: query %.0f ms, sqlite3 -csv %.0f ms, first rows %.0f ms, longest stall %.0f ms, "
                    "%d rows, %.0f bytes per cell\n",
                    pair + 1, run.totalMs, programMs, run.firstRowsMs, run.stallMs, run.rows, perCell);
        std::fflush(stdout);
        if (run.rows != kRows) {
            std::printf("the result list did not receive every row\n");
            return 1;
        }
        double sortMs = 0;
        const double sortStall = bench::headingSortStallMs(resultList(*window), 0, heartbeat, sortMs);
        std::printf("pair %d: heading sort %.0f ms, longest stall %.0f ms\n", pair + 1, sortMs, sortStall);
        std::fflush(stdout);
        if (sortStall < 0) {
            std::printf("the heading sort did not end\n");
            return 1;
        }
        sortStalls.add(sortStall);
        const double fitStall = fitStallMs(*window, heartbeat);
        std::printf("pair %d: columns fitted, longest stall %.0f ms\n", pair + 1, fitStall);
        std::fflush(stdout);
        if (fitStall < 0) {
            std::printf("the columns were not fitted\n");
            return 1;
        }
        fitStalls.add(fitStall);
        ratio.add(run.totalMs / programMs);
        firstRows.add(run.firstRowsMs);
        stall.add(run.stallMs);
        // Only the first run grows the process by what it holds: a later one reuses the memory
        // the C library kept when the result before it was let go, and shows next to nothing.
        if (pair == 0)
            bytesPerCell.add(perCell);
    }
    window->Close();
    window.reset();

    auto real = process.open(realPath);
    if (!real)
        return 1;
    real->ShowPage(2);
    bench::Samples realRatio;
    for (int pair = 0; pair < kPairs; ++pair) {
        real->EditField2().setText(QStringLiteral("SELECT 1"));
        const QueryRun replace = runQuery(*real, heartbeat);
        real->EditField2().setText(QString::fromLatin1(kSelectReal));
        const double programMs = bench::sqlite3CsvMs(realPath, kSelectReal);
        QueryRun run = runQuery(*real, heartbeat);
        run.stallMs = std::max(run.stallMs, replace.stallMs);
        std::printf("real pair %d: query %.0f ms, sqlite3 -csv %.0f ms, first rows %.0f ms, longest stall %.0f ms, "
                    "%d rows\n",
                    pair + 1, run.totalMs, programMs, run.firstRowsMs, run.stallMs, run.rows);
        std::fflush(stdout);
        realRatio.add(run.totalMs / programMs);
        // The real-shaped pairs are pairs of the user's too: the worst of every pair is judged.
        firstRows.add(run.firstRowsMs);
        stall.add(run.stallMs);
    }
    real->Close();
    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    summary.line("query ratio", ratio, 1.5);
    summary.line("query first-rows ms", firstRows, 300, Judge::Worst);
    summary.line("query stall ms", stall, 100, Judge::Worst);
    summary.line("query bytes per cell", bytesPerCell, 48, Judge::Worst);
    summary.line("query sort stall ms", sortStalls, 100, Judge::Worst);
    summary.line("query fit stall ms", fitStalls, 100, Judge::Worst);
    summary.line("query ratio real", realRatio, 1.0);
    return summary.allMet() ? 0 : 1;
}
