// CSV import and export of a 1,000,000-row, 8-column table, each against the sqlite3 program
// in the same run: the import through the import wizard (Map All, Import) against the
// program's ".import" of the same file into the same empty table; the table export as CSV
// through the progress sheet's writer against "sqlite3 -csv" writing the same rows to a file.
// Each pair runs in turn, at least five pairs; the ratios are the medians of the pairs'
// ratios. A probe timer on the user-interface thread records the longest time it went
// without processing events during the program's runs (the stall; the longest of all runs).
//
// The wizard is also opened on a 5 MB data file of one line (1,000,000 fields, no line end),
// with the same probe, until it lists the line's fields.
//
// The real-shaped 1,000,000-row table of the big-tables bench is exported as a user exports it,
// in a shown main window: File > Export > Table Contents > Comma delimited..., the table chosen,
// the file named in the program's own save dialog (as the dialog proposes it, beside the
// database), the options confirmed, timed from that confirmation to the report of the records
// written; against
// "sqlite3 -csv" writing the same rows to a file. And the whole file is dumped through File >
// Dump Database to sql file... to its report, against "sqlite3 FILE .dump" into a file.
//
// Summary lines: "import ratio", "export ratio", "export ratio real", "dump ratio",
// "import stall ms", "export stall ms", "import first-line stall ms".
#include "app/MainWindowImportTarget.h"
#include "app/PageFactories.h"
#include "core/ImportExportModule.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApproval.h"
#include "importexport/ImportExportSheet.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/system/FolderItem.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/QtUI.h"
#include "platform/system/Timer.h"
#include "platform/ui/UI.h"
#include "support/ScriptedUI.h"

#include "BenchSummary.h"
#include "BenchWindow.h"
#include "RealTable.h"
#include "importexport/SinglePopupModal.h"
#include "importexport/queryexport.h"
#include "mainwindow/TableBrowserMenu.h"
#include "platform/ui/PopupMenu.h"

#include <sqlite3.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// QS_BENCH_ROWS and QS_BENCH_PAIRS make a shorter run for trying things out.
const int kRows = qEnvironmentVariableIsSet("QS_BENCH_ROWS") ? qEnvironmentVariableIntValue("QS_BENCH_ROWS") : 1000000;
const int kPairs = qEnvironmentVariableIsSet("QS_BENCH_PAIRS") ? qEnvironmentVariableIntValue("QS_BENCH_PAIRS") : 5;
const char *const kSchema = "CREATE TABLE people(name TEXT, city TEXT, age INTEGER, height REAL, active BOOLEAN, "
                            "joined TEXT, note TEXT, score INTEGER);";

void execute(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

int64_t rowCount(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM people", -1, &count, nullptr);
    const int64_t rows = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int64(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return rows;
}

// Eight columns of mixed kinds, as a real table has them; no names line.
void writeCsv(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray chunk;
    for (int i = 0; i < kRows; ++i) {
        chunk += "Person " + QByteArray::number(i) + ",City " + QByteArray::number(i % 97) + ',' +
                 QByteArray::number(i % 90) + ',' + QByteArray::number(150 + (i % 50) / 2.0) + ',' +
                 QByteArray::number(i % 2) + ",2020-01-" + QByteArray::number(10 + i % 18) + ",\"note, " +
                 QByteArray::number(i) + "\"," + QByteArray::number(int64_t(i) * 7) + '\n';
        if (chunk.size() > (1 << 20)) {
            file.write(chunk);
            chunk.clear();
        }
    }
    file.write(chunk);
}

double timeProgram(const QStringList &arguments, const QString &outputFile = QString())
{
    QProcess program;
    if (!outputFile.isEmpty())
        program.setStandardOutputFile(outputFile);
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral("sqlite3"), arguments);
    program.waitForFinished(-1);
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs `work` with a probe timer on the user-interface thread; returns its time in ms and
// raises `stall` to the longest gap between two probes (printing where in the run it was).
double timeWithProbe(const char *name, const std::function<void()> &work, double &stall)
{
    QElapsedTimer clock, sinceProbe;
    QTimer probe;
    probe.setInterval(1);
    double longest = 0, longestAt = 0;
    auto sample = [&] {
        const double gap = double(sinceProbe.nsecsElapsed()) / 1e6;
        if (gap > longest) {
            longest = gap;
            longestAt = double(clock.nsecsElapsed()) / 1e6 - gap;
        }
        sinceProbe.restart();
    };
    QObject::connect(&probe, &QTimer::timeout, sample);
    clock.start();
    sinceProbe.start();
    probe.start();
    work();
    sample();
    probe.stop();
    const double total = double(clock.nsecsElapsed()) / 1e6;
    std::printf("  %s: longest gap %.0f ms, from %.0f ms of %.0f ms\n", name, longest, longestAt, total);
    stall = std::max(stall, longest);
    return total;
}

struct Window {
    explicit Window(const QString &path)
    {
        browser.Timer1().setMode(platform::Timer::ModeOff);
        browser.Open();
        browser.myrealdb = std::make_shared<SQLiteDatabaseClass>();
        browser.myrealdb->DatabaseFile = path;
        browser.myrealdb->Connect();
        browser.mySuperDb->setAUTOCOMMIT(true);
    }
    ~Window() { browser.myrealdb->Close(); }
    TABLEBROWSER browser;
};

// Runs the event loop until `done` holds (checked every 5 ms).
void runEventsUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    check.start(5);
    loop.exec();
}

double programImport(const QString &database, const QString &csv, double &stall)
{
    Window window(database);
    ImportWizard &wizard = ImportWizard::Shared();
    // Opening the wizard on the file counts towards the stall, not towards the import's time.
    // A large file is read through for its encoding off the user-interface thread: Import is
    // pressed once that is done.
    timeWithProbe(
        "open",
        [&] {
            wizard.openFor(MainWindowImportTarget::of(window.browser), QStringLiteral("people"), csv);
            runEventsUntil([&] { return wizard.PushButton1().Enabled(); });
        },
        stall);
    wizard.PushButton6().Push(); // Map All
    QElapsedTimer pressed;
    ScriptedUI::instance().dialogActions.push_back([&pressed](QDialog *dialog) {
        std::printf("  import: the question is answered %.0f ms after the press\n",
                    double(pressed.nsecsElapsed()) / 1e6);
        if (auto *approval = qobject_cast<GeneralApproval *>(dialog))
            approval->PushButton1().Push();
    });
    return timeWithProbe(
        "import",
        [&] {
            pressed.start();
            wizard.PushButton1().Push();
        },
        stall);
}

// The stall while the wizard opens on a file of one line of 1,000,000 fields and lists them.
double firstLineStall(const QString &database, const QString &wide)
{
    Window window(database);
    ImportWizard &wizard = ImportWizard::Shared();
    double stall = 0;
    timeWithProbe(
        "first line",
        [&] {
            wizard.openFor(MainWindowImportTarget::of(window.browser), QStringLiteral("people"), wide);
            runEventsUntil([&] { return wizard.ListBox1().Cell(0, 0) == QStringLiteral("f0"); });
        },
        stall);
    wizard.Close();
    return stall;
}

void writeWideLine(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    QByteArray line;
    for (int i = 0; i < 1000000; ++i)
        line += (i == 0 ? "f" : ",f") + QByteArray::number(i % 1000);
    file.write(line);
}

double programExport(const QString &database, const QString &target, double &stall)
{
    Window window(database);
    Module1::pwindow = &window.browser;
    ImportExportModule::currentexport.reset();
    ImportExportSheet sheet;
    sheet.Timer1().setMode(platform::Timer::ModeOff);
    sheet.Show();
    auto file = std::make_shared<platform::FolderItem>(target);
    return timeWithProbe(
        "export", [&] { sheet.exporttable(file, QStringLiteral("people"), QStringLiteral("csv")); }, stall);
}

// The scripted service, noting when the report of a run is shown: the user's wait ends there
// (the sheet closes a moment after). With `realSaveDialog`, the save dialog is the program's
// own, answered as the user answers it: the name typed into it and Return pressed.
struct ReportClock : ScriptedUI {
    QElapsedTimer clock;
    double reportedAt = -1;
    bool realSaveDialog = false;
    void MsgBox(const QString &text) override
    {
        if (reportedAt < 0)
            reportedAt = double(clock.nsecsElapsed()) / 1e6;
        ScriptedUI::MsgBox(text);
    }
    QString GetSaveFile(QWidget *parent, const QString &title, const QString &suggested,
                        const QStringList &filters) override
    {
        if (!realSaveDialog || saveFiles.empty())
            return ScriptedUI::GetSaveFile(parent, title, suggested, filters);
        const QString typed = saveFiles.front();
        saveFiles.pop_front();
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            auto *name = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
            if (!name)
                return;
            answer.stop();
            name->setText(typed);
            QMetaObject::invokeMethod(dialog, "accept"); // as Return in the name field does
        });
        answer.start();
        return platform::QtUI().GetSaveFile(parent, title, suggested, filters);
    }
};

ReportClock &reportClock() { return static_cast<ReportClock &>(ScriptedUI::instance()); }

// Runs the menu item `item` of `window` with the clock started; the time to the first report,
// which must start with `expected`.
double toReport(TABLEBROWSER &window, const char *item, const QString &expected)
{
    ReportClock &ui = reportClock();
    ui.messages.clear();
    ui.reportedAt = -1;
    ui.clock.start();
    window.HandleMenuItem(QString::fromLatin1(item));
    (void)bench::waitUntil([&] { return !ui.messages.isEmpty(); }, 900000);
    if (ui.messages.isEmpty() || !ui.messages.first().startsWith(expected))
        std::printf("%s: %s\n", item, qPrintable(ui.messages.join(QLatin1Char('|'))));
    return ui.reportedAt;
}

// File > Export > Table Contents > Comma delimited... of "readings" into `target`, named in the
// program's own save dialog. The user's wait begins as the options are confirmed.
double menuExport(TABLEBROWSER &window, const QString &target)
{
    ReportClock &ui = reportClock();
    ui.realSaveDialog = true;
    // The dialog would ask first whether to replace the file of the pair before.
    QFile::remove(target);
    ui.dialogActions.push_back([](QDialog *dialog) {
        auto &chooser = dynamic_cast<SinglePopupModal &>(*dialog);
        chooser.PopupMenu1().setListIndex(bench::rowOf(chooser.PopupMenu1(), "readings"));
        chooser.PushButton1().Push();
    });
    ui.saveFiles.push_back(target);
    ui.dialogActions.push_back([](QDialog *dialog) {
        reportClock().clock.start();
        dynamic_cast<queryexport &>(*dialog).PushButton3().Push();
    });
    ui.dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
    const double ms = toReport(window, "TableCSV", QStringLiteral("%1 records were written").arg(kRows));
    ui.realSaveDialog = false;
    return ms;
}

// File > Dump Database to sql file... into `target`.
double menuDump(TABLEBROWSER &window, const QString &target)
{
    ScriptedUI &ui = ScriptedUI::instance();
    ui.saveFiles.push_back(target);
    ui.dialogActions.push_back([](QDialog *) {}); // the progress sheet, left to run
    return toReport(window, "FileDumpDatabaseassqlfile", QStringLiteral("Done."));
}

// The real-shaped table's export and the whole file's dump, each pair beside the sqlite3
// program's run of the same work.
void realShapedLines(const QString &folder, bench::Summary &summary)
{
    const QString database = folder + QStringLiteral("/real.sqlite");
    bench::createRealTable(database, kRows);
    std::unique_ptr<TABLEBROWSER> window = bench::openWindow(database);
    if (!window) {
        std::printf("the real-shaped file did not open\n");
        return;
    }
    const QString sqliteOut = folder + QStringLiteral("/sqlite3.out");
    const QString ownOut = folder + QStringLiteral("/own.out");
    const QStringList quiet{QStringLiteral("-batch"), QStringLiteral("-init"), QStringLiteral("/dev/null")};
    bench::Samples exportRatios, dumpRatios;
    for (int pair = 0; pair < kPairs; ++pair) {
        const double sqliteCsv = timeProgram(
            quiet + QStringList{QStringLiteral("-csv"), database, QStringLiteral("SELECT * FROM readings")}, sqliteOut);
        const double ownCsv = menuExport(*window, folder + QStringLiteral("/readings.csv"));
        const double sqliteDump = timeProgram(quiet + QStringList{database, QStringLiteral(".dump")}, sqliteOut);
        const double ownDump = menuDump(*window, ownOut);
        std::printf("real pair %d: export %.0f ms (sqlite3 -csv %.0f ms), dump %.0f ms (sqlite3 .dump %.0f ms)\n",
                    pair + 1, ownCsv, sqliteCsv, ownDump, sqliteDump);
        std::fflush(stdout);
        exportRatios.add(ownCsv / sqliteCsv);
        dumpRatios.add(ownDump / sqliteDump);
    }
    window->Close();
    summary.line("export ratio real", exportRatios, 1.0);
    summary.line("dump ratio", dumpRatios, 1.2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installUI(std::make_unique<ReportClock>());
    installPageFactories();
    TableBrowserMenu::Shared();
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("people.csv"));
    writeCsv(csv);
    const QString wide = folder.filePath(QStringLiteral("wide.csv"));
    writeWideLine(wide);
    bench::Samples importRatios, exportRatios, importStalls, exportStalls, firstLineStalls;
    for (int pair = 0; pair < kPairs; ++pair) {
        const QString reference = folder.filePath(QStringLiteral("reference%1.sqlite").arg(pair));
        const QString own = folder.filePath(QStringLiteral("own%1.sqlite").arg(pair));
        execute(reference, kSchema);
        execute(own, kSchema);
        const double sqliteImport =
            timeProgram({QStringLiteral("-batch"), QStringLiteral("-init"), QStringLiteral("/dev/null"), reference,
                         QStringLiteral(".mode csv"), QStringLiteral(".import ") + csv + QStringLiteral(" people")});
        double importStall = 0, exportStall = 0;
        firstLineStalls.add(firstLineStall(own, wide));
        const double ownImport = programImport(own, csv, importStall);
        if (rowCount(own) != kRows || rowCount(reference) != kRows)
            std::printf("import: the tables hold %lld and %lld rows, not %d\n", (long long)rowCount(own),
                        (long long)rowCount(reference), kRows);
        const QString sqliteCsv = folder.filePath(QStringLiteral("sqlite3.csv"));
        const QString ownCsv = folder.filePath(QStringLiteral("own.csv"));
        const double sqliteExport =
            timeProgram({QStringLiteral("-batch"), QStringLiteral("-init"), QStringLiteral("/dev/null"),
                         QStringLiteral("-csv"), reference, QStringLiteral("SELECT * FROM people")},
                        sqliteCsv);
        const double ownExport = programExport(own, ownCsv, exportStall);
        std::printf("pair %d: import %.0f ms (sqlite3 %.0f ms), export %.0f ms (sqlite3 %.0f ms)\n", pair + 1,
                    ownImport, sqliteImport, ownExport, sqliteExport);
        std::fflush(stdout);
        importRatios.add(ownImport / sqliteImport);
        exportRatios.add(ownExport / sqliteExport);
        importStalls.add(importStall);
        exportStalls.add(exportStall);
        QFile::remove(reference);
        QFile::remove(own);
    }
    using Judge = bench::Summary::Judge;
    bench::Summary summary;
    summary.line("import ratio", importRatios, 1.3);
    summary.line("export ratio", exportRatios, 1.3);
    realShapedLines(folder.path(), summary);
    summary.line("import stall ms", importStalls, 100, Judge::Worst);
    summary.line("export stall ms", exportStalls, 100, Judge::Worst);
    summary.line("import first-line stall ms", firstLineStalls, 100, Judge::Worst);
    return summary.allMet() ? 0 : 1;
}
