// A large view on the Views page, as a user meets it: a view over a 1,000,000-row table shaped
// like real data, chosen in the view chooser of a shown main window until its last row is in the
// result list and the busy wheel is gone, then sorted by a click on a heading. Each pair chooses
// the view beside the sqlite3 program printing the view's SELECT as CSV to /dev/null, and runs
// the same SELECT on the SQL Query page for the memory it takes there. Summary lines (median and
// worst; the goal beside each):
//   views-load ratio         the choice's time to the last row over sqlite3's, per pair
//   views first-rows ms      the choice to the first paint of the list with rows in it (worst)
//   views stall ms           the longest time the user-interface thread handled no event, from
//                            the choice to the last row and from a heading click to the sorted
//                            rows (worst)
//   memory views 1m peak mb  the process's peak while the view's rows arrive, the other page
//                            holding one row; goal: the SQL Query page's peak over the same
//                            SELECT, taken the same way, plus 30 (worst of both)
// The two pages take turns at going first, so that each meets a process that has not yet
// held a large result. QS_BENCH_ROWS and QS_BENCH_PAIRS shorten a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "RealTable.h"
#include "app/PageFactories.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/system/Clock.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);
const char *const kView = "everything";
const char *const kSelect = "SELECT * FROM everything";
constexpr double kMiB = 1024.0 * 1024.0;

ResultListbox &viewRows(const TABLEBROWSER &window)
{
    return window.ControlAs<ResultListbox>(QStringLiteral("ListBox6"));
}
platform::ProgressWheel &viewWheel(const TABLEBROWSER &window)
{
    return window.ControlAs<platform::ProgressWheel>(QStringLiteral("ChasingArrows3"));
}
platform::PopupMenu &viewChooser(const TABLEBROWSER &window)
{
    return window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu6"));
}

// Notes when the view's rows are first painted while its run is under way.
class FirstRowsWatch : public QObject {
public:
    explicit FirstRowsWatch(TABLEBROWSER &window) : window_(window)
    {
        viewRows(window).view()->viewport()->installEventFilter(this);
    }
    double at = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at == 0 && viewWheel(window_).Visible() &&
            viewRows(window_).ListCount() > 0)
            at = platform::Microseconds();
        return false;
    }

private:
    TABLEBROWSER &window_;
};

struct Run {
    double totalMs = 0;
    double firstRowsMs = 0;
    double stallMs = 0;
    double peakMb = 0;
    int rows = 0;
};

// Chooses chooser row `row` through the event loop, as a user's choice comes, to the end of its run.
Run chooseView(TABLEBROWSER &window, int row, bench::Heartbeat &heartbeat)
{
    FirstRowsWatch watch(window);
    ProcessMemory::resetPeak();
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    const double start = platform::Microseconds();
    QTimer::singleShot(0, &window, [&window, row] { viewChooser(window).setListIndex(row); });
    (void)bench::waitUntil([&] { return viewWheel(window).Visible(); }, 10000);
    (void)bench::waitUntil([&] { return !viewWheel(window).Visible() && window.runningtasks == 0; }, 900000);
    Run run;
    run.totalMs = bench::msSince(clock);
    run.stallMs = heartbeat.stopMs();
    run.peakMb = double(ProcessMemory::peakBytes()) / kMiB;
    run.firstRowsMs = watch.at > 0 ? (watch.at - start) / 1000.0 : run.totalMs;
    run.rows = viewRows(window).ListCount();
    return run;
}

// Runs `select` on the SQL Query page with a press on Run Query; the process's peak meanwhile, in MB.
double queryPeakMb(TABLEBROWSER &window, const char *select)
{
    window.ShowPage(2);
    window.EditField2().setText(QString::fromLatin1(select));
    ProcessMemory::resetPeak();
    bench::runQueryByClick(window);
    const double peak = double(ProcessMemory::peakBytes()) / kMiB;
    window.ShowPage(1);
    return peak;
}

// Lets go of what the page held and what the C library gives back afterwards.
void settle()
{
    (void)bench::waitUntil([] { return false; }, 300);
}
} // namespace

int main(int argc, char **argv)
{
    bench::WindowBench process;
    QApplication app(argc, argv);
    const QString path = process.file("real.sqlite");
    bench::createRealTable(path, kRows);
    bench::runSql(path, QByteArray("CREATE VIEW ") + kView + " AS SELECT * FROM readings;");
    bench::Heartbeat heartbeat;
    auto window = process.open(path);
    if (!window)
        return 1;
    window->ShowPage(1);
    const int viewRow = bench::rowOf(viewChooser(*window), kView);
    if (viewRow < 0) {
        std::printf("the view chooser lacks the view\n");
        return 1;
    }
    bench::Samples ratio, firstRows, stall, viewPeaks, queryPeaks;
    for (int pair = 0; pair < kPairs; ++pair) {
        const bool queryFirst = pair % 2 == 0;
        if (queryFirst) {
            queryPeaks.add(queryPeakMb(*window, kSelect));
            (void)queryPeakMb(*window, "SELECT 1");
            settle();
        }
        const double programMs = bench::sqlite3CsvMs(path, kSelect);
        const Run run = chooseView(*window, viewRow, heartbeat);
        std::printf("pair %d: view %.0f ms, sqlite3 -csv %.0f ms, first rows %.0f ms, longest stall %.0f ms, "
                    "%d rows, peak %.0f MB\n",
                    pair + 1, run.totalMs, programMs, run.firstRowsMs, run.stallMs, run.rows, run.peakMb);
        std::fflush(stdout);
        if (run.rows != kRows) {
            std::printf("the result list did not receive every row\n");
            return 1;
        }
        double sortMs = 0;
        const double sortStall = bench::headingSortStallMs(viewRows(*window), 0, heartbeat, sortMs);
        std::printf("pair %d: heading sort %.0f ms, longest stall %.0f ms\n", pair + 1, sortMs, sortStall);
        std::fflush(stdout);
        if (sortStall < 0) {
            std::printf("the heading sort did not end\n");
            return 1;
        }
        ratio.add(run.totalMs / programMs);
        firstRows.add(run.firstRowsMs);
        stall.add(std::max(run.stallMs, sortStall));
        viewPeaks.add(run.peakMb);
        viewChooser(*window).setListIndex(0); // the placeholder: the list holds nothing
        settle();
        if (!queryFirst)
            queryPeaks.add(queryPeakMb(*window, kSelect));
        std::printf("pair %d: SQL Query page peak %.0f MB\n", pair + 1, queryPeaks.values.back());
        std::fflush(stdout);
        if (!queryFirst) {
            (void)queryPeakMb(*window, "SELECT 1");
            settle();
        }
    }
    window->Close();
    window.reset();
    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    summary.line("views-load ratio", ratio, 1.5);
    summary.line("views first-rows ms", firstRows, 300, Judge::Worst);
    summary.line("views stall ms", stall, 100, Judge::Worst);
    summary.line("memory views 1m peak mb", viewPeaks, queryPeaks.worst() + 30, Judge::Worst);
    // The lists free a large result's rows on detached threads of their own, which may still run
    // now: the process ends without running the static destructors under them.
    std::fflush(stdout);
    std::_Exit(summary.allMet() ? 0 : 1);
}
