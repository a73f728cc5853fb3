// Import and export journeys: a delimited file imported through the wizard with a map the
// user rearranges with the mouse, table exports compared byte for byte, the code export run
// into a new file by the sqlite3 program, and a main window closed while its import runs.
#include "journeys/ExportMenus.h"
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"
#include "support/ControlContents.h"
#include "support/ExportReadBack.h"
#include "support/ListGestures.h"

#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/DatabaseConversion.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"
#include "support/FullDisk.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtWidgets/QGroupBox>

#include <sqlite3.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The statements a code export file carries, decoded from its REALbasic string literals.
QString exportedScript(const QString &path)
{
    const QString prefix = QStringLiteral("myrealdb.SQLExecute(\"");
    QString script;
    for (const QString &line :
         QString::fromUtf8(fileBytes(path)).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (!line.startsWith(prefix) || !line.endsWith(QStringLiteral("\")")))
            continue;
        QString text = line.mid(prefix.size(), line.size() - prefix.size() - 2);
        text.replace(QStringLiteral("\" + EndOfLine + \""), QStringLiteral("\n"));
        script += text.replace(QStringLiteral("\"\""), QStringLiteral("\"")) + QStringLiteral(";\n");
    }
    return script;
}

// Runs `script` in the sqlite3 program on `database`; its error output, empty when none.
QString runInSqlite3(const QString &database, const QString &script)
{
    return runSqlite3({QStringLiteral("-bail"), database}, script.toUtf8()).problems();
}

class ImportExportJourney : public Journey {
protected:
    TABLEBROWSER &openOn(const QString &script, const QString &table, const QString &at = QString())
    {
        file = at.isEmpty() ? path(QStringLiteral("shop.sqlite")) : at;
        SqlFixture::run(file, script);
        launch({file});
        TABLEBROWSER &window = front();
        // The choosers of the import and export commands start on the content page's table.
        EXPECT_TRUE(chooseTable(window, table));
        return window;
    }

    // File > Import > CSV / TAB...: the table confirmed in the chooser, `csv` picked in the
    // open dialog; the wizard that opens.
    ImportWizard *openImportWizard(TABLEBROWSER &window, const QString &csv)
    {
        answerNextDialog(QString(), QStringLiteral("OK"));
        ui().openFiles.push_back(csv);
        menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
        waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000);
        settle(200);
        return shownWindow<ImportWizard>();
    }

    // Import pressed, the field count confirmed; returns once the wizard has reported.
    void startImport(ImportWizard &wizard)
    {
        answerNextDialog(QString(), QStringLiteral("IMPORT"));
        clickControl(wizard, importButton());
    }

    // Without autocommit the import's rows wait in the window's transaction until committed.
    static void commitWhenOpen(TABLEBROWSER &window)
    {
        const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
        if (menuEnabled(window, commit))
            menu(window, commit);
        settle(200);
    }

    bool reported(const QString &message) { return ui().messages.contains(message); }

    // `bytes` imported into `table` through the wizard with the escape popup's item `escape`,
    // every field mapped, the first line taken as a record unless `namesLine`; returns once the
    // wizard has reported (its error list, when it offers one, left unviewed).
    void importThroughWizard(TABLEBROWSER &window, const QByteArray &bytes, const QString &escape, bool namesLine)
    {
        const QString csv = path(QStringLiteral("data%1.csv").arg(++imports));
        writeBytes(csv, bytes);
        ImportWizard *wizard = openImportWizard(window, csv);
        ASSERT_TRUE(wizard);
        auto &popup = wizard->ControlAs<platform::PopupMenu>(importEscapePopup());
        ASSERT_TRUE(choosePopupRow(popup, escape));
        clickControl(*wizard, mapAllButton());
        if (namesLine)
            clickControl(*wizard, importFirstLineBox());
        settle();
        const qsizetype before = ui().messages.size();
        startImport(*wizard);
        ASSERT_TRUE(waitFor([&] { return ui().messages.size() > before || !shownWindow<ImportWizard>(); }, 20000));
        settle(200);
        commitWhenOpen(window);
    }

    int imports = 0;

    void closeDuringImport(const QString &command);

    QString file;
};

// The target list rearranged by dragging two of its rows, three of four fields mapped by
// clicks on the map column (the second one left out), the names line left out: each value
// lands in the column of its own row with the column's type, and the column no field was
// mapped to stays NULL.
TEST_F(ImportExportJourney, WizardImportsReorderedAndSkippedFieldsValueByValue)
{
    TABLEBROWSER &window =
        openOn(QStringLiteral("CREATE TABLE t(label TEXT, note TEXT, ratio REAL, num INTEGER);"), QStringLiteral("t"));
    const QString csv = path(QStringLiteral("items.csv"));
    writeBytes(csv,
               "number,label,ratio,remark\r\n1,alpha,2.5,left out\r\n5,\"b,c\",7,\"also, left\"\r\n-3,,0.125,x\r\n");
    ImportWizard *wizard = openImportWizard(window, csv);
    ASSERT_TRUE(wizard);
    auto &source = wizard->ControlAs<platform::Listbox>(importSourceList());
    auto &target = wizard->ControlAs<platform::Listbox>(importTargetList());
    auto &map = wizard->ControlAs<platform::Listbox>(importMapList());
    EXPECT_EQ(listColumn(source, 0), (QStringList{"number", "label", "ratio", "remark"}));
    ASSERT_EQ(listColumn(target, 0), (QStringList{"label", "note", "ratio", "num"}));

    dragListRow(target, 3, 0); // num to the top
    dragListRow(target, 3, 2); // ratio above note
    settle();
    ASSERT_EQ(listColumn(target, 0), (QStringList{"num", "label", "ratio", "note"}));
    for (int row : {0, 2, 3})
        clickListRow(map, row);
    settle();
    EXPECT_EQ(listColumn(map, 0), (QStringList{"->", "*", "->", "->"}));
    clickControl(*wizard, importFirstLineBox()); // the names line is not a record
    startImport(*wizard);
    ASSERT_TRUE(waitFor([&] { return reported(QStringLiteral("Successfully added 3 records.")); }, 10000))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    commitWhenOpen(window);

    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("t")),
              (QStringList{QStringLiteral("<null>:null|left out:text|2.5:real|1:integer"),
                           QStringLiteral("<null>:null|also, left:text|7.0:real|5:integer"),
                           QStringLiteral("<null>:null|x:text|0.125:real|-3:integer")}));
    EXPECT_FILE_SOUND(file);
}

// File > Export > Table Contents writes every value of the table as the chosen format
// spells it: the names line, then one LF after each record, NULL as an empty value; CSV
// encloses every value, doubles inner quotes and keeps line breaks inside the enclosure.
TEST_F(ImportExportJourney, TableContentsExportWritesTheExpectedBytes)
{
    struct Case {
        const char *command;
        const char *name;
        QByteArray expected;
    };
    const Case cases[] = {
        {"Comma delimited...", "out.csv",
         "\"id\",\"name\",\"note\"\n\"1\",\"a,b\",\"say "
         "\"\"hi\"\"\"\n\"2\",\"\",\"l1\r\nl2\"\n\"3\",\"\xC3\xA9t\xC3\xA9\",\"\"\n"},
        // Tab-separated text encloses a value holding a line break as CSV does, so that each
        // record stays one record and the value whole.
        {"Tab delimited...", "out.tab",
         "id\tname\tnote\n1\ta,b\tsay \"hi\"\n2\t\t\"l1\r\nl2\"\n3\t\xC3\xA9t\xC3\xA9\t\n"},
    };
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
                                                 "INSERT INTO t VALUES (1, 'a,b', 'say \"hi\"'), (2, NULL, 'l1' || "
                                                 "char(13, 10) || 'l2'), (3, '\u00E9t\u00E9', NULL);"),
                                  QStringLiteral("t"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const QString target = path(QString::fromLatin1(c.name));
        exportThroughMenu(window, QStringLiteral("Table Contents"), QString::fromLatin1(c.command), target, true);
        EXPECT_EQ(fileBytes(target), c.expected) << fileBytes(target).toPercentEncoding().constData();
    }
}

// A value of the read-back table: how the SQL writes it, what every delimited file gives back,
// and whether it is a real, read back as the same double rather than the same text.
struct ReadBackValue {
    const char *sql;
    const char *back;
    bool real = false;
};
const ReadBackValue kReadBackValues[] = {
    {"'say \"hi\"'", "say \"hi\""},
    {"'\"'", "\""},
    {"'\"quoted\" first'", "\"quoted\" first"},
    {"'a,b'", "a,b"},
    {"'tab' || char(9) || 'here'", "tab\there"},
    {"'cr' || char(13) || 'only'", "cr\ronly"},
    {"'lf' || char(10) || 'only'", "lf\nonly"},
    {"'crlf' || char(13, 10) || 'both'", "crlf\r\nboth"},
    {"NULL", ""},
    {"'null'", "null"},
    {"'nul'", "nul"},
    {"''", ""},
    {"' pad '", " pad "},
    {"'back\\slash 50%'", "back\\slash 50%"},
    {"'\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x99\x82 e\xCC\x81'",
     "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x99\x82 e\xCC\x81"},
    {"9223372036854775807", "9223372036854775807"},
    {"-9223372036854775808", "-9223372036854775808"},
    {"1.7976931348623157e308", "1.7976931348623157e308", true},
    {"-2.2250738585072014e-308", "-2.2250738585072014e-308", true},
    {"4.9406564584124654e-324", "4.9406564584124654e-324", true},
    {"0.1", "0.1", true},
};
const QString kValueColumn = QStringLiteral("v \"q\", w");

QString readBackScript()
{
    QString script = QStringLiteral("CREATE TABLE t(k INTEGER, \"v \"\"q\"\", w\");");
    int k = 0;
    for (const ReadBackValue &value : kReadBackValues)
        script += QStringLiteral("INSERT INTO t VALUES (%1, %2);").arg(++k).arg(QString::fromUtf8(value.sql));
    return script;
}

// Whether a line of the file ends in CR: a CR outside an enclosure (a value's own line breaks
// stay inside its double quotes).
bool lineEndsInCR(const QByteArray &bytes)
{
    bool enclosed = false;
    for (const char c : bytes) {
        if (c == '"')
            enclosed = !enclosed;
        else if (c == '\r' && !enclosed)
            return true;
    }
    return false;
}

// Where a read-back file differs from the table: "" when every record came back as written.
QString readBackDifferences(const QList<QStringList> &records)
{
    if (records.isEmpty())
        return QStringLiteral("nothing read");
    QStringList found;
    if (records[0] != QStringList({QStringLiteral("k"), kValueColumn}))
        found << QStringLiteral("names: ") + records[0].join(QLatin1Char('|'));
    const qsizetype count = std::size(kReadBackValues);
    if (records.size() != count + 1)
        found << QStringLiteral("%1 records instead of %2").arg(records.size() - 1).arg(count);
    for (qsizetype i = 0; i < count && i + 1 < records.size(); ++i) {
        const ReadBackValue &value = kReadBackValues[i];
        const QString expected = QString::fromUtf8(value.back);
        const QStringList &record = records[i + 1];
        const QString got = record.value(1, QStringLiteral("<missing>"));
        const bool same = value.real ? got.toDouble() == expected.toDouble() && !got.isEmpty() : got == expected;
        if (record.size() != 2 || record[0] != QString::number(i + 1) || !same)
            found << QStringLiteral("record %1: [%2] for %3")
                         .arg(i + 1)
                         .arg(record.join(QLatin1Char('|')), QString::fromUtf8(value.sql));
    }
    return found.join(QLatin1Char('\n'));
}

// Every export kind through its menu command, comma- and tab-separated and as spreadsheet text,
// read back by Python's csv module and by the sqlite3 program's .import: each value comes back
// as the table holds it (NULL as an empty field, never as a text a cell could hold), TABs and
// line breaks included; every line ends in LF; the save dialog offers the type it writes.
TEST_F(ImportExportJourney, EveryExportReadsBackInOtherProgramsValueForValue)
{
    TABLEBROWSER &window = openOn(readBackScript(), QStringLiteral("t"));
    struct Format {
        const char *command;
        const char *extension;
        QChar separator;
        const char *filter;
    };
    const Format formats[] = {{"Comma delimited...", ".csv", QChar(','), "CSV (*.csv)"},
                              {"Tab delimited...", ".tab", QChar(9), "Tab-separated text (*.tab *.tsv *.txt)"},
                              {"Excel...", ".xls", QChar(9), "Spreadsheet text (*.xls)"}};
    bool queryRun = false;
    for (const ExportMenu &kind : kExportMenus) {
        if (QLatin1String(kind.name) == QLatin1String("query") && !queryRun) {
            queryRun = true;
            menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
            click(&window.EditField2());
            type(QStringLiteral("SELECT * FROM t ORDER BY k"));
            clickControl(window, runQueryButton());
            ASSERT_TRUE(waitFor([&] {
                return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() ==
                       int(std::size(kReadBackValues));
            }));
            settle(100);
        }
        for (const Format &format : formats) {
            const QString name = QString::fromLatin1(kind.name) + QString::fromLatin1(format.extension);
            SCOPED_TRACE(name.toStdString());
            const QString target = path(name);
            ASSERT_TRUE(exportThroughMenu(window, kind, QString::fromLatin1(format.command), target) &&
                        QFile::exists(target));
            ASSERT_FALSE(ui().saveFilters.isEmpty());
            EXPECT_EQ(ui().saveFilters.last().value(0), QString::fromLatin1(format.filter));

            const QByteArray bytes = fileBytes(target);
            EXPECT_FALSE(lineEndsInCR(bytes));
            EXPECT_TRUE(bytes.endsWith('\n'));
            EXPECT_EQ(readBackDifferences(ExportReadBack::withPythonCsv(target, format.separator)), QString())
                << "python csv";
            EXPECT_EQ(readBackDifferences(ExportReadBack::withSqlite3Import(target, format.separator,
                                                                            path(name + QStringLiteral(".db")))),
                      QString())
                << "sqlite3 .import";
        }
    }
}

// Each save dialog offers the type of file its export writes, with that type's extension (the
// dialogs are cancelled: nothing is written).
TEST_F(ImportExportJourney, EachSaveDialogOffersTheFileTypeItWrites)
{
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE t(a); INSERT INTO t VALUES (1);"), QStringLiteral("t"));
    struct Case {
        QStringList command;
        bool chooser;
        const char *filter;
    };
    const Case cases[] = {
        {{"File", "Export", "Table Contents", "Comma delimited..."}, true, "CSV (*.csv)"},
        {{"File", "Export", "Content Record Set Result", "Tab delimited..."},
         false,
         "Tab-separated text (*.tab *.tsv *.txt)"},
        {{"File", "Export", "Table Contents", "Excel..."}, true, "Spreadsheet text (*.xls)"},
        {{"File", "Dump Database to sql file..."}, false, "SQL (*.sql)"},
        {{"File", "Export Real Studio \"Create db\" code"}, true, "Source code (*.txt)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command.join(QLatin1Char('>')).toStdString());
        ui().saveFilters.clear();
        if (c.chooser)
            answerNextDialog(QString(), QStringLiteral("OK"));
        menu(window, c.command);
        settle(300);
        ASSERT_EQ(ui().saveFilters.size(), 1);
        EXPECT_EQ(ui().saveFilters[0], (QStringList{QString::fromLatin1(c.filter), QStringLiteral("All files (*)")}));
    }
}

// The code export with its records, its statements run by the sqlite3 program into a new
// file: every value comes back with its type (NULL stays NULL, an empty text stays empty,
// the text 'NULL' stays text), the rows are not logged again by the copied trigger, and the
// index and trigger are there.
TEST_F(ImportExportJourney, CodeExportRebuildsTheTableWithItsNulls)
{
    TABLEBROWSER &window =
        openOn(QStringLiteral(
                   "CREATE TABLE log(id INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT);"
                   "CREATE TABLE item(n INTEGER, label TEXT, price REAL, raw BLOB);"
                   "INSERT INTO item VALUES (1, NULL, 2.5, x'00ff'), (NULL, 'NULL', NULL, NULL), (3, '', 0.1, NULL);"
                   "CREATE INDEX item_label ON item(label);"
                   "CREATE TRIGGER item_log AFTER INSERT ON item BEGIN INSERT INTO log(what) VALUES (new.label); END;"
                   "INSERT INTO log(what) VALUES ('kept');"),
               QStringLiteral("item"));
    const QString code = path(QStringLiteral("Createdbcode.txt"));
    answerNextDialog(QString(), QStringLiteral("OK")); // "Include records"
    ui().saveFiles.push_back(code);
    menu(window, {QStringLiteral("File"), QStringLiteral("Export Real Studio \"Create db\" code")});
    ASSERT_TRUE(waitFor([&] { return reported(QStringLiteral("Your file was successfully created: ") + code); }, 10000))
        << ui().messages.join(QLatin1Char('|')).toStdString();

    const QString rebuilt = path(QStringLiteral("rebuilt.sqlite"));
    EXPECT_EQ(runInSqlite3(rebuilt, exportedScript(code)), QString());
    for (const QString &table : {QStringLiteral("item"), QStringLiteral("log")})
        EXPECT_EQ(FileCheck::typedRows(rebuilt, table), FileCheck::typedRows(file, table)) << table.toStdString();
    EXPECT_EQ(FileCheck::schema(rebuilt), FileCheck::schema(file));
    EXPECT_FILE_SOUND(rebuilt);
}

// The main window closed by `command` while its import still runs: the window waits for the
// import, which completes and reports what the table holds, then closes; nothing crashes and
// the file holds every record.
void ImportExportJourney::closeDuringImport(const QString &command)
{
    TABLEBROWSER &window =
        openOn(QStringLiteral("CREATE TABLE t(n INTEGER, word TEXT, amount REAL);"), QStringLiteral("t"));
    constexpr int kRecords = 300000;
    QByteArray data;
    data.reserve(kRecords * 32);
    for (int i = 1; i <= kRecords; ++i)
        data += QByteArray::number(i) + ",word " + QByteArray::number(i % 977) + ',' + QByteArray::number(i) + ".5\n";
    const QString csv = path(QStringLiteral("big.csv"));
    writeBytes(csv, data);
    QPointer<ImportWizard> wizard = openImportWizard(window, csv);
    ASSERT_TRUE(wizard);
    clickControl(*wizard, mapAllButton());
    settle();

    // Once the success counter moves, the window is closed as a user closes it.
    int64_t addedWhenClosed = -1;
    QTimer watch;
    watch.setInterval(10);
    QPointer<TABLEBROWSER> main(&window);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const int64_t added = wizard ? wizard->SuccessCounterText().Text().toLongLong() : 0;
        if (added <= 0 || !main)
            return;
        watch.stop();
        addedWhenClosed = added;
        menu(*main, {QStringLiteral("File"), command});
    });
    watch.start();
    // Whatever the window asks on closing, the imported records are kept.
    ui().dialogActions.push_back([](QDialog *dialog) { pressButton(dialog, QStringLiteral("IMPORT")); });
    ui().dialogActions.push_back([](QDialog *dialog) { pressButton(dialog, QStringLiteral("Save")); });
    clickControl(*wizard, importButton());
    watch.stop();
    ASSERT_TRUE(waitFor([&] { return !main || !main->isVisible(); }, 30000))
        << "the window did not close after the import";
    settle(300);

    EXPECT_GT(addedWhenClosed, 0);
    EXPECT_LT(addedWhenClosed, kRecords) << "the close came after the import had ended";
    EXPECT_TRUE(reported(QStringLiteral("Successfully added %1 records.").arg(kRecords)))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*), sum(n), typeof(max(amount)) FROM t")),
              QStringList{QStringLiteral("%1|%2|real").arg(kRecords).arg(int64_t(kRecords) * (kRecords + 1) / 2)});
    EXPECT_FILE_SOUND(file);
}

TEST_F(ImportExportJourney, CloseWindowDuringAnImportWaitsForItAndKeepsTheFileWhole)
{
    closeDuringImport(QStringLiteral("Close Window"));
}

TEST_F(ImportExportJourney, CloseDatabaseDuringAnImportWaitsForItAndKeepsTheFileWhole)
{
    closeDuringImport(QStringLiteral("Close Database"));
}

// Another program holds a write lock on the file past the wait: the import stops at its first
// record and says why, and that nothing was imported; the table is as it was.
TEST_F(ImportExportJourney, AnImportBlockedByAnotherProgramsLockSaysWhy)
{
    TABLEBROWSER &window = openOn(
        QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT); INSERT INTO t VALUES (0, 'kept');"), QStringLiteral("t"));
    const QString csv = path(QStringLiteral("rows.csv"));
    writeBytes(csv, "1,a\n2,b\n3,c\n");
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO t VALUES (9, 'other');", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ImportWizard *wizard = openImportWizard(window, csv);
    ASSERT_TRUE(wizard);
    clickControl(*wizard, mapAllButton());
    startImport(*wizard);
    const QString expected = QStringLiteral("The import stopped at record # 1 because another program holds a lock on "
                                            "the database (database is locked).  Nothing was imported; the table is as "
                                            "it was.");
    const bool told = waitFor([&] { return reported(expected) || ui().messages.size() > 0; }, 30000);
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(told);
    EXPECT_EQ(ui().messages.first(), expected) << ui().messages.join(QLatin1Char('|')).toStdString();
    commitWhenOpen(window);
    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("t")), QStringList{QStringLiteral("0:integer|kept:text")});
    EXPECT_FILE_SOUND(file);
}

// The disk fills up during an import: the message names the record where it stopped and the
// full disk, and says nothing was imported; the file holds none of the file's records.
TEST_F(ImportExportJourney, AnImportOntoAFullDiskSaysWhereAndWhyItStopped)
{
    const QString small = path(QStringLiteral("small"));
    SmallFileSystem disk(small, 400);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT);"), QStringLiteral("t"),
                                  small + QStringLiteral("/shop.sqlite"));
    QByteArray csv;
    for (int i = 1; i <= 40000; ++i)
        csv += QByteArray::number(i) + ",row " + QByteArray(80, 'x') + '\n';
    const QString csvPath = path(QStringLiteral("big.csv"));
    writeBytes(csvPath, csv);
    QPointer<ImportWizard> wizard = openImportWizard(window, csvPath);
    ASSERT_TRUE(wizard);
    clickControl(*wizard, mapAllButton());
    // The counters as the wizard shows them when it offers the errors.
    QString failedShown;
    QString addedShown;
    ui().dialogActions.push_back([](QDialog *dialog) { pressButton(dialog, QStringLiteral("IMPORT")); });
    ui().dialogActions.push_back([&](QDialog *dialog) {
        if (wizard) {
            failedShown = wizard->FailureCounterText().Text();
            addedShown = wizard->SuccessCounterText().Text();
        }
        dialog->reject();
    });
    clickControl(*wizard, importButton());
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty() && ui().dialogActions.empty(); }, 60000));
    const QString told = ui().messages.first();
    static const QRegularExpression shape(QStringLiteral(
        "^The import stopped at record # ([1-9][0-9]*) because the disk is full \\(database or disk is full\\)\\.  "
        "Nothing was imported; the table is as it was\\.$"));
    const QRegularExpressionMatch match = shape.match(told);
    ASSERT_TRUE(match.hasMatch()) << told.toStdString();
    // Every record up to the one the disk refused was read and is not in the table; those the
    // run never reached are not counted.
    EXPECT_EQ(failedShown, match.captured(1));
    EXPECT_EQ(addedShown, QStringLiteral("0"));
    commitWhenOpen(window);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT count(*) FROM t")), QStringList{QStringLiteral("0")});
}

// An escape character protects only what it can escape (the quote, the separator, itself, a
// line end) and is dropped there; before anything else it stays as it stands, so a Windows
// path keeps its backslashes. With "none" chosen, every backslash is data.
TEST_F(ImportExportJourney, EscapeCharactersThatEscapeNothingStayInTheValue)
{
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE t(a TEXT, b TEXT);"), QStringLiteral("t"));
    importThroughWizard(window,
                        "path,share\n"
                        "C:\\temp\\new,50%\n"
                        "\"say \\\"hi\\\"\",a\\,b\n"
                        "two\\\\one,end\\", // the last line, with no line end after its escape
                        QStringLiteral("\\"), true);
    EXPECT_TRUE(reported(QStringLiteral("Successfully added 3 records.")))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT hex(a), hex(b) FROM t ORDER BY rowid")),
              (QStringList{QString::fromLatin1(QByteArray("C:\\temp\\new").toHex().toUpper()) + QLatin1Char('|') +
                               QString::fromLatin1(QByteArray("50%").toHex().toUpper()),
                           QString::fromLatin1(QByteArray("say \"hi\"").toHex().toUpper()) + QLatin1Char('|') +
                               QString::fromLatin1(QByteArray("a,b").toHex().toUpper()),
                           QString::fromLatin1(QByteArray("two\\one").toHex().toUpper()) + QLatin1Char('|') +
                               QString::fromLatin1(QByteArray("end\\").toHex().toUpper())}));

    ui().messages.clear();
    importThroughWizard(window, "x\\\\y,\\n\n", QStringLiteral("none"), false);
    EXPECT_TRUE(reported(QStringLiteral("Successfully added 1 record.")))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT a, b FROM t WHERE rowid = 4")),
              QStringList{QStringLiteral("x\\\\y|\\n")});
    EXPECT_FILE_SOUND(file);
}

// A double quote inside an unquoted field is data, as the sqlite3 program and Python read it;
// a record the reader cannot read (a quote never closed) is not inserted at all.
TEST_F(ImportExportJourney, UnquotedQuotesAreKeptAndUnreadableRecordsAreNotInserted)
{
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT);"), QStringLiteral("t"));
    const QByteArray where = "38\xC2\xB0 57' 33.3\" N";
    importThroughWizard(window, "1," + where + "\n2,6'2\",tall\n3,\"ok\"\n4,\"never closed\n5,lost\n",
                        QStringLiteral("\\"), false);
    EXPECT_FALSE(ui().messages.join(QLatin1Char('|')).contains(QLatin1String("Successfully")))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        FileCheck::rows(file, QStringLiteral("SELECT n, hex(v), typeof(v) FROM t ORDER BY rowid")),
        (QStringList{
            QStringLiteral("1|") + QString::fromLatin1(where.toHex().toUpper()) + QStringLiteral("|text"),
            QStringLiteral("2|") + QString::fromLatin1(QByteArray("6'2\"").toHex().toUpper()) + QStringLiteral("|text"),
            QStringLiteral("3|") + QString::fromLatin1(QByteArray("ok").toHex().toUpper()) + QStringLiteral("|text")}));
    EXPECT_FILE_SOUND(file);
}

// A table without rows still exports: the names line (the options' default), and the user is
// told how many records the file holds.
TEST_F(ImportExportJourney, AnEmptyTableExportsItsNamesLineAndSaysSo)
{
    TABLEBROWSER &window = openOn(QStringLiteral("CREATE TABLE full(a); INSERT INTO full VALUES (1);"
                                                 "CREATE TABLE empty(x INTEGER, \"y z\" TEXT);"),
                                  QStringLiteral("empty"));
    struct Case {
        const char *command;
        const char *name;
        QByteArray expected;
    };
    const Case cases[] = {{"Comma delimited...", "empty.csv", "\"x\",\"y z\"\n"},
                          {"Tab delimited...", "empty.tab", "x\ty z\n"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        const QString target = path(QString::fromLatin1(c.name));
        ui().messages.clear();
        exportThroughMenu(window, QStringLiteral("Table Contents"), QString::fromLatin1(c.command), target, true);
        EXPECT_EQ(fileBytes(target), c.expected);
        EXPECT_EQ(ui().messages, QStringList{QStringLiteral("0 records were written to ") + target});
    }
}

// An encrypted file's rows are read through the database layer rather than a connection of the
// export's own: an empty table there exports its names line all the same.
TEST_F(ImportExportJourney, AnEmptyTableOfAnEncryptedFileExportsItsNamesLine)
{
    const QString key = QStringLiteral("k3y");
    file = path(QStringLiteral("secret.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE full(a); INSERT INTO full VALUES (1);"
                                         "CREATE TABLE empty(x INTEGER, \"y z\" TEXT);"));
    platform::DatabaseConversion conversion(file, QByteArray(), key.toUtf8());
    ASSERT_TRUE(conversion.run()) << conversion.message().toStdString();
    answerNextDialog(key, QStringLiteral("OK"));
    launch({file});
    settle(1300);
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("empty")));
    const QString target = path(QStringLiteral("empty.csv"));
    ui().messages.clear();
    exportThroughMenu(window, QStringLiteral("Table Contents"), QStringLiteral("Comma delimited..."), target, true);
    EXPECT_EQ(fileBytes(target), QByteArray("\"x\",\"y z\"\n"));
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("0 records were written to ") + target});
}

// Exporting the query result leaves the SQL Query page in front, and the options window names
// the query result rather than the content page's table.
TEST_F(ImportExportJourney, QueryResultExportStaysOnTheQueryPage)
{
    TABLEBROWSER &window =
        openOn(QStringLiteral("CREATE TABLE t(k); INSERT INTO t VALUES (1), (2);"), QStringLiteral("t"));
    startQuery(window, QStringLiteral("SELECT k * 10 AS big FROM t ORDER BY k"));
    ASSERT_TRUE(waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == 2; }));
    settle(100);
    const int page = window.TabPanel1().Value();
    const QString target = path(QStringLiteral("query.csv"));
    // The options window's group titles as it shows them, then Okay.
    QStringList titles;
    ASSERT_TRUE(exportThroughMenu(window, QStringLiteral("Custom Query Result"), QStringLiteral("Comma delimited..."),
                                  target, false, [&titles](QDialog *dialog) {
                                      for (const QGroupBox *group : dialog->findChildren<QGroupBox *>())
                                          if (group->isVisible())
                                              titles << group->title();
                                  }));
    EXPECT_EQ(window.TabPanel1().Value(), page);
    EXPECT_TRUE(titles.contains(QStringLiteral("Query result export parameters:"))) << titles.join('|').toStdString();
    EXPECT_EQ(fileBytes(target), QByteArray("\"big\"\n10\n20\n"));
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("2 records were written to ") + target});
}

// An SQL dump opened as a document is refused with what it is: no key is asked for, no window
// stays open on it, and the file is left as it was.
TEST_F(ImportExportJourney, AnSqlDumpOpenedAsADocumentIsRefusedWithWhatItIs)
{
    const QString dump = path(QStringLiteral("dump.sql"));
    const QByteArray bytes = "-- made by hand\nBEGIN TRANSACTION;\nCREATE TABLE t(a);\nCOMMIT;\n";
    writeBytes(dump, bytes);
    launch({dump});
    ASSERT_TRUE(waitFor([&] { return !ui().messages.isEmpty() || !ui().modalTitles.isEmpty(); }, 10000));
    settle(300);
    EXPECT_EQ(ui().modalTitles, QStringList()) << "a key was asked for";
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("dump.sql is not an SQLite database: it is a text file of SQL "
                                                        "statements (a dump of a database, perhaps).  Nothing was "
                                                        "opened.")});
    for (TABLEBROWSER *window : mainWindows())
        EXPECT_NE(window->windowTitle(), dump) << "a window stayed open on the dump";
    EXPECT_EQ(fileBytes(dump), bytes);
}

// An export that fills the disk says that the disk is full; the old file stays as it was.
TEST_F(ImportExportJourney, AnExportThatFillsTheDiskSaysTheDiskIsFull)
{
    const QString small = path(QStringLiteral("small"));
    SmallFileSystem disk(small, 64);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here";
    QString script = QStringLiteral("CREATE TABLE t(n INTEGER, v TEXT);");
    for (int i = 0; i < 200; ++i)
        script += QStringLiteral("INSERT INTO t VALUES (%1, '%2');").arg(i).arg(QString(600, QLatin1Char('x')));
    TABLEBROWSER &window = openOn(script, QStringLiteral("t"));
    startQuery(window, QStringLiteral("SELECT * FROM t"));
    ASSERT_TRUE(waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == 200; }));
    settle(100);
    struct Case {
        QStringList command;
        bool chooser;
        const char *name;
    };
    const Case cases[] = {{{"Table Contents", "Comma delimited..."}, true, "table.csv"},
                          {{"Custom Query Result", "Tab delimited..."}, false, "query.tab"}};
    // The disk fills up part-way through each file: a write cut short, then one refused.
    for (const Case &c : cases)
        writeBytes(small + QLatin1Char('/') + QString::fromLatin1(c.name), "old");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = small + QLatin1Char('/') + QString::fromLatin1(c.name);
        ui().messages.clear();
        exportThroughMenu(window, c.command.value(0), c.command.value(1), target, c.chooser);
        EXPECT_EQ(ui().messages,
                  QStringList{QStringLiteral("The export file could not be written because the disk is full (No "
                                             "space left on device): ") +
                              target});
        EXPECT_EQ(fileBytes(target), QByteArray("old"));
    }
}

} // namespace
