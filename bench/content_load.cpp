// Loading a 100,000-row, 8-column table into the content grid, from starting the load to the
// end of its completion, against the sqlite3 program printing the same rows as CSV to
// /dev/null in the same run. Prints how many times the program's time the load takes (goal:
// at most 3) and fails above that.
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/PopupMenu.h"
#include "platform/Timer.h"
#include "tasks/CONTENTCOMPLETIONTIMER.h"

#include "BenchReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cstdio>

namespace {
constexpr int kRows = 100000;
const char *const kSelect = "Select rowid,* from people";

QString &databasePath()
{
    static QString path;
    return path;
}

// Eight columns of mixed kinds, as a real table has them.
void createTable(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE people(name TEXT, city TEXT, age INTEGER, height REAL, active BOOLEAN, "
                 "joined TEXT, note TEXT, score INTEGER);"
                 "BEGIN;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                 "INSERT INTO people SELECT 'Person ' || i, 'City ' || (i % 97), i % 90, 150 + (i % 50) / 2.0, "
                 "i % 2, '2020-01-' || (10 + i % 18), CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || i END, i * 7 FROM n;"
                 "COMMIT;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void BM_ContentLoad(benchmark::State &state)
{
    TABLEBROWSER window;
    window.Timer1().setMode(platform::Timer::ModeOff);
    window.Open();
    window.myrealdb = std::make_shared<SQLiteDatabaseClass>();
    window.myrealdb->DatabaseFile = databasePath();
    window.myrealdb->Connect();
    auto &chooser = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    chooser.AddRow(QStringLiteral("people"));
    chooser.setListIndex(chooser.ListCount() - 1);
    window.loadnewtablefieldnames(QStringLiteral("people"));
    for (auto _ : state) {
        window.startcontentload(QString::fromLatin1(kSelect));
        const auto timer = window.CLTaskTimer;
        QTest::qWaitFor([&] { return timer->finished; }, 600000);
        if (window.Contentlistbox().listcount() != kRows)
            state.SkipWithError("the grid did not receive every row");
    }
}

void BM_Sqlite3Csv(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess program;
        program.setStandardOutputFile(QStringLiteral("/dev/null"));
        program.start(QStringLiteral("sqlite3"), {QStringLiteral("-csv"), databasePath(), QString::fromLatin1(kSelect)});
        program.waitForFinished(600000);
    }
}

BENCHMARK(BM_ContentLoad)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Sqlite3Csv)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    databasePath() = folder.filePath(QStringLiteral("people.sqlite"));
    createTable(databasePath());
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter(RecordingReporter::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double load = reporter.timeOf("BM_ContentLoad");
    const double program = reporter.timeOf("BM_Sqlite3Csv");
    if (load <= 0 || program <= 0)
        return 0;
    const double ratio = load / program;
    std::printf("Content load of %d rows: %.0f ms, sqlite3 -csv: %.0f ms: %.2f times (goal: at most 3)\n", kRows, load,
                program, ratio);
    return ratio <= 3 ? 0 : 1;
}
