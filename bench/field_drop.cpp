// Changing a big table on the Structure page as a user does it in a shown main window, on a
// 4,000,000-row, 8-column table with 3 indexes (QS_BENCH_ROWS and QS_BENCH_RUNS shorten a run):
// - a field that no index or rule uses dropped (the field chosen in the field grid, Remove Field
//   pressed, its question answered Okay), timed from the press to the field gone from the file
//   and the task ended, and paired with the sqlite3 program's ALTER TABLE ... DROP COLUMN of the
//   same field of a table made the same way, in the same file;
// - an index created from the Create Index box (a field chosen, Okay pressed): a heartbeat on
//   the event loop notes the longest time the user-interface thread handled no event, from the
//   box's Okay to the index made and the task ended.
// Summary lines (the goal beside each):
//   field-drop ratio         the drop's processor time (the whole process's) over the sqlite3
//                            program's (median): what the drop costs, which another program's
//                            work on a shared machine does not stretch as it stretches the clock;
//                            each run prints the wall clock's ratio beside it
//   index-create stall ms    the longest stall from the box's Okay to the index's end (worst)
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "StructureBench.h"
#include "app/PageFactories.h"
#include "controls/FooterBarCanvas.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "prefs/Prefsmodule.h"
#include "structure/createindexmodal.h"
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
const int kRuns = bench::setting("QS_BENCH_RUNS", 5);

// The first value `sql` answers on the file, read through a connection of its own.
qint64 answer(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    const qint64 value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : -1;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return value;
}

bool hasColumn(const QString &path, const QByteArray &table, const QByteArray &column)
{
    return answer(path, "SELECT count(*) FROM pragma_table_info('" + table + "') WHERE name = '" + column + "'") > 0;
}

bool hasIndex(const QString &path, const QByteArray &name)
{
    return answer(path, "SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = '" + name + "'") > 0;
}

// Wall clock and processor time of one side of a pair, in milliseconds.
struct Spent {
    double ms = 0;
    double cpuMs = 0;
    double uiCpuMs = 0; // of it, the user-interface thread's (the window's work and this wait's)
};

// The sqlite3 program dropping the column `note` of `table`.
Spent sqlite3DropColumn(const QString &path, const QByteArray &table)
{
    QProcess program;
    const double cpuBefore = bench::childrenCpuMs();
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"),
                  {QStringLiteral("-bail"), path, QString::fromUtf8("ALTER TABLE " + table + " DROP COLUMN note")});
    program.waitForFinished(-1);
    const Spent spent{bench::msSince(clock), bench::childrenCpuMs() - cpuBefore};
    if (program.exitCode() != 0)
        std::printf("sqlite3: %s\n", program.readAllStandardError().constData());
    return spent;
}

// Remove Field pressed on the field `note`, from the event loop as a click is, and the loop
// run until the field is gone and the task has ended.
Spent dropFieldByPress(TABLEBROWSER &window, const QString &path)
{
    listboxcanvasClass &fields = window.Listbox4();
    bool chosen = false;
    for (int64_t row = 0; row < fields.listcount(); ++row)
        if (fields.list(row) == QLatin1String("note")) {
            fields.listindex(row);
            chosen = true;
        }
    if (!chosen)
        std::printf("the field grid shows no field note (%lld rows)\n", (long long)fields.listcount());
    bench::answerOkay();
    const double cpuBefore = bench::ownCpuMs(), uiBefore = bench::threadCpuMs();
    QElapsedTimer clock;
    clock.start();
    bool started = false;
    QTimer::singleShot(0, &window, [&] {
        window.ControlAs<FooterBarCanvas>(QStringLiteral("DeleteFieldButton")).push();
        started = true;
    });
    // Checked every 20 ms: the check's own turns of the event loop are the bench's, not the
    // program's, and a tighter one would add them to the drop's processor time.
    if (!bench::waitUntil([&] { return started && bench::idle(window) && !hasColumn(path, "big", "note"); }, 900000,
                          20))
        std::printf("the drop did not end: %s\n", qPrintable(ScriptedUI::instance().messages.join(u'|')));
    return {bench::msSince(clock), bench::ownCpuMs() - cpuBefore, bench::threadCpuMs() - uiBefore};
}

// The Create Index box opened, the field `score` chosen and Okay pressed; the longest stall from
// that press to the index made and the task ended.
double createIndexStallMs(TABLEBROWSER &window, bench::Heartbeat &heartbeat, const QString &path)
{
    ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
        auto &box = dynamic_cast<createindexmodal &>(*dialog);
        for (int row = 0; row < box.PopupMenu1().ListCount(); ++row)
            if (box.PopupMenu1().List(row) == QLatin1String("score"))
                box.PopupMenu1().setListIndex(row);
        heartbeat.start();
        box.PushButton3().Push();
    });
    bool started = false;
    QTimer::singleShot(0, &window, [&] {
        window.ControlAs<FooterBarCanvas>(QStringLiteral("Canvas251")).push();
        started = true;
    });
    if (!bench::waitUntil([&] { return started && bench::idle(window) && hasIndex(path, "bigscore"); }, 900000))
        std::printf("the index was not made: %s\n", qPrintable(ScriptedUI::instance().messages.join(u'|')));
    (void)bench::waitUntil([] { return false; }, 200);
    return heartbeat.stopMs();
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
    // Each change is committed as it is made, so that the next run's table can be made beside it.
    window->mySuperDb->setAUTOCOMMIT(true);
    bench::Heartbeat heartbeat;
    bench::Samples ratios, stalls;
    for (int run = 0; run < kRuns; ++run) {
        bench::runSql(path, "DROP TABLE IF EXISTS big; DROP TABLE IF EXISTS big_sqlite3;");
        bench::makeBigTable(path, "big_sqlite3", kRows);
        bench::makeBigTable(path, "big", kRows);
        // The tables just made are written out before either drop, so that neither pays for it.
        ::sync();
        window->propagatetablenames();
        bench::chooseTable(*window, QStringLiteral("small"));
        bench::chooseTable(*window, QStringLiteral("big"));
        (void)bench::waitUntil([&] { return window->Listbox4().listcount() == 8; }, 10000);
        ScriptedUI::instance().messages.clear();
        // The pair's order alternates, so that neither drop always finds the file's pages cached.
        Spent sqlite3Drop, drop;
        if (run % 2 == 0)
            sqlite3Drop = sqlite3DropColumn(path, "big_sqlite3");
        drop = dropFieldByPress(*window, path);
        if (run % 2 != 0)
            sqlite3Drop = sqlite3DropColumn(path, "big_sqlite3");
        const double stallMs = createIndexStallMs(*window, heartbeat, path);
        std::printf("run %d: %d rows, 3 indexes: field drop %.0f ms (%.0f ms processor, %.0f of it the window's "
                    "thread), sqlite3 DROP COLUMN %.0f ms (%.0f ms processor): ratio %.2f, processor %.2f; "
                    "index-create stall %.0f ms\n",
                    run + 1, kRows, drop.ms, drop.cpuMs, drop.uiCpuMs, sqlite3Drop.ms, sqlite3Drop.cpuMs,
                    drop.ms / sqlite3Drop.ms, drop.cpuMs / sqlite3Drop.cpuMs, stallMs);
        std::fflush(stdout);
        ratios.add(drop.cpuMs / sqlite3Drop.cpuMs);
        stalls.add(stallMs);
    }
    window->Close();

    bench::Summary summary;
    summary.line("field-drop ratio", ratios, 1.0);
    summary.line("index-create stall ms", stalls, 100, bench::Summary::Judge::Worst);
    return summary.allMet() ? 0 : 1;
}
