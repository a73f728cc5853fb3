// Dropping a big table from the Structure page's table list, as a user does it in a shown main
// window: a 4,000,000-row, 8-column table with 3 indexes chosen in the list, Drop Table pressed,
// its question answered Okay. The trial before the question and the drop after it run on a
// task; a heartbeat on the event loop notes the longest time the user-interface thread handled
// no event, from the press to the table gone from the file and the task ended, and a probe from
// another thread (ResponseProbe.h) times the window's answers meanwhile: the stall line takes
// the longer of the two. Each run is paired with the sqlite3 program dropping a table made the
// same way, in the same file.
// Summary lines (median and worst; the goal beside each):
//   table-drop stall ms      the drop of the big table, from the press to its end
//   table-drop ratio         the press to the table gone and the task ended (the trial, the
//                            question and the drop), over the sqlite3 program's DROP TABLE
// QS_BENCH_ROWS and QS_BENCH_RUNS shorten a run.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "StructureBench.h"
#include "ResponseProbe.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"
#include "schema/StructuralTasks.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

#include <cstdio>

#include <unistd.h>

namespace {
const int kRows = bench::setting("QS_BENCH_ROWS", 4000000);
const int kRuns = bench::setting("QS_BENCH_RUNS", 3);

bool tableExists(const QString &path, const QByteArray &name)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", -1, &statement,
                       nullptr);
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const bool exists = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return exists;
}

// The sqlite3 program dropping `name`; its time in milliseconds.
double sqlite3DropMs(const QString &path, const QByteArray &name)
{
    QProcess program;
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), path, QString::fromUtf8("DROP TABLE " + name)});
    program.waitForFinished(-1);
    const double ms = bench::msSince(clock);
    if (program.exitCode() != 0)
        std::printf("sqlite3: %s\n", program.readAllStandardError().constData());
    return ms;
}

struct Run {
    double heartbeatMs = 0;
    bench::ResponseProbe::Result probe;
    double totalMs = 0;
    double stallMs() const { return std::max(heartbeatMs, probe.longestMs); }
};

// Drop Table pressed from the event loop, as a click is, and the loop run until the table is
// gone and the task has ended, and a moment after.
Run dropByPress(TABLEBROWSER &window, bench::Heartbeat &heartbeat, bench::ResponseProbe &probe, const QString &path,
                const QByteArray &name)
{
    Run run;
    bench::answerOkay();
    probe.start();
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    bool started = false;
    QTimer::singleShot(0, &window, [&] {
        window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas181")).push();
        started = true;
    });
    if (!bench::waitUntil([&] { return started && bench::idle(window) && !tableExists(path, name); }, 900000))
        std::printf("the drop did not end: %s\n", qPrintable(ScriptedUI::instance().messages.join(u'|')));
    run.totalMs = bench::msSince(clock);
    (void)bench::waitUntil([] { return false; }, 200);
    run.heartbeatMs = heartbeat.stopMs();
    run.probe = probe.stop();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("big.sqlite"));
    auto window = bench::openStructurePage(path);
    if (!window)
        return 1;
    bench::Heartbeat heartbeat;
    // The probe's paints: the Drop Table button itself, which the Structure page shows.
    bench::ResponseProbe probe(folder.filePath(QStringLiteral("probe.socket")),
                               window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas181")));
    bench::Samples stalls, ratios;
    for (int run = 0; run < kRuns; ++run) {
        // Each table just made is written out before its drop, so that neither drop pays for it.
        bench::makeBigTable(path, "big_sqlite3", kRows);
        ::sync();
        const double sqliteMs = sqlite3DropMs(path, "big_sqlite3");
        bench::makeBigTable(path, "big", kRows);
        ::sync();
        window->propagatetablenames();
        bench::chooseTable(*window, QStringLiteral("big"));
        ScriptedUI::instance().messages.clear();
        const Run dropped = dropByPress(*window, heartbeat, probe, path, "big");
        std::printf("run %d: %d rows, 3 indexes: stall %.0f ms (heartbeat %.0f, probe %.0f, %d over 100 ms); total "
                    "%.0f ms; sqlite3 DROP TABLE %.0f ms\n",
                    run + 1, kRows, dropped.stallMs(), dropped.heartbeatMs, dropped.probe.longestMs,
                    dropped.probe.over100, dropped.totalMs, sqliteMs);
        std::fflush(stdout);
        stalls.add(dropped.stallMs());
        ratios.add(dropped.totalMs / sqliteMs);
    }
    window->Close();

    bench::Summary summary;
    summary.line("table-drop stall ms", stalls, 100, bench::Summary::Judge::Worst);
    summary.line("table-drop ratio", ratios, 1.2);
    return summary.allMet() ? 0 : 1;
}
