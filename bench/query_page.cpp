// A large result on the SQL Query page, as a user meets it: "SELECT * FROM people" on a
// 1,000,000-row, 8-column table, run with the Run Query button of a shown main window until its
// last row is in the result list. Measured in one run, beside the sqlite3 program printing the
// same rows as CSV to /dev/null:
//   query ratio            the run's time over sqlite3's (fastest of each)
//   query first-rows ms    the button to the first rows in the list
//   query stall ms         the longest time the user-interface thread handled no event meanwhile
// Prints those lines; the program fails when a line misses its goal (kGoals).
#include "app/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Clock.h"
#include "platform/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "support/EventLoopGaps.h"
#include "support/ScriptedUI.h"

#include <sqlite3.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kRows = 1000000;
constexpr int kRuns = 3;
const char *const kSelect = "SELECT * FROM people";

void createTable(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE people(name TEXT, city TEXT, age INTEGER, height REAL, active BOOLEAN, "
        "joined TEXT, note TEXT, score INTEGER);"
        "BEGIN;"
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000) "
        "INSERT INTO people SELECT 'Person ' || i, 'City ' || (i % 97), i % 90, 150 + (i % 50) / 2.0, "
        "i % 2, '2020-01-' || (10 + i % 18), CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || i END, i * 7 FROM n;"
        "COMMIT;",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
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

struct QueryRun {
    double totalMs = 0;
    double firstRowsMs = 0;
    double stallMs = 0;
};

QueryRun runQuery(TABLEBROWSER &window, EventLoopGaps &probe)
{
    ViewEditorListbox &list = window.ListBox2();
    FooterBarCanvas &button = window.runquerybutton();
    double firstRows = 0;
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (firstRows == 0 && list.ListCount() > 0)
            firstRows = platform::Microseconds();
    });
    probe.start();
    watch.start();
    const double start = platform::Microseconds();
    window.runquerybutton_Action(button);
    (void)QTest::qWaitFor([&] { return button.isEnabled() && window.runningtasks == 0; }, 600000);
    const double end = platform::Microseconds();
    watch.stop();
    QueryRun run;
    run.stallMs = probe.stopMs();
    run.totalMs = (end - start) / 1000.0;
    run.firstRowsMs = firstRows > 0 ? (firstRows - start) / 1000.0 : run.totalMs;
    return run;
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
    QTemporaryDir folder;
    // The query history is saved with the preferences: into this run's own folder.
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.path().toUtf8());
    QApplication app(argc, argv);
    const QString path = folder.filePath(QStringLiteral("people.sqlite"));
    createTable(path);
    double programMs = 1e12;
    for (int i = 0; i < kRuns; ++i)
        programMs = std::min(programMs, sqlite3CsvMs(path));

    platform::installUI(std::make_unique<ScriptedUI>());
    Prefsmodule::numberofqueriestostore = 0; // the history is not what is measured
    TableBrowserMenu::Shared();
    EventLoopGaps probe;
    auto window = std::make_unique<TABLEBROWSER>();
    window->Show();
    if (!window->openthedatabasefile(path, QString())) {
        std::printf("the file did not open\n");
        return 1;
    }
    window->opentheconnection();
    window->EditField2().setText(QString::fromLatin1(kSelect));
    QueryRun best{1e12, 1e12, 0};
    double worstStall = 0;
    for (int i = 0; i < kRuns; ++i) {
        const QueryRun run = runQuery(*window, probe);
        std::printf("query %d: %.0f ms, first rows %.0f ms, longest stall %.0f ms, %d rows\n", i + 1, run.totalMs,
                    run.firstRowsMs, run.stallMs, window->ListBox2().ListCount());
        best.totalMs = std::min(best.totalMs, run.totalMs);
        best.firstRowsMs = std::min(best.firstRowsMs, run.firstRowsMs);
        worstStall = std::max(worstStall, run.stallMs);
    }
    if (window->ListBox2().ListCount() != kRows) {
        std::printf("the result list did not receive every row\n");
        return 1;
    }
    window->Close();
    std::printf("Query of %d rows: %.0f ms, sqlite3 -csv: %.0f ms\n", kRows, best.totalMs, programMs);
    const Goal goals[] = {
        {"query ratio", best.totalMs / programMs, 1.5},
        {"query first-rows ms", best.firstRowsMs, 300},
        {"query stall ms", worstStall, 100},
    };
    bool ok = true;
    for (const Goal &goal : goals) {
        std::printf("%s %.2f\n", goal.line, goal.value);
        ok = ok && goal.value <= goal.limit;
    }
    return ok ? 0 : 1;
}
