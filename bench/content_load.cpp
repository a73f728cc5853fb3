// A large table in the content grid, as a user meets it: a 1,000,000-row, 8-column table is
// chosen in the table popup of a shown main window, until its last row is in the grid; its rows
// are sorted by a click on the heading of a text column of distinct values, its columns summed
// by the footer's sum button, the file dumped as SQL, and the grid replaced by choosing another
// table. Each of five pairs runs the program's load beside the sqlite3 program printing the same
// rows as CSV to /dev/null, and its sums beside the same sums in sqlite3. Then a 5,000,000-row
// table is loaded in a second window, in turn with the 1,000,000-row table in the first, to see
// that the load grows in step with the rows. Both windows closed, the memory kept is taken.
// Summary lines (median and worst; the goal beside each):
//   content-load ratio        the load's time over sqlite3's, per pair
//   content-load cpu ratio    the processor time of every thread of the program over sqlite3's
//   first-rows ms             choosing the table to the first paint of the grid with rows in it
//   load stall ms             the longest time the user-interface thread handled no event meanwhile
//   sort text stall ms        the same for the heading click and its sort
//   grid replace stall ms     the same for choosing another table over the loaded grid
//   sums ratio, sums stall ms the column sums against sqlite3's sum() of every column
//   dump stall ms             the same for File > Dump Database to sql file... to its end, the
//                             longer of the heartbeat's and the response probe's (ResponseProbe.h)
//   bytes per cell            peak memory growth over the first load (the large table into an
//                             empty process), per shown cell
//   memory kept after close MB
//   content-load 5M/1M        the 5,000,000-row load's time over the 1,000,000-row load's, per pair
//   load stall 5M ms
// QS_BENCH_ROWS, QS_BENCH_PAIRS and QS_BENCH_LARGE_ROWS (0: no large table) shorten a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "PeopleTable.h"
#include "ResponseProbe.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/Clock.h"
#include "platform/ui/PopupMenu.h"
#include "prefs/Prefsmodule.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// A one-row table to switch to.
const QByteArray kTinyTable = "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');";
const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kPairs = bench::setting("QS_BENCH_PAIRS", 5);
const int kLargeRows = bench::setting("QS_BENCH_LARGE_ROWS", 5000000);
constexpr int kShownColumns = 8;
constexpr int kNameColumn = 0; // 'Person 1', 'Person 2', ...: text, every value distinct
const char *const kSelect = "Select rowid,* from people";
const char *const kSums = "SELECT sum(name), sum(city), sum(age), sum(height), sum(active), sum(joined), "
                          "sum(note), sum(score) FROM people";

// Notes when the grid is first painted with rows in it.
class FirstRowsWatch : public QObject {
public:
    explicit FirstRowsWatch(listboxcanvasClass &grid) : grid_(grid) { grid.installEventFilter(this); }
    double at = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && at == 0 && grid_.listcount() > 0)
            at = platform::Microseconds();
        return false;
    }

private:
    listboxcanvasClass &grid_;
};

struct LoadRun {
    double totalMs = 0;
    double firstRowsMs = 0;
    double stallMs = 0;
    double cpuMs = 0;
    double uiCpuMs = 0; // the user-interface thread's share, the load's bottleneck
    long uiFaults = 0;
};

bool loadEnded(TABLEBROWSER &window, int64_t rows)
{
    return window.runningtasks == 0 && window.Contentlistbox().listcount() == rows;
}

// Chooses the one-row table over whatever the grid holds; the stall of replacing the grid.
double replaceGrid(TABLEBROWSER &window, platform::PopupMenu &chooser, bench::Heartbeat &heartbeat)
{
    heartbeat.start();
    QTimer::singleShot(0, &window, [&] { chooser.setListIndex(bench::rowOf(chooser, "tiny")); });
    (void)bench::waitUntil([&] { return loadEnded(window, 1); }, 60000);
    (void)bench::waitUntil([] { return false; }, 200); // what is released after the new rows show
    return heartbeat.stopMs();
}

LoadRun chooseTable(TABLEBROWSER &window, platform::PopupMenu &chooser, const char *table, int64_t rows,
                    bench::Heartbeat &heartbeat)
{
    FirstRowsWatch watch(window.Contentlistbox());
    LoadRun run;
    const double cpuStart = bench::ownCpuMs();
    const double uiCpuStart = bench::threadCpuMs();
    const long uiFaultsStart = bench::threadFaults();
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    const double start = platform::Microseconds();
    QTimer::singleShot(0, &window, [&] { chooser.setListIndex(bench::rowOf(chooser, table)); });
    if (!bench::waitUntil([&] { return loadEnded(window, rows); }, 900000))
        std::printf("the load did not end with %lld rows in the grid\n", (long long)rows);
    run.totalMs = bench::msSince(clock);
    run.stallMs = heartbeat.stopMs();
    run.cpuMs = bench::ownCpuMs() - cpuStart;
    run.uiCpuMs = bench::threadCpuMs() - uiCpuStart;
    run.uiFaults = bench::threadFaults() - uiFaultsStart;
    run.firstRowsMs = watch.at > 0 ? (watch.at - start) / 1000.0 : run.totalMs;
    return run;
}

struct ProgramRun {
    double wallMs = 0;
    double cpuMs = 0;
};

ProgramRun runSqlite3(const QStringList &arguments)
{
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/null"));
    const double cpuStart = bench::childrenCpuMs();
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"), arguments);
    program.waitForFinished(-1);
    return {bench::msSince(clock), bench::childrenCpuMs() - cpuStart};
}

// A press and release on the middle of the name column's heading, as the mouse makes them.
double sortStallMs(TABLEBROWSER &window, bench::Heartbeat &heartbeat)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    // Rows come in id order, so row 1 holds 'Person 2'; sorted as text it holds 'Person 10'.
    const QString before = grid.cell(1, kNameColumn);
    (void)bench::waitUntil([] { return false; }, 300); // past the double-click time of the last click
    heartbeat.start();
    const int x = int(grid.xPosFromEditColumn(kNameColumn) + 20);
    QTimer::singleShot(0, &grid, [&] {
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(x, 8));
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(x, 8));
    });
    (void)bench::waitUntil([&] { return !grid.sorting() && grid.cell(1, kNameColumn) != before; }, 120000);
    (void)bench::waitUntil([] { return false; }, 200);
    const double stall = heartbeat.stopMs();
    if (grid.cell(1, kNameColumn) == before)
        std::printf("the heading click did not sort the rows\n");
    return stall;
}

// The footer's sum button, clicked; ends when the two summary rows are in the grid.
LoadRun sumColumns(TABLEBROWSER &window, int64_t rows, bench::Heartbeat &heartbeat)
{
    QWidget *button = window.FindControl(QStringLiteral("Canvas7"));
    LoadRun run;
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, button, [button] {
        const QPoint middle = button->rect().center();
        QTest::mousePress(button, Qt::LeftButton, {}, middle);
        QTest::mouseRelease(button, Qt::LeftButton, {}, middle);
    });
    if (!bench::waitUntil([&] { return window.Contentlistbox().listcount() == rows + 2; }, 600000))
        std::printf("the sums did not reach the grid\n");
    run.totalMs = bench::msSince(clock);
    run.stallMs = heartbeat.stopMs();
    return run;
}

// One dump's stalls: the heartbeat's longest gap and the probe's slowest answer.
struct DumpRun {
    double heartbeatMs = 0;
    double probeMs = 0;
    double stallMs() const { return std::max(heartbeatMs, probeMs); }
};

// File > Dump Database to sql file... into `target`, to the message that ends it. The watch ends
// before the benchmark deletes the dump: unlinking a file of 100 MB takes the thread about
// 100 ms, which is the benchmark's own tidying, not a moment of the dump a user waits through.
DumpRun dumpDatabase(TABLEBROWSER &window, const QString &target, bench::Heartbeat &heartbeat)
{
    // The probe's paints: a small button of the Content page, so that they add little work. It
    // knocks during the dump only, so the loads' figures carry none of its paints; the short
    // wait lets its thread connect and knock before the watch begins.
    bench::ResponseProbe probe(QFileInfo(target).absolutePath() + QStringLiteral("/probe.socket"),
                               window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")));
    (void)bench::waitUntil([] { return false; }, 50);
    ScriptedUI &ui = ScriptedUI::instance();
    ui.messages.clear();
    ui.saveFiles.push_back(target);
    heartbeat.start();
    probe.start();
    QTimer::singleShot(0, &window, [&] { window.HandleMenuItem(QStringLiteral("FileDumpDatabaseassqlfile")); });
    if (!bench::waitUntil([&] { return !ui.messages.isEmpty(); }, 600000) ||
        !ui.messages.first().startsWith(QLatin1String("Done.")))
        std::printf("the dump did not end with Done.\n");
    (void)bench::waitUntil([] { return false; }, 100);
    DumpRun run;
    run.probeMs = probe.stop().longestMs;
    run.heartbeatMs = heartbeat.stopMs();
    QFile::remove(target);
    return run;
}

// The same table with `rows` rows in a window of its own, loaded in turn with the
// 1,000,000-row table of the first window, each with the other window's grid emptied first: a
// load in step with its rows keeps each pair's ratio at the rows' ratio, and a busy spell of the
// machine slows both loads of a pair rather than one side of the whole.
void largeTable(QTemporaryDir &folder, int rows, TABLEBROWSER &smallWindow, bench::Heartbeat &heartbeat,
                bench::Summary &summary)
{
    const QString path = folder.filePath(QStringLiteral("large.sqlite"));
    bench::createPeopleTable(path, rows, kTinyTable);
    auto window = bench::openWindow(path);
    if (!window) {
        std::printf("the large file did not open\n");
        return;
    }
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    auto &smallChooser = smallWindow.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    bench::Samples growth, stall;
    for (int pair = 0; pair < kPairs; ++pair) {
        (void)replaceGrid(*window, chooser, heartbeat);
        (void)replaceGrid(smallWindow, smallChooser, heartbeat);
        const LoadRun small = chooseTable(smallWindow, smallChooser, "people", kRows, heartbeat);
        (void)replaceGrid(smallWindow, smallChooser, heartbeat);
        const LoadRun large = chooseTable(*window, chooser, "people", rows, heartbeat);
        std::printf("large pair %d: %d rows %.0f ms (cpu %.0f ms; user-interface thread: cpu %.0f ms, %ld page "
                    "faults), longest stall %.0f ms; %d rows %.0f ms (cpu %.0f ms; user-interface thread: cpu %.0f "
                    "ms, %ld page faults): %.2f times\n",
                    pair + 1, rows, large.totalMs, large.cpuMs, large.uiCpuMs, large.uiFaults, large.stallMs, kRows,
                    small.totalMs, small.cpuMs, small.uiCpuMs, small.uiFaults, large.totalMs / small.totalMs);
        std::fflush(stdout);
        growth.add(large.totalMs / small.totalMs);
        stall.add(large.stallMs);
    }
    window->Close();
    const double rowsRatio = double(rows) / kRows;
    summary.line("content-load 5M/1M", growth, 5.5 * rowsRatio / 5.0);
    summary.line("load stall 5M ms", stall, 100, bench::Summary::Judge::Worst);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.sqlite"));
    bench::createPeopleTable(path, kRows, kTinyTable);
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;

    // No dialog may wait for a person: the window's start-up open dialog is answered "none".
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    TableBrowserMenu::Shared(); // the Window menu the opening enters
    bench::Heartbeat heartbeat;
    const int64_t residentBefore = ProcessMemory::residentBytes();
    auto window = bench::openWindow(path);
    if (!window) {
        std::printf("the file did not open\n");
        return 1;
    }
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    if (bench::rowOf(chooser, "people") < 0 || bench::rowOf(chooser, "tiny") < 0) {
        std::printf("the table list lacks the tables\n");
        return 1;
    }
    bench::Samples loadRatio, cpuRatio, firstRows, loadStall, sortStall, replaceStall, sumsRatio, sumsStall, dumpStall,
        bytesPerCell;
    const QStringList csvArguments{QStringLiteral("-csv"), path, QString::fromLatin1(kSelect)};
    const QStringList sumsArguments{path, QString::fromLatin1(kSums)};
    for (int pair = 0; pair < kPairs; ++pair) {
        const ProgramRun csv = runSqlite3(csvArguments);
        const double replaced = replaceGrid(*window, chooser, heartbeat);
        if (pair > 0) // the first pair has no loaded grid to replace
            replaceStall.add(replaced);
        const int64_t residentAtStart = ProcessMemory::residentBytes();
        ProcessMemory::resetPeak();
        const LoadRun load = chooseTable(*window, chooser, "people", kRows, heartbeat);
        const double perCell = double(ProcessMemory::peakBytes() - residentAtStart) / (double(kRows) * kShownColumns);
        // Only the first load grows the process by what it holds: a later one reuses the memory
        // the C library kept when the grid before it was let go, and shows next to nothing.
        if (pair == 0)
            bytesPerCell.add(perCell);
        const double sorted = sortStallMs(*window, heartbeat);
        const ProgramRun sums = runSqlite3(sumsArguments);
        const LoadRun ownSums = sumColumns(*window, kRows, heartbeat);
        const DumpRun dumped = dumpDatabase(*window, folder.filePath(QStringLiteral("people.sql")), heartbeat);
        std::printf(
            "pair %d: load %.0f ms (cpu %.0f ms; user-interface thread: cpu %.0f ms, %ld page faults), "
            "sqlite3 -csv %.0f ms (cpu %.0f ms), first rows %.0f ms, stalls: load %.0f, sort %.0f, replace "
            "%.0f, sums %.0f (%.0f ms, sqlite3 %.0f ms), dump %.0f (heartbeat %.0f, probe %.0f), %.1f bytes per "
            "cell\n",
            pair + 1, load.totalMs, load.cpuMs, load.uiCpuMs, load.uiFaults, csv.wallMs, csv.cpuMs, load.firstRowsMs,
            load.stallMs, sorted, replaced, ownSums.stallMs, ownSums.totalMs, sums.wallMs, dumped.stallMs(),
            dumped.heartbeatMs, dumped.probeMs, perCell);
        std::fflush(stdout);
        loadRatio.add(load.totalMs / csv.wallMs);
        cpuRatio.add(load.cpuMs / std::max(csv.cpuMs, 1.0));
        firstRows.add(load.firstRowsMs);
        loadStall.add(load.stallMs);
        sortStall.add(sorted);
        sumsRatio.add(ownSums.totalMs / sums.wallMs);
        sumsStall.add(ownSums.stallMs);
        dumpStall.add(dumped.stallMs());
    }
    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    summary.line("content-load ratio", loadRatio, 1.5);
    summary.line("content-load cpu ratio", cpuRatio, 1.5);
    summary.line("first-rows ms", firstRows, 300, Judge::Worst);
    summary.line("load stall ms", loadStall, 100, Judge::Worst);
    summary.line("sort text stall ms", sortStall, 100, Judge::Worst);
    summary.line("grid replace stall ms", replaceStall, 100, Judge::Worst);
    summary.line("sums ratio", sumsRatio, 1.5);
    summary.line("sums stall ms", sumsStall, 100, Judge::Worst);
    summary.line("dump stall ms", dumpStall, 100, Judge::Worst);
    summary.line("bytes per cell", bytesPerCell, 48, Judge::Worst);
    if (kLargeRows > 0)
        largeTable(folder, kLargeRows, *window, heartbeat, summary);
    window->Close();
    window.reset();
    (void)bench::waitUntil([] { return false; }, 300);
    bench::Samples kept;
    kept.add(double(ProcessMemory::residentBytes() - residentBefore) / (1024.0 * 1024.0));
    summary.line("memory kept after close MB", kept, 50, Judge::Worst);
    return summary.allMet() ? 0 : 1;
}
