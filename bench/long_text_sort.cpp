// Heading sorts of texts that begin alike, through the real window, beside the sqlite3 program:
// a 5,000,000-row table shaped like real labels, `a` (name0...name4999999), `d` (city0...city96),
// `code` (random hex) and `f` (note number N), shown in the grid; each pair sorts by `a` and by
// `f` with a heading click and runs the sqlite3 program's SELECT rowid FROM big ORDER BY f.
// Summary lines (median and worst; the goal beside each):
//   memory 5m sort long-text peak mb   the larger peak (VmHWM) of the two sorts; goal: the
//                                      resident size shown plus 100, and 194 at most
//   grid-sort prefix 5m ratio          the click on `f` to its whole order in the grid, over
//                                      sqlite3's ORDER BY f
// QS_BENCH_LARGE_ROWS and QS_BENCH_PAIRS shorten a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "GridBench.h"
#include "PeopleTable.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "prefs/Prefsmodule.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace {

const int kRows = bench::setting("QS_BENCH_LARGE_ROWS", 5000000);
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);

void createLabelTable(const QString &path, int rows)
{
    bench::runSql(path, "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');"
                        "CREATE TABLE big(a TEXT, b INTEGER, d TEXT, code TEXT, f TEXT);"
                        "BEGIN;"
                        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                            QByteArray::number(rows - 1) +
                            ") INSERT INTO big SELECT 'name' || i, i * 7, 'city' || (i % 97), "
                            "lower(hex(randomblob(8))), 'note number ' || i FROM n;"
                            "COMMIT;");
}

double mb(int64_t bytes) { return double(bytes) / (1024.0 * 1024.0); }

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("labels.sqlite"));
    createLabelTable(path, kRows);
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    TableBrowserMenu::Shared();
    auto window = bench::openWindow(path);
    if (!window) {
        std::printf("the file did not open\n");
        return 1;
    }
    listboxcanvasClass &grid = window->Contentlistbox();
    bench::Samples shownMb, peakMb, ratio;
    for (int pair = 0; pair < kPairs; ++pair) {
        (void)bench::loadTable(*window, "tiny", 1);
        (void)bench::loadTable(*window, "big", kRows);
        (void)bench::waitUntil([] { return false; }, 500); // what the load lets go
        shownMb.add(mb(ProcessMemory::residentBytes()));
        double peak = 0;
        double fMs = 0;
        for (const char *column : {"a", "f"}) {
            ProcessMemory::resetPeak();
            const double ms = bench::sortByHeading(grid, column);
            peak = std::max(peak, mb(ProcessMemory::peakBytes()));
            std::printf("pair %d: sort by %s %.0f ms, peak %.0f MB\n", pair + 1, column, ms,
                        mb(ProcessMemory::peakBytes()));
            if (column[0] == 'f')
                fMs = ms;
        }
        const double sqliteMs = bench::sqlite3Ms({path, QStringLiteral("SELECT rowid FROM big ORDER BY f")});
        std::printf("pair %d: %.0f MB shown, sort by f %.0f ms, sqlite3 ORDER BY f %.0f ms\n", pair + 1,
                    shownMb.values.back(), fMs, sqliteMs);
        std::fflush(stdout);
        peakMb.add(peak);
        ratio.add(fMs / sqliteMs);
    }
    window->Close();
    bench::Summary summary;
    summary.line("memory 5m sort long-text peak mb", peakMb, std::min(shownMb.median() + 100, 194.0),
                 bench::Summary::Judge::Worst);
    summary.line("grid-sort prefix 5m ratio", ratio, 1.5);
    return summary.allMet() ? 0 : 1;
}
