// Big tables side by side with the sqlite3 program, through the real window: the people table
// and a table shaped like real data (REALs of 15 to 17 significant digits, integers, texts of 5
// to 30 characters, NULLs, one index), 1,000,000 rows each in a file of its own. Each pair loads
// the whole table into the grid beside the sqlite3 program printing the same rows as CSV to
// /dev/null, and sorts the real-shaped table by a click on the heading of a text column beside
// the sqlite3 program's first page of the same order. A 5,000,000-row real-shaped table is
// sorted the same way. Summary lines (median and worst; the goal beside each):
//   load ratio people / real       the load's time over sqlite3 -csv's, per pair
//   memory per file byte people / real   what the process grew by with the table shown, over
//                                  the file's size
//   sort screen ratio 1M / 5M      the click to the sorted first screen, over sqlite3's
//                                  SELECT * ... ORDER BY code LIMIT 50
//   sort order ratio 1M / 5M       the click to the whole order in the grid, over the same
//   memory 5m shown mb             the process's resident size with the 5,000,000 rows shown
//   memory 5m sort peak mb         its peak from the heading click to the whole order (goal: the
//                                  resident size shown, plus 100)
//   ctrl-end ms 5M                 Ctrl+End from the first row to the grid painted with the last
//                                  row current (goal: no stall, 100 ms at worst); each pair also
//                                  prints sqlite3 -csv printing the table's last screen of rows
//                                  (SELECT ... ORDER BY rowid DESC LIMIT the rows shown) beside it
// QS_BENCH_ROWS, QS_BENCH_PAIRS and QS_BENCH_LARGE_ROWS (0: no large table) shorten a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "PeopleTable.h"
#include "RealTable.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PopupMenu.h"
#include "prefs/Prefsmodule.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>
#include <functional>

namespace {

const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);
const int kLargeRows = bench::setting("QS_BENCH_LARGE_ROWS", 5000000);
const QByteArray kTinyTable = "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');";
const char *const kSortColumn = "code"; // a text column without an index

struct Shown {
    std::unique_ptr<TABLEBROWSER> window;
    platform::PopupMenu *chooser = nullptr;
    QString path;
    const char *table = nullptr;
    int rows = 0;
};

Shown openOn(const QString &path, const char *table, int rows)
{
    Shown shown{bench::openWindow(path), nullptr, path, table, rows};
    if (shown.window)
        shown.chooser = &shown.window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    return shown;
}

bool loadEnded(TABLEBROWSER &window, int64_t rows)
{
    return window.runningtasks == 0 && window.Contentlistbox().listcount() == rows;
}

double choose(Shown &shown, const char *table, int64_t rows)
{
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, shown.window.get(),
                       [&] { shown.chooser->setListIndex(bench::rowOf(*shown.chooser, table)); });
    if (!bench::waitUntil([&] { return loadEnded(*shown.window, rows); }, 900000))
        std::printf("the load of %s did not end with %lld rows\n", table, (long long)rows);
    return bench::msSince(clock);
}

// The grid emptied (the one-row table), and what was let go given back.
void empty(Shown &shown)
{
    (void)choose(shown, "tiny", 1);
    (void)bench::waitUntil([] { return false; }, 700);
}

double runSqlite3(const QStringList &arguments)
{
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/null"));
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"), arguments);
    program.waitForFinished(-1);
    return bench::msSince(clock);
}

struct Load {
    double ms = 0;
    double perFileByte = 0;
};

Load load(Shown &shown)
{
    empty(shown);
    const int64_t before = ProcessMemory::residentBytes();
    Load run;
    run.ms = choose(shown, shown.table, shown.rows);
    run.perFileByte = double(ProcessMemory::residentBytes() - before) / double(QFileInfo(shown.path).size());
    return run;
}

struct Sort {
    double screenMs = 0;
    double orderMs = 0;
};

// A press and release on the heading of the sort column; the sorted first screen shows when the
// grid's first row is another, the whole order is in the grid when the sort has ended.
Sort sortByHeading(Shown &shown)
{
    listboxcanvasClass &grid = shown.window->Contentlistbox();
    int64_t column = -1;
    for (int64_t c = 0; c <= grid.heading.Ubound(); ++c)
        if (grid.heading[c] == QLatin1String(kSortColumn))
            column = c;
    const QString before = grid.cell(0, column);
    (void)bench::waitUntil([] { return false; }, 300);
    const int x = int(grid.xPosFromEditColumn(column) + 20);
    QElapsedTimer clock;
    clock.start();
    QTimer::singleShot(0, &grid, [&] {
        QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(x, 8));
        QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(x, 8));
    });
    Sort sort;
    (void)bench::waitUntil([&] { return grid.cell(0, column) != before; }, 300000);
    sort.screenMs = bench::msSince(clock);
    (void)bench::waitUntil([&] { return !grid.sorting(); }, 300000);
    sort.orderMs = bench::msSince(clock);
    if (grid.cell(0, column) == before)
        std::printf("the heading click did not sort the rows\n");
    return sort;
}

// Counts the grid's paints: a wait that sees the count grow runs after that paint has ended.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget &widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A key pressed on the grid from the event loop, as a user's is, and the time to the first paint
// after `shown` holds (the key must change what the grid shows).
double keyToPaint(listboxcanvasClass &grid, PaintCount &count, Qt::Key key, Qt::KeyboardModifiers modifiers,
                  const std::function<bool()> &shown)
{
    QElapsedTimer clock;
    clock.start();
    int paintsBefore = count.paints;
    bool pressed = false;
    QTimer::singleShot(0, &grid, [&] {
        QTest::keyClick(&grid, key, modifiers);
        pressed = true;
    });
    if (!bench::waitUntil(
            [&] {
                if (pressed && !shown())
                    paintsBefore = count.paints; // a paint of the rows before the move
                return pressed && shown() && count.paints > paintsBefore;
            },
            60000))
        std::printf("the key did not bring the rows into view\n");
    return bench::msSince(clock);
}

// Ctrl+End from the first row, in turn with sqlite3 printing the last screen of rows.
void ctrlEndLine(Shown &shown, const char *size, bench::Summary &summary)
{
    listboxcanvasClass &grid = shown.window->Contentlistbox();
    PaintCount count(grid);
    shown.window->activateWindow();
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(60, int(grid.rowtop(0) + grid.defaultrowheight / 2)));
    const int64_t last = grid.listcount() - 1;
    const QStringList lastScreen{
        QStringLiteral("-csv"), shown.path,
        QStringLiteral("SELECT rowid,* FROM readings ORDER BY rowid DESC LIMIT %1").arg(grid.NumRowsListboxCanshow())};
    bench::Samples keyMs, ratio;
    for (int pair = 0; pair < kPairs; ++pair) {
        QTest::keyClick(&grid, Qt::Key_Home);
        (void)bench::waitUntil([] { return false; }, 300); // painted at the first row
        if (grid.scrollposition() != 0)
            std::printf("Home did not bring the first row back\n");
        const double ms = keyToPaint(grid, count, Qt::Key_End, Qt::ControlModifier, [&] {
            return grid.listindex() == last && grid.scrollposition() + grid.NumRowsListboxCanshow() > last;
        });
        const double sqlite3Ms = runSqlite3(lastScreen);
        std::printf("ctrl-end %s pair %d: %.1f ms to the last row painted, sqlite3 last screen %.1f ms\n", size,
                    pair + 1, ms, sqlite3Ms);
        std::fflush(stdout);
        keyMs.add(ms);
        ratio.add(ms / sqlite3Ms);
    }
    QTest::keyClick(&grid, Qt::Key_Home);
    std::printf("ctrl-end %s over sqlite3's last screen: median %.2f, worst %.2f\n", size, ratio.median(),
                ratio.worst());
    summary.line(std::string("ctrl-end ms ") + size, keyMs, 100.0, bench::Summary::Judge::Worst);
}

double mb(int64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

// With `memory`, the resident size with the rows shown and the peak during each sort are lines
// of their own.
void sortLines(Shown &shown, const char *size, bench::Summary &summary, bool memory = false)
{
    bench::Samples shownMb, peakMb;
    const QStringList firstPage{
        shown.path, QStringLiteral("SELECT * FROM readings ORDER BY %1 LIMIT 50").arg(QLatin1String(kSortColumn))};
    bench::Samples screen, order;
    for (int pair = 0; pair < kPairs; ++pair) {
        const double sqlite3Ms = runSqlite3(firstPage);
        if (pair > 0 || shown.window->Contentlistbox().listcount() != shown.rows)
            (void)load(shown);
        (void)bench::waitUntil([] { return false; }, 500); // what the load lets go
        shownMb.add(mb(ProcessMemory::residentBytes()));
        ProcessMemory::resetPeak();
        const Sort sort = sortByHeading(shown);
        peakMb.add(mb(ProcessMemory::peakBytes()));
        if (memory)
            std::printf("sort %s pair %d: %.0f MB shown, peak %.0f MB\n", size, pair + 1, shownMb.values.back(),
                        peakMb.values.back());
        std::printf("sort %s pair %d: first screen %.0f ms, whole order %.0f ms, sqlite3 first page %.0f ms\n", size,
                    pair + 1, sort.screenMs, sort.orderMs, sqlite3Ms);
        std::fflush(stdout);
        screen.add(sort.screenMs / sqlite3Ms);
        order.add(sort.orderMs / sqlite3Ms);
    }
    summary.line(std::string("sort screen ratio ") + size, screen, 1.0);
    summary.line(std::string("sort order ratio ") + size, order, 2.0);
    if (memory) {
        summary.line("memory 5m shown mb", shownMb, 179, bench::Summary::Judge::Worst);
        summary.line("memory 5m sort peak mb", peakMb, shownMb.median() + 100, bench::Summary::Judge::Worst);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString peoplePath = folder.filePath(QStringLiteral("people.sqlite"));
    const QString realPath = folder.filePath(QStringLiteral("real.sqlite"));
    bench::createPeopleTable(peoplePath, kRows, kTinyTable);
    bench::createRealTable(realPath, kRows, kTinyTable);
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    TableBrowserMenu::Shared();

    Shown people = openOn(peoplePath, "people", kRows);
    Shown real = openOn(realPath, "readings", kRows);
    if (!people.window || !real.window) {
        std::printf("the files did not open\n");
        return 1;
    }
    bench::Samples peopleRatio, realRatio, peopleMemory, realMemory;
    for (int pair = 0; pair < kPairs; ++pair) {
        for (Shown *shown : {&people, &real}) {
            const double csvMs =
                runSqlite3({QStringLiteral("-csv"), shown->path,
                            QStringLiteral("Select rowid,* from %1").arg(QLatin1String(shown->table))});
            const Load run = load(*shown);
            std::printf("load %s pair %d: %.0f ms, sqlite3 -csv %.0f ms, grew %.2f times the file's %lld bytes\n",
                        shown->table, pair + 1, run.ms, csvMs, run.perFileByte,
                        (long long)QFileInfo(shown->path).size());
            std::fflush(stdout);
            (shown == &people ? peopleRatio : realRatio).add(run.ms / csvMs);
            (shown == &people ? peopleMemory : realMemory).add(run.perFileByte);
            empty(*shown);
        }
    }
    bench::Summary summary;
    summary.line("load ratio people", peopleRatio, 1.0);
    summary.line("load ratio real", realRatio, 1.0);
    summary.line("memory per file byte people", peopleMemory, 1.0, bench::Summary::Judge::Worst);
    summary.line("memory per file byte real", realMemory, 1.0, bench::Summary::Judge::Worst);
    people.window->Close();
    people.window.reset();
    sortLines(real, "1M", summary);
    real.window->Close();
    real.window.reset();
    if (kLargeRows > 0) {
        const QString largePath = folder.filePath(QStringLiteral("large.sqlite"));
        bench::createRealTable(largePath, kLargeRows, kTinyTable);
        Shown large = openOn(largePath, "readings", kLargeRows);
        if (large.window) {
            (void)load(large); // the sort's first pair takes the rows as they are
            ctrlEndLine(large, "5M", summary);
            sortLines(large, "5M", summary, true);
        }
    }
    return summary.allMet() ? 0 : 1;
}
