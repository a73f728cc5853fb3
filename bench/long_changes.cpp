// Long changes of a large file, as a user sets them off in a shown main window whose Content
// page holds a 1,000,000-row, 8-column table: Set Global Value over all rows, deleting 100,000
// selected rows, duplicating the table with its rows, and File > Encrypt... and Decrypt... last
// (once a key was typed the process keeps every row in memory of its own, which a user who never
// typed one does not meet).
// Each runs a few times; a heartbeat on the event loop notes the longest time the
// user-interface thread handled no event, from the command to the end of its completion, and a
// probe from another thread (ResponseProbe.h) times the window's answers to it meanwhile, as a
// user's clicks wait for them: a stall line takes the longer of the two. Set Global Value,
// Delete and Duplicate are each paired with the same SQL run by the sqlite3 program on a copy
// of the file as it was before the change, the two in turn.
// Summary lines (median and worst; the goal beside each):
//   encrypt stall ms          File > Encrypt... with a key, to its message
//   decrypt stall ms          File > Decrypt..., to its message
//   set-global stall ms       one value into one column over every row, to the grid rewritten
//   set-global-selected stall ms  the same over 100,000 selected rows
//   delete-selected stall ms  100,000 selected rows deleted, to the grid without them
//   duplicate-table stall ms  the table copied with its rows and listed
//   edit stall ms             one cell typed into and Return pressed, to the row written and read back;
//                             on the table above and on one of as many rows whose AFTER UPDATE trigger
//                             stamps a `last_update` column (as every table of the film-rental sample
//                             has), whose edits have the shown rows read again; each written into the
//                             window's recovery record first, as the program keeps one
//   edit manual-commit stall ms  the same edit with AutoCommit off: in the transaction the first opens,
//                             each statement written and synced to the recovery record before it runs
//   set-global ratio          Set Global Value over every row against "UPDATE people SET note = ..."
//   set-global 1m cascade ratio  Set Global Value appending to the text key of every row of a
//                             1,000,000-row parent whose child rows follow it (ON UPDATE CASCADE),
//                             against the same UPDATE in the sqlite3 program with foreign keys on
//   memory set-global peak mb the process's peak while Set Global Value runs over every row
//                             (goal: the resident size with the table shown before it, plus 50)
//   delete-selected ratio     the 100,000 rows deleted against "DELETE ... WHERE rowid IN (...)"
//   duplicate-table ratio     the copy against "CREATE TABLE ...; INSERT INTO ... SELECT * FROM people"
// QS_BENCH_ROWS and QS_BENCH_RUNS shorten a run; QS_BENCH_ENCRYPTION=0 leaves out the encryption.
#include "BenchWindow.h"
#include "BenchSummary.h"
#include "PeopleTable.h"
#include "ResponseProbe.h"
#include "app/PageFactories.h"
#include "mainwindow/TableBrowserMenu.h"
#include "controls/FooterBarCanvas.h"
#include "core/RecoveryRecord.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/memory/SecretMemory.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/RadioButton.h"
#include "platform/text/SqlText.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "prefs/Prefsmodule.h"
#include "support/ProcessMemory.h"
#include "support/ScriptedUI.h"
#include "schema/StructuralTasks.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QLineEdit>

#include <cstdio>

namespace {
const int kRows = bench::setting("QS_BENCH_ROWS", 1000000);
const int kRuns = bench::setting("QS_BENCH_RUNS", 3);
const int kDeleted = std::max(1, kRows / 10);
const bool kEncryption = bench::setting("QS_BENCH_ENCRYPTION", 1) != 0; // 0: the other changes only

// Sets `act` off from the event loop, as a menu command or a click is, and runs the loop until
// `done` holds and a moment after; the longest stall meanwhile, as the heartbeat and as the
// probe saw it, and the time to `done`.
struct Run {
    double heartbeatMs = 0;
    bench::ResponseProbe::Result probe;
    double totalMs = 0;
    double stallMs() const { return std::max(heartbeatMs, probe.longestMs); }
};
Run measure(bench::Heartbeat &heartbeat, bench::ResponseProbe &probe, QObject *context,
            const std::function<void()> &act, const std::function<bool()> &done)
{
    Run run;
    probe.start();
    heartbeat.start();
    QElapsedTimer clock;
    clock.start();
    bool started = false;
    QTimer::singleShot(0, context, [&] {
        act();
        started = true;
    });
    if (!bench::waitUntil([&] { return started && done(); }, 900000))
        std::printf("the change did not end\n");
    run.totalMs = bench::msSince(clock);
    (void)bench::waitUntil([] { return false; }, 200); // what is released after the change shows
    run.heartbeatMs = heartbeat.stopMs();
    run.probe = probe.stop();
    return run;
}

// The sqlite3 program running `sql` on a copy of the file at `path` as it is now; its time in
// milliseconds, the copy made beforehand and not timed.
double sqlite3OnCopyMs(const QString &path, const QString &copy, const QByteArray &sql)
{
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
        std::printf("the file was not copied\n");
    QProcess program;
    program.setStandardOutputFile(QStringLiteral("/dev/null"));
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), copy});
    program.write(sql);
    program.closeWriteChannel();
    program.waitForFinished(-1);
    const double ms = bench::msSince(clock);
    if (program.exitCode() != 0)
        std::printf("sqlite3: %s\n", program.readAllStandardError().constData());
    QFile::remove(copy);
    return ms;
}

// "DELETE FROM people WHERE rowid IN (...)" over the row ids of the grid's first `count` rows.
QByteArray deleteFirstRowsSql(listboxcanvasClass &grid, int64_t count)
{
    QByteArray sql = "DELETE FROM people WHERE rowid IN (";
    for (int64_t r = 0; r < count && r < grid.listcount(); ++r)
        sql += (r ? "," : "") + grid.cell(r, grid.columncount).toLatin1();
    return sql + ");\n";
}

// The same change as Set Global Value over the first `count` rows, as one UPDATE.
QByteArray setFirstRowsSql(listboxcanvasClass &grid, int64_t count, const QString &value)
{
    QByteArray sql = "UPDATE people SET note = " + platform::quoteLiteral(value).toUtf8() + " WHERE rowid IN (";
    for (int64_t r = 0; r < count && r < grid.listcount(); ++r)
        sql += (r ? "," : "") + grid.cell(r, grid.columncount).toLatin1();
    return sql + ");\n";
}

const QByteArray kPeopleColumns =
    "(name TEXT, city TEXT, age INTEGER, height REAL, active BOOLEAN, joined TEXT, note TEXT, score INTEGER)";

bool idle(TABLEBROWSER &window)
{
    return !StructuralTasks::of(window).structuraltaskrunning() && window.runningtasks == 0;
}

// A click on the dialog's button with this text.
void pressButton(QDialog *dialog, const char *text)
{
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        if (button->text().remove(QLatin1Char('&')) == QLatin1String(text))
            QTest::mouseClick(button, Qt::LeftButton);
}

// The key prompt answered with `key` typed into its field.
void answerKey(const QString &key)
{
    ScriptedUI::instance().dialogActions.push_back([key](QDialog *dialog) {
        if (auto *field = dialog->findChild<QLineEdit *>())
            QTest::keyClicks(field, key);
        pressButton(dialog, "OK");
    });
}

// The name sheet of Duplicate answered with `name` and the rows copied too.
void answerDuplicate(const QString &name)
{
    ScriptedUI::instance().dialogActions.push_back([name](QDialog *dialog) {
        auto &sheet = dynamic_cast<platform::Window &>(*dialog);
        sheet.ControlAs<platform::TextField>(QStringLiteral("EditField1")).setText(name);
        sheet.ControlAs<platform::CheckBox>(QStringLiteral("CheckBox1")).setValue(true);
        pressButton(dialog, "OK");
    });
}

// The Set Global Value sheet answered: `value` replaces the text of `column` (or is appended
// to its end) over every row of the last search, or over the selected rows only.
void answerSetGlobalValue(const QString &column, const QString &value, bool allRows, bool appendEnd = false)
{
    ScriptedUI::instance().dialogActions.push_back([column, value, allRows, appendEnd](QDialog *dialog) {
        auto &sheet = dynamic_cast<platform::Window &>(*dialog);
        auto &columns = sheet.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        for (int i = 0; i < columns.ListCount(); ++i)
            if (columns.List(i) == column)
                columns.setListIndex(i);
        sheet.ControlAs<platform::TextArea>(QStringLiteral("EditField1")).setText(value);
        sheet
            .ControlAs<platform::RadioButton>(allRows ? QStringLiteral("RadioButton1") : QStringLiteral("RadioButton2"))
            .setValue(true);
        // Replace, or Append End.
        sheet
            .ControlAs<platform::RadioButton>(appendEnd ? QStringLiteral("RadioButton5")
                                                        : QStringLiteral("RadioButton3"))
            .setValue(true);
        sheet.ControlAs<platform::PushButton>(QStringLiteral("PushButton1")).Push();
    });
}

// The first `count` rows of the grid selected, as a shift-click selects them.
void selectFirstRows(listboxcanvasClass &grid, int64_t count)
{
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows = platform::Array<int64_t>{0};
    for (int64_t r = 0; r < count && r < grid.listcount(); ++r) {
        grid.selected[r] = 1;
        grid.selectedrows.Append(r);
    }
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("people.sqlite"));
    bench::createPeopleTable(path, kRows);
    bench::runSql(path, "CREATE TABLE stamped(id INTEGER PRIMARY KEY, name TEXT, note TEXT, last_update TIMESTAMP);"
                        "INSERT INTO stamped SELECT rowid, name, note, '2006-02-15 04:45:25' FROM people;"
                        "CREATE TRIGGER stamped_au AFTER UPDATE ON stamped BEGIN UPDATE stamped SET last_update = "
                        "strftime('%Y-%m-%d %H:%M:%f', 'now') WHERE id = new.id; END;");
    // A parent whose every row has a child row that follows its key.
    bench::runSql(path, "CREATE TABLE parent(code TEXT PRIMARY KEY, note TEXT);"
                        "INSERT INTO parent SELECT 'p' || rowid, note FROM people;"
                        "CREATE TABLE child(id INTEGER PRIMARY KEY, code TEXT REFERENCES parent(code) "
                        "ON UPDATE CASCADE, amount INTEGER);"
                        "INSERT INTO child SELECT rowid, 'p' || rowid, rowid % 100 FROM people;"
                        "CREATE INDEX child_code ON child(code);");
    // Every edit goes through the recovery record, as in the program.
    RecoveryRecord::setFolder(folder.filePath(QStringLiteral("Recovery")));
    Prefsmodule::loadrecsimmediately = true;
    Prefsmodule::limitqueryresult = false;
    Prefsmodule::dontding = true;
    platform::installUI(std::make_unique<ScriptedUI>());
    installPageFactories();
    ScriptedUI &ui = ScriptedUI::instance();
    TableBrowserMenu::Shared();

    auto window = bench::openWindow(path);
    if (!window) {
        std::printf("the file did not open\n");
        return 1;
    }
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    listboxcanvasClass &grid = window->Contentlistbox();
    chooser.setListIndex(bench::rowOf(chooser, "people"));
    if (!bench::waitUntil([&] { return idle(*window) && grid.listcount() == kRows; }, 900000)) {
        std::printf("the table did not load\n");
        return 1;
    }

    bench::Heartbeat heartbeat;
    bench::ResponseProbe *probeOf = nullptr;
    // A cell of the shown table's middle row typed into (its `note`), then Return: the grid's row
    // commit, to the row written and the grid idle again.
    const auto editMiddleRow = [&](int run) {
        const int64_t editRow = grid.listcount() / 2;
        int64_t noteColumn = 0;
        for (int64_t c = 0; c < grid.columncount; ++c)
            if (grid.heading[c] == QLatin1String("note"))
                noteColumn = c;
        return measure(
            heartbeat, *probeOf, window.get(),
            [&] {
                grid.editrow = editRow;
                grid.setcell(editRow, noteColumn, QStringLiteral("edited %1").arg(run));
                grid.dirtycols.Redim(0);
                grid.dirtycols.Append(noteColumn);
                grid.recordwasedited = true;
                grid.finishpendingedit();
            },
            [&] { return idle(*window) && !grid.recordwasedited; });
    };
    // The probe's paints: a small button of the Content page, so that they add little work.
    bench::ResponseProbe probe(folder.filePath(QStringLiteral("probe.socket")),
                               window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")));
    probeOf = &probe;
    const QString copyPath = folder.filePath(QStringLiteral("copy.sqlite"));
    bench::Samples encrypt, decrypt, setGlobal, setGlobalSelected, deleteSelected, duplicate, edit;
    bench::Samples setGlobalRatio, setSelectedRatio, deleteRatio, duplicateRatio;
    bench::Samples shownMb, setGlobalPeakMb;
    const auto mb = [](int64_t bytes) { return double(bytes) / (1024.0 * 1024.0); };
    // One change's line: its stalls as the heartbeat and the probe saw them, and its time.
    QStringList lines;
    auto note = [&lines](const char *name, const Run &run, bench::Samples &stalls) {
        lines << QStringLiteral("%1 %2 ms (heartbeat %3, probe %4, %5 over 100 ms; total %6 ms)")
                     .arg(QLatin1String(name))
                     .arg(run.stallMs(), 0, 'f', 0)
                     .arg(run.heartbeatMs, 0, 'f', 0)
                     .arg(run.probe.longestMs, 0, 'f', 0)
                     .arg(run.probe.over100)
                     .arg(run.totalMs, 0, 'f', 0);
        stalls.add(run.stallMs());
    };
    for (int run = 0; run < kRuns; ++run) {
        lines.clear();
        const QString value = QStringLiteral("value %1").arg(run);
        const double setSqlMs = sqlite3OnCopyMs(
            path, copyPath, "UPDATE people SET note = " + platform::quoteLiteral(value).toUtf8() + ";\n");
        if (!platform::SecretMemory::Dumpable())
            std::printf("the rows are held in memory of the process's own: not a plain file's path\n");
        shownMb.add(mb(ProcessMemory::residentBytes()));
        ProcessMemory::resetPeak();
        const Run set = measure(
            heartbeat, probe, window.get(),
            [&] {
                answerSetGlobalValue(QStringLiteral("note"), value, true);
                window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")).push();
            },
            [&] { return idle(*window); });
        note("set-global", set, setGlobal);
        setGlobalPeakMb.add(mb(ProcessMemory::peakBytes()));
        std::printf("set-global memory: %.0f MB shown, peak %.0f MB\n", shownMb.values.back(),
                    setGlobalPeakMb.values.back());
        setGlobalRatio.add(set.totalMs / setSqlMs);

        const double setSelectedSqlMs = sqlite3OnCopyMs(path, copyPath, setFirstRowsSql(grid, kDeleted, value));
        selectFirstRows(grid, kDeleted);
        const Run setSelected = measure(
            heartbeat, probe, window.get(),
            [&] {
                answerSetGlobalValue(QStringLiteral("note"), value, false);
                window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")).push();
            },
            [&] { return idle(*window); });
        note("set-global-selected", setSelected, setGlobalSelected);
        setSelectedRatio.add(setSelected.totalMs / setSelectedSqlMs);

        // A cell of a row in the middle typed into, then Return: the grid's row commit.
        note("edit", editMiddleRow(run), edit);

        const int64_t before = grid.listcount();
        const double deleteSqlMs = sqlite3OnCopyMs(path, copyPath, deleteFirstRowsSql(grid, kDeleted));
        selectFirstRows(grid, kDeleted);
        const Run deleted = measure(
            heartbeat, probe, window.get(),
            [&] { window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas5")).push(); },
            [&] { return idle(*window) && grid.listcount() == before - kDeleted; });
        note("delete-selected", deleted, deleteSelected);
        deleteRatio.add(deleted.totalMs / deleteSqlMs);

        const QString copy = QStringLiteral("people_copy_%1").arg(run);
        const double duplicateSqlMs = sqlite3OnCopyMs(path, copyPath,
                                                      "CREATE TABLE " + copy.toUtf8() + kPeopleColumns +
                                                          ";\nINSERT INTO " + copy.toUtf8() +
                                                          " SELECT * FROM people;\n");
        answerDuplicate(copy);
        window->ListBox3().setListIndex(-1);
        for (int row = 0; row < window->ListBox3().ListCount(); ++row)
            if (window->ListBox3().Cell(row, 1) == QLatin1String("people"))
                window->ListBox3().setListIndex(row);
        const Run duplicated = measure(
            heartbeat, probe, window.get(),
            [&] { window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas171")).push(); },
            [&] { return idle(*window); });
        note("duplicate-table", duplicated, duplicate);
        duplicateRatio.add(duplicated.totalMs / duplicateSqlMs);
        window->mySuperDb->SQLExecute(QStringLiteral("DROP TABLE ") + copy);
        // The table list was made anew: the next run starts from the table chosen again.
        chooser.setListIndex(bench::rowOf(chooser, "people"));
        if (!bench::waitUntil([&] { return idle(*window) && grid.listcount() == before - kDeleted; }, 900000)) {
            std::printf("the table did not load again\n");
            return 1;
        }
        std::printf("run %d: stalls: %s; sqlite3: set-global %.0f ms, set-global-selected %.0f ms, delete-selected "
                    "%.0f ms, duplicate-table "
                    "%.0f ms\n",
                    run + 1, qPrintable(lines.join(QStringLiteral(", "))), setSqlMs, setSelectedSqlMs, deleteSqlMs,
                    duplicateSqlMs);
        std::fflush(stdout);
    }
    // The same edit on the table whose trigger stamps every edited row.
    chooser.setListIndex(bench::rowOf(chooser, "stamped"));
    if (!bench::waitUntil([&] { return idle(*window) && grid.listcount() == kRows; }, 900000)) {
        std::printf("the stamped table did not load\n");
        return 1;
    }
    for (int run = 0; run < kRuns; ++run) {
        lines.clear();
        note("edit (stamped)", editMiddleRow(run), edit);
        std::printf("run %d: stalls: %s\n", run + 1, qPrintable(lines.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }
    // The same edits with AutoCommit off, all in the one transaction the first opens.
    bench::Samples manualEdit;
    window->mySuperDb->setAUTOCOMMIT(false);
    for (int run = 0; run < kRuns; ++run) {
        lines.clear();
        note("edit (manual commit)", editMiddleRow(kRuns + run), manualEdit);
        std::printf("run %d: stalls: %s\n", run + 1, qPrintable(lines.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }
    window->mySuperDb->commit();
    window->mySuperDb->setAUTOCOMMIT(true);
    // Set Global Value over the parent's keys, every child row following its parent.
    bench::Samples cascadeRatio;
    chooser.setListIndex(bench::rowOf(chooser, "parent"));
    if (!bench::waitUntil([&] { return idle(*window) && grid.listcount() == kRows; }, 900000)) {
        std::printf("the parent table did not load\n");
        return 1;
    }
    for (int run = 0; run < kRuns; ++run) {
        const QString suffix = QStringLiteral("c%1").arg(run);
        const double cascadeSqlMs =
            sqlite3OnCopyMs(path, copyPath,
                            "PRAGMA foreign_keys = ON;\nUPDATE parent SET code = coalesce(code,'') || ' ' || " +
                                platform::quoteLiteral(suffix).toUtf8() + ";\n");
        const Run cascaded = measure(
            heartbeat, probe, window.get(),
            [&] {
                answerSetGlobalValue(QStringLiteral("code"), suffix, true, true);
                window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas9")).push();
            },
            [&] { return idle(*window); });
        cascadeRatio.add(cascaded.totalMs / cascadeSqlMs);
        std::printf("run %d: set-global 1m cascade %.0f ms, sqlite3 %.0f ms\n", run + 1, cascaded.totalMs,
                    cascadeSqlMs);
        std::fflush(stdout);
    }
    // Encrypt and Decrypt last: once a key was typed the process keeps every row in memory of its
    // own, so the changes above are measured on the path of a user who never typed one.
    for (int run = 0; run < kRuns && kEncryption; ++run) {
        lines.clear();
        ui.messages.clear();
        // A page size SQLCipher 3 cannot keep is named first: the question is answered OK.
        ui.answers.push_back(platform::MsgBoxAnswer::Ok);
        answerKey(QStringLiteral("bench key"));
        const Run encrypted = measure(
            heartbeat, probe, window.get(), [&] { window->HandleMenuItem(QStringLiteral("FileEncrypt")); },
            [&] {
                return !ui.messages.isEmpty() && !ui.messages.last().endsWith(QLatin1String("anyway?")) &&
                       idle(*window);
            });
        ui.answers.clear();
        if (ui.messages.value(ui.messages.size() - 1) != QLatin1String("Database successfully encrypted."))
            std::printf("encrypt: %s\n", qPrintable(ui.messages.join(QLatin1Char('|'))));
        note("encrypt", encrypted, encrypt);
        ui.messages.clear();
        const Run decrypted = measure(
            heartbeat, probe, window.get(), [&] { window->HandleMenuItem(QStringLiteral("FileDecrypt")); },
            [&] { return !ui.messages.isEmpty() && idle(*window); });
        if (ui.messages.value(0) != QLatin1String("Database successfully decrypted."))
            std::printf("decrypt: %s\n", qPrintable(ui.messages.join(QLatin1Char('|'))));
        note("decrypt", decrypted, decrypt);
        std::printf("run %d: stalls: %s\n", run + 1, qPrintable(lines.join(QStringLiteral(", "))));
        std::fflush(stdout);
    }
    window->Close();

    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    if (kEncryption) {
        summary.line("encrypt stall ms", encrypt, 100, Judge::Worst);
        summary.line("decrypt stall ms", decrypt, 100, Judge::Worst);
    }
    summary.line("set-global stall ms", setGlobal, 100, Judge::Worst);
    summary.line("set-global-selected stall ms", setGlobalSelected, 100, Judge::Worst);
    summary.line("delete-selected stall ms", deleteSelected, 100, Judge::Worst);
    summary.line("duplicate-table stall ms", duplicate, 100, Judge::Worst);
    summary.line("edit stall ms", edit, 100, Judge::Worst);
    summary.line("edit manual-commit stall ms", manualEdit, 100, Judge::Worst);
    summary.line("set-global ratio", setGlobalRatio, 1.5);
    summary.line("memory set-global peak mb", setGlobalPeakMb, shownMb.median() + 50, Judge::Worst);
    summary.line("set-global-selected ratio", setSelectedRatio, 1.0);
    summary.line("set-global 1m cascade ratio", cascadeRatio, 1.5);
    summary.line("delete-selected ratio", deleteRatio, 1.5);
    summary.line("duplicate-table ratio", duplicateRatio, 1.5);
    return summary.allMet() ? 0 : 1;
}
