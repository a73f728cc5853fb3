// A large table in the content grid, as a user meets it: a 1,000,000-row, 8-column table is
// chosen in the table popup of a shown main window, until its last row is in the grid; then its
// rows are sorted by a heading click, and the window is closed. Measured in one run, beside the
// sqlite3 program printing the same rows as CSV to /dev/null:
//   content-load ratio       the load's time over sqlite3's (fastest of each)
//   first-rows ms            choosing the table to the first paint of the grid with rows in it
//   load stall ms            the longest time the user-interface thread handled no event meanwhile
//   sort stall ms            the same for a heading click that sorts the 1,000,000 rows
//   bytes per cell           peak memory growth over the load, per shown cell
//   memory kept after close  memory growth still held once the window has closed, in MB
// Prints those lines; the goals are in the comments of kGoals, and the program fails when a
// line misses its goal.
#include "app/TableBrowserMenu.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Clock.h"
#include "platform/PopupMenu.h"
#include "prefs/Prefsmodule.h"
#include "support/EventLoopGaps.h"
#include "support/ScriptedUI.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
constexpr int kRows = 1000000;
constexpr int kShownColumns = 8;
constexpr int kRuns = 3;
const char *const kSelect = "Select rowid,* from people";

// Eight columns of mixed kinds, as a real table has them, and a one-row table to switch to.
void createTables(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE people(name TEXT, city TEXT, age INTEGER, height REAL, active BOOLEAN, "
                 "joined TEXT, note TEXT, score INTEGER);"
                 "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');"
                 "BEGIN;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
                 "INSERT INTO people SELECT 'Person ' || i, 'City ' || (i % 97), i % 90, 150 + (i % 50) / 2.0, "
                 "i % 2, '2020-01-' || (10 + i % 18), CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || i END, i * 7 FROM n;"
                 "COMMIT;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Resident and peak resident memory of this process, in bytes.
int64_t statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}
int64_t residentBytes() { return statusBytes("VmRSS:"); }
int64_t peakBytes() { return statusBytes("VmHWM:"); }
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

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
};

bool loadEnded(TABLEBROWSER &window)
{
    return window.runningtasks == 0 && window.Contentlistbox().listcount() == kRows;
}

LoadRun chooseTable(TABLEBROWSER &window, platform::PopupMenu &chooser, int peopleRow, EventLoopGaps &probe)
{
    chooser.setListIndex(peopleRow == 0 ? 1 : 0); // another table first: choosing is a change
    (void)QTest::qWaitFor([&] { return window.runningtasks == 0; }, 60000);
    FirstRowsWatch watch(window.Contentlistbox());
    probe.start();
    const double start = platform::Microseconds();
    chooser.setListIndex(peopleRow);
    (void)QTest::qWaitFor([&] { return loadEnded(window); }, 600000);
    const double end = platform::Microseconds();
    LoadRun run;
    run.stallMs = probe.stopMs();
    run.totalMs = (end - start) / 1000.0;
    run.firstRowsMs = watch.at > 0 ? (watch.at - start) / 1000.0 : run.totalMs;
    return run;
}

double sqlite3CsvMs(const QString &path)
{
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/null"));
    const double start = platform::Microseconds();
    program.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), path, QString::fromLatin1(kSelect)});
    program.waitForFinished(600000);
    return (platform::Microseconds() - start) / 1000.0;
}

// A press and release on the middle of column 2's heading, as the mouse makes them.
double sortStallMs(TABLEBROWSER &window, EventLoopGaps &probe)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    const QString before = grid.cell(0, 2);
    QTest::qWait(300); // past the double-click time of the load's last click
    probe.start();
    const int x = int(grid.xPosFromEditColumn(2) + 20);
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(x, 8));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(x, 8));
    (void)QTest::qWaitFor([&] { return !grid.sorting() && grid.cell(0, 2) != before; }, 60000);
    QTest::qWait(50);
    const double stall = probe.stopMs();
    if (grid.cell(0, 2) == before)
        std::printf("the heading click did not sort the rows\n");
    return stall;
}

struct Goal {
    const char *line;
    double value;
    double limit;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.sqlite"));
    createTables(path);
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;

    double programMs = 1e12;
    for (int i = 0; i < kRuns; ++i)
        programMs = std::min(programMs, sqlite3CsvMs(path));

    // No dialog may wait for a person: the window's start-up open dialog is answered "none".
    platform::installUI(std::make_unique<ScriptedUI>());
    TableBrowserMenu::Shared(); // the Window menu the opening enters
    EventLoopGaps probe;
    const int64_t residentBefore = residentBytes();
    auto window = std::make_unique<TABLEBROWSER>();
    window->Show();
    if (!window->openthedatabasefile(path, QString())) {
        std::printf("the file did not open\n");
        return 1;
    }
    window->opentheconnection(); // the table list, as an opening fills it
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    int peopleRow = -1;
    for (int i = 0; i < chooser.ListCount(); ++i)
        if (chooser.List(i) == QLatin1String("people"))
            peopleRow = i;
    if (peopleRow < 0) {
        std::printf("the table list lacks the table\n");
        return 1;
    }
    LoadRun best{1e12, 1e12, 0};
    double worstStall = 0;
    int64_t peakGrowth = 0;
    for (int i = 0; i < kRuns; ++i) {
        window->Contentlistbox().deleteallrows();
        const int64_t residentAtStart = residentBytes();
        resetPeak();
        const LoadRun run = chooseTable(*window, chooser, peopleRow, probe);
        peakGrowth = std::max(peakGrowth, peakBytes() - residentAtStart);
        std::printf("load %d: %.0f ms, first rows %.0f ms, longest stall %.0f ms\n", i + 1, run.totalMs,
                    run.firstRowsMs, run.stallMs);
        best.totalMs = std::min(best.totalMs, run.totalMs);
        best.firstRowsMs = std::min(best.firstRowsMs, run.firstRowsMs);
        worstStall = std::max(worstStall, run.stallMs);
    }
    if (window->Contentlistbox().listcount() != kRows) {
        std::printf("the grid did not receive every row\n");
        return 1;
    }
    const double sortStall = sortStallMs(*window, probe);
    window->Close();
    QTest::qWait(200);
    const double keptMb = double(residentBytes() - residentBefore) / (1024.0 * 1024.0);

    const double ratio = best.totalMs / programMs;
    std::printf("Content load of %d rows: %.0f ms, sqlite3 -csv: %.0f ms\n", kRows, best.totalMs, programMs);
    const Goal goals[] = {
        {"content-load ratio", ratio, 1.5},
        {"first-rows ms", best.firstRowsMs, 300},
        {"load stall ms", worstStall, 100},
        {"sort stall ms", sortStall, 100},
        {"bytes per cell", double(peakGrowth) / (double(kRows) * kShownColumns), 48},
        {"memory kept after close MB", keptMb, 50},
    };
    bool ok = true;
    for (const Goal &goal : goals) {
        std::printf("%s %.2f\n", goal.line, goal.value);
        ok = ok && goal.value <= goal.limit;
    }
    return ok ? 0 : 1;
}
