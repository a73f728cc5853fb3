// The import wizard with its defaults on the files real programs write: every export the menus
// offer (three sources, comma, tab and spreadsheet text), Python's csv module and the sqlite3
// program, all holding values that trip readers up (backslashes, quotes, separators, line ends,
// tabs, NUL, bytes that are not UTF-8, NULL and ''). Each file is imported with nothing but its
// names line left out, and the table is compared byte for byte, from a second connection, with
// what the file holds. Also: a large UTF-8 file with one stray byte in its last line, and the
// wizard's window closed, or the program quit, while it imports.
#include "journeys/ExportMenus.h"
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"
#include "journeys/RealJpeg.h"

#include "controls/ResultListbox.h"
#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"
#include "platform/system/TerminationSignals.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "support/SqlFixture.h"
#include "support/Sqlite3Program.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QPointer>
#include <QtCore/QProcess>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <csignal>
#include <random>
#include <unistd.h>

namespace {

// A value of the source table: how the SQL writes it and the bytes it holds (NULL: none).
struct Value {
    const char *sql;
    QByteArray bytes;
};
const Value kValues[] = {
    {"'\\\\server\\share'", "\\\\server\\share"},
    {"'a\\,b'", "a\\,b"},
    {"'C:\\dir\\'", "C:\\dir\\"},
    {"'end\\'", "end\\"},
    {"'say \"hi\"'", "say \"hi\""},
    {"'\"quoted\" first'", "\"quoted\" first"},
    {"'a,b'", "a,b"},
    {"'crlf' || char(13, 10) || 'x'", "crlf\r\nx"},
    {"'tab' || char(9) || 'x'", "tab\tx"},
    {"'nul' || char(0) || 'x'", QByteArray("nul\0x", 5)},
    {"CAST(X'4A6F73E9' AS TEXT)", "Jos\xE9"},
    {"'Jos\xC3\xA9 \xE6\x9D\x8E'", "Jos\xC3\xA9 \xE6\x9D\x8E"},
    {"NULL", {}},
    {"''", ""},
};
constexpr int kCount = int(std::size(kValues));

QString sourceScript()
{
    QString script = QStringLiteral("CREATE TABLE src(k INTEGER, v);");
    for (int i = 0; i < kCount; ++i)
        script += QStringLiteral("INSERT INTO src VALUES (%1, %2);").arg(i + 1).arg(QString::fromUtf8(kValues[i].sql));
    return script;
}

// The type an untyped column gives a field's bytes: a text, unless they are no text (a NUL,
// bytes of no UTF-8 character), which go in as the BLOB they are.
QString typeOfField(const QByteArray &bytes)
{
    return bytes.contains('\0') || !QByteArrayView(bytes).isValidUtf8() ? QStringLiteral("blob")
                                                                        : QStringLiteral("text");
}

// What a table should hold, row by row, as FileCheck gives "k|hex(v)|typeof(v)".
QStringList expectedRows(const std::function<QByteArray(const QByteArray &)> &kept)
{
    QStringList rows;
    for (int i = 0; i < kCount; ++i) {
        const QByteArray bytes = kept(kValues[i].bytes);
        rows << QStringLiteral("%1|%2|%3")
                    .arg(i + 1)
                    .arg(QString::fromLatin1(bytes.toHex().toUpper()), typeOfField(bytes));
    }
    return rows;
}

// The other kinds of value, added after the texts: a real JPEG and a BLOB of every byte value
// (the text of the file around them is UTF-8), which come back as BLOBs of their bytes, an
// integer and a REAL, which come back as the numbers they were (the column is untyped).
QList<QByteArray> otherKinds()
{
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte += char(i);
    return {realJpeg(), everyByte, "42", "2.5"};
}

QString otherKindsScript()
{
    const QList<QByteArray> values = otherKinds();
    QString script;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QString literal = i < 2 ? QStringLiteral("X'%1'").arg(QString::fromLatin1(values[i].toHex()))
                                      : QString::fromLatin1(values[i]);
        script += QStringLiteral("INSERT INTO src VALUES (%1, %2);").arg(kCount + 1 + i).arg(literal);
    }
    return script;
}

QStringList otherKindsRows()
{
    const QList<QByteArray> values = otherKinds();
    QStringList rows;
    for (qsizetype i = 0; i < values.size(); ++i)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(kCount + 1 + i)
                    .arg(QString::fromLatin1(values[i].toHex().toUpper()), QLatin1String(i < 2    ? "blob"
                                                                                         : i == 2 ? "integer"
                                                                                                  : "real"));
    return rows;
}

QStringList storedRows(const QString &database, const QString &table)
{
    return FileCheck::rows(database, QStringLiteral("SELECT k, hex(v), typeof(v) FROM %1 ORDER BY rowid").arg(table));
}

// What the sqlite3 program's .import stores of `file` (a names line first) in a new table.
QStringList sqlite3Imports(const QString &file, const QString &scratch)
{
    const QString script =
        QStringLiteral(".import --csv '%1' t\nSELECT rowid, hex(v), typeof(v) FROM t ORDER BY rowid;\n").arg(file);
    const Sqlite3Run run = runSqlite3({scratch}, script.toUtf8());
    return run.ok() ? run.lines() : QStringList{run.problems()};
}

// Python's csv module writes the source values into `file` with its `dialect` ("excel",
// "excel-tab"), a names line first; bytes that are not UTF-8 are written as they are.
bool writeWithPython(const QString &file, const QString &dialect)
{
    static const char script[] = "import csv, json, sys\n"
                                 "rows = json.loads(sys.stdin.read())\n"
                                 "f = open(sys.argv[1], 'w', encoding='utf-8', errors='surrogateescape', newline='')\n"
                                 "w = csv.writer(f, dialect=sys.argv[2])\n"
                                 "w.writerow(['k', 'v'])\n"
                                 "for k, v in rows:\n"
                                 "    w.writerow([k, None if v is None else "
                                 "bytes.fromhex(v).decode('utf-8', 'surrogateescape')])\n";
    QJsonArray rows;
    for (int i = 0; i < kCount; ++i)
        rows.append(QJsonArray{i + 1, kValues[i].bytes.isNull()
                                          ? QJsonValue()
                                          : QJsonValue(QString::fromLatin1(kValues[i].bytes.toHex()))});
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file, dialect});
    python.write(QJsonDocument(rows).toJson());
    python.closeWriteChannel();
    return python.waitForFinished(20000) && python.exitCode() == 0;
}

class DefaultImportJourney : public Journey {
protected:
    // The wizard open on a file of 300,000 records for table t (one row 0|kept), every field
    // mapped; null where a step failed.
    QPointer<ImportWizard> openWizardOnManyRecords()
    {
        TABLEBROWSER &window = openOnSource(QStringLiteral("CREATE TABLE t(n INTEGER, word TEXT);"
                                                           "INSERT INTO t VALUES (0, 'kept');"));
        QByteArray data;
        for (int i = 1; i <= 300000; ++i)
            data += QByteArray::number(i) + ",word " + QByteArray::number(i % 977) + '\n';
        const QString file = path(QStringLiteral("many.csv"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
            return nullptr;
        out.close();
        if (!chooseTable(window, QStringLiteral("t")))
            return nullptr;
        answerNextDialog(QString(), QStringLiteral("OK"));
        ui().openFiles.push_back(file);
        menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
        if (!waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000))
            return nullptr;
        QPointer<ImportWizard> wizard = shownWindow<ImportWizard>();
        clickControl(*wizard, mapAllButton());
        settle();
        return wizard;
    }

    TABLEBROWSER &openOnSource(const QString &extraScript = QString())
    {
        database = path(QStringLiteral("values.sqlite"));
        // The tables the imports go into, made beside the source.
        QString targets;
        for (const char *table : {"fromsqlite3", "big"})
            targets += QStringLiteral("CREATE TABLE %1(k INTEGER, v);").arg(QString::fromLatin1(table));
        for (int i = 1; i <= kTargets; ++i)
            targets += QStringLiteral("CREATE TABLE back%1(k INTEGER, v);").arg(i);
        SqlFixture::run(database, sourceScript() + targets + extraScript);
        launch({database});
        TABLEBROWSER &window = front();
        EXPECT_TRUE(chooseTable(window, QStringLiteral("src")));
        return window;
    }

    // `file` imported into `table` through File > Import > CSV / TAB... with the wizard's
    // defaults: every field mapped, only the names line left out; `beforeImport` sees the wizard
    // as Import is pressed. Returns the message the wizard ended with.
    QString importWithDefaults(TABLEBROWSER &window, const QString &table, const QString &file,
                               const std::function<void(ImportWizard &)> &beforeImport = {})
    {
        if (!chooseTable(window, table))
            return QStringLiteral("<table not offered>");
        answerNextDialog(QString(), QStringLiteral("OK"));
        ui().openFiles.push_back(file);
        menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
        if (!waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000))
            return QStringLiteral("<no wizard>");
        ImportWizard &wizard = *shownWindow<ImportWizard>();
        waitFor([&] { return wizard.PushButton1().Enabled(); });
        clickControl(wizard, mapAllButton());
        clickControl(wizard, importFirstLineBox());
        settle();
        const qsizetype before = ui().messages.size();
        if (beforeImport)
            beforeImport(wizard);
        answerNextDialog(QString(), QStringLiteral("IMPORT"));
        clickControl(wizard, importButton());
        waitFor([&] { return ui().messages.size() > before && !shownWindow<ImportWizard>(); }, 30000);
        settle(200);
        const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
        if (menuEnabled(window, commit))
            menu(window, commit);
        settle(100);
        return ui().messages.value(before, QStringLiteral("<no message>"));
    }

    static constexpr int kTargets = 9;
    QString database;
    int tables = 0;
};

// What the message adds for the values that are no text.
QString blobNote(int values)
{
    return QStringLiteral("  The file was read as UTF-8; %1 (a zero byte, or bytes of no character) went in as BLOBs "
                          "of their bytes.")
        .arg(values == 1 ? QStringLiteral("1 value that is no UTF-8 text")
                         : QStringLiteral("%1 values that are no UTF-8 text").arg(values));
}

// Every export the menus offer, imported back with the wizard's defaults: each value comes back
// byte for byte (line ends, tabs and NULs included, in every format); backslashes are data, a
// quoted value ending in one ends there, NULL comes back as '' as every CSV reader reads it,
// and a value that is no text (a NUL, bytes of no UTF-8 character) goes into the untyped column
// as a BLOB of its bytes, and is counted. The BLOBs (a JPEG among them)
// come back as their bytes and leave the file UTF-8, numbers as the numbers they were.
TEST_F(DefaultImportJourney, EveryExportComesBackThroughTheWizardsDefaults)
{
    TABLEBROWSER &window = openOnSource(otherKindsScript());
    const int count = kCount + int(otherKinds().size());
    struct Format {
        const char *command;
        const char *extension;
    };
    const Format formats[] = {{"Comma delimited...", ".csv"}, {"Tab delimited...", ".tab"}, {"Excel...", ".xls"}};
    QStringList written;
    for (const ExportMenu &kind : kExportMenus) {
        if (QLatin1String(kind.name) == QLatin1String("query")) {
            menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
            click(&window.EditField2());
            type(QStringLiteral("SELECT * FROM src ORDER BY k"));
            clickControl(window, runQueryButton());
            ASSERT_TRUE(
                waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == count; }));
            settle(100);
        }
        for (const Format &format : formats) {
            const QString target = path(QString::fromLatin1(kind.name) + QString::fromLatin1(format.extension));
            ASSERT_TRUE(exportThroughMenu(window, kind, QString::fromLatin1(format.command), target) &&
                        QFile::exists(target))
                << target.toStdString();
            // The one NULL cannot stand in delimited text as itself, and the report says so.
            EXPECT_TRUE(ui().messages.value(ui().messages.size() - 1)
                            .contains(QStringLiteral(
                                "1 NULL value was written as an empty field, which comes back as an empty text")))
                << ui().messages.join(QLatin1Char('|')).toStdString();
            written << target;
        }
    }
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    for (const QString &file : written) {
        SCOPED_TRACE(file.toStdString());
        const QString table = QStringLiteral("back%1").arg(++tables);
        EXPECT_EQ(importWithDefaults(window, table, file),
                  QStringLiteral("Successfully added %1 records.").arg(count) + blobNote(4));
        EXPECT_EQ(storedRows(database, table),
                  expectedRows([](const QByteArray &bytes) { return bytes; }) + otherKindsRows());
    }
    EXPECT_FILE_SOUND(database);
}

// Files Python's csv module writes (comma and tab dialects) come back exactly as Python was
// given them; the file the sqlite3 program writes in its CSV mode comes back as the program's
// own .import reads it (NULL and '' both '', the text after a NUL gone as the program wrote it).
TEST_F(DefaultImportJourney, FilesPythonAndTheSqlite3ProgramWriteComeBackExactly)
{
    TABLEBROWSER &window = openOnSource();
    const std::pair<const char *, const char *> dialects[] = {{"excel", "python.csv"}, {"excel-tab", "python.tsv"}};
    for (const auto &[dialect, name] : dialects) {
        SCOPED_TRACE(dialect);
        const QString file = path(QString::fromLatin1(name));
        ASSERT_TRUE(writeWithPython(file, QString::fromLatin1(dialect)));
        const QString table = QStringLiteral("back%1").arg(++tables);
        EXPECT_EQ(importWithDefaults(window, table, file),
                  QStringLiteral("Successfully added %1 records.").arg(kCount) + blobNote(2));
        EXPECT_EQ(storedRows(database, table), expectedRows([](const QByteArray &bytes) { return bytes; }));
    }
    const QString file = path(QStringLiteral("sqlite3.csv"));
    const Sqlite3Run written = runSqlite3(
        {database},
        QStringLiteral(".headers on\n.mode csv\n.once '%1'\nSELECT k, v FROM src ORDER BY k;\n").arg(file).toUtf8());
    ASSERT_TRUE(written.ok()) << written.problems().toStdString();
    QStringList reference = sqlite3Imports(file, path(QStringLiteral("scratch.sqlite")));
    ASSERT_EQ(reference.size(), kCount) << reference.join(QLatin1Char('\n')).toStdString();
    // The program's .import keeps bytes of no character as a text; the wizard as the BLOB they
    // are (the text after the NUL is gone from the file, so that one is text).
    for (QString &row : reference) {
        QStringList parts = row.split(QLatin1Char('|'));
        parts[2] = typeOfField(QByteArray::fromHex(parts[1].toLatin1()));
        row = parts.join(QLatin1Char('|'));
    }
    EXPECT_EQ(importWithDefaults(window, QStringLiteral("fromsqlite3"), file),
              QStringLiteral("Successfully added %1 records.").arg(kCount) + blobNote(1));
    EXPECT_EQ(storedRows(database, QStringLiteral("fromsqlite3")), reference);
    EXPECT_FILE_SOUND(database);
}

// Hostile values of every kind in columns of their declared types: 48 BLOBs (a JPEG, random
// 16-byte ids, short values that read as Latin or UTF-8 text, a NUL, an empty BLOB, CR LF) in a
// BLOB, an IMAGE and a VARBINARY(100) column, texts with NUL, CR, U+2028, an emoji and Latin-1
// bytes, the extreme integers and REALs.
QString hostileScript()
{
    std::mt19937 random(7);
    QList<QByteArray> blobs = {realJpeg(), "\xDE\xAD\xBE\xEF",    "\xFF\xD8", "\xE9", "\xC3\xA9", "\xE6\x9D\x8E",
                               "hello",    QByteArray("a\0b", 3), "",         "\r\n", "\"",       ",",
                               "\n",       QByteArray(1, '\0'),   "\xFF",     "\x80", "\xC3"};
    while (blobs.size() < 48) {
        QByteArray id(16, '\0');
        for (char &byte : id)
            byte = char(random() & 0xFF);
        blobs << id;
    }
    const QList<QByteArray> texts = {"Jos\xC3\xA9 M\xC3\xBCller",
                                     "Z\xC3\xBCrich",
                                     QByteArray("nul\0inside", 10),
                                     "cr\ronly",
                                     "crlf\r\nend",
                                     "line\xE2\x80\xA8sep",
                                     "emoji \xF0\x9F\x98\x80",
                                     "Jos\xE9",
                                     "\"quoted\" lead",
                                     "tab\there",
                                     "a,b",
                                     "",
                                     "plain"};
    const char *integers[] = {"9223372036854775807", "-9223372036854775808", "0", "42"};
    const char *reals[] = {"1e300", "2.5", "-1.5e-300", "0.1"};
    const auto hex = [](const QByteArray &bytes) {
        return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex()));
    };
    QString script;
    const QString columns = QStringLiteral("(k INTEGER PRIMARY KEY, b BLOB, pic IMAGE, vb VARBINARY(100), t TEXT, "
                                           "n INTEGER, r REAL);");
    script += QStringLiteral("CREATE TABLE hostile") + columns;
    for (int i = 1; i <= 9; ++i)
        script += QStringLiteral("CREATE TABLE hostile%1").arg(i) + columns;
    for (qsizetype i = 0; i < 48; ++i)
        script += QStringLiteral("INSERT INTO hostile VALUES (%1, %2, %3, %4, CAST(%5 AS TEXT), %6, %7);")
                      .arg(i + 1)
                      .arg(hex(blobs[i]), hex(blobs[(i + 1) % 48]), hex(blobs[(i + 2) % 48]),
                           hex(texts[i % texts.size()]), QString::fromLatin1(integers[i % 4]),
                           QString::fromLatin1(reals[i % 4]));
    // A table of people with random 16-byte ids, a few names and cities beyond ASCII, the rest
    // untyped.
    script += QStringLiteral("CREATE TABLE people(id, uuid BLOB, name, city);");
    for (int i = 1; i <= 3; ++i)
        script += QStringLiteral("CREATE TABLE people%1(id, uuid BLOB, name, city);").arg(i);
    for (int i = 1; i <= 100; ++i) {
        QByteArray id(16, '\0');
        for (char &byte : id)
            byte = char(random() & 0xFF);
        script += QStringLiteral("INSERT INTO people VALUES (%1, %2, '%3', '%4');")
                      .arg(i)
                      .arg(hex(id),
                           i % 20 == 0 ? QString::fromUtf8("Jos\xC3\xA9 M\xC3\xBCller") : QStringLiteral("Ann"),
                           i % 25 == 0 ? QString::fromUtf8("Z\xC3\xBCrich") : QStringLiteral("Bern"));
    }
    return script;
}

QStringList typedValues(const QString &database, const QString &table)
{
    const QString sql = table.startsWith(QLatin1String("people"))
                            ? QStringLiteral("SELECT id, typeof(id), typeof(uuid), hex(uuid), typeof(name), hex(name), "
                                             "typeof(city), hex(city) FROM %1 ORDER BY id")
                            : QStringLiteral("SELECT k, typeof(b), hex(b), typeof(pic), hex(pic), typeof(vb), hex(vb), "
                                             "typeof(t), hex(t), typeof(n), n, typeof(r), r FROM %1 ORDER BY k");
    return FileCheck::rows(database, sql.arg(table));
}

// Our own export of every menu and format, imported with the wizard's defaults into a table of
// the same declared types, gives back every value's type and bytes: the BLOBs that read as
// text have no vote on the encoding (the file stays UTF-8, José stays José), go into binary
// columns as BLOBs whatever affinity those have, and the texts keep every byte.
TEST_F(DefaultImportJourney, OurOwnExportOfHostileValuesComesBackWithTypesAndBytes)
{
    TABLEBROWSER &window = openOnSource(hostileScript());
    struct Format {
        const char *command;
        const char *extension;
    };
    const Format formats[] = {{"Comma delimited...", ".csv"}, {"Tab delimited...", ".tab"}, {"Excel...", ".xls"}};
    QList<std::pair<QString, QString>> written; // file, source table
    for (const char *source : {"people", "hostile"}) {
        ASSERT_TRUE(chooseTable(window, QString::fromLatin1(source)));
        for (const ExportMenu &kind : kExportMenus) {
            if (QLatin1String(source) == QLatin1String("people") && QLatin1String(kind.name) != QLatin1String("table"))
                continue;
            if (QLatin1String(kind.name) == QLatin1String("query")) {
                menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
                click(&window.EditField2());
                type(QStringLiteral("SELECT * FROM hostile ORDER BY k"));
                clickControl(window, runQueryButton());
                ASSERT_TRUE(
                    waitFor([&] { return window.ControlAs<ResultListbox>(queryResultRows()).ListCount() == 48; }));
                settle(100);
            }
            for (const Format &format : formats) {
                const QString target = path(QString::fromLatin1(source) + QString::fromLatin1(kind.name) +
                                            QString::fromLatin1(format.extension));
                ASSERT_TRUE(exportThroughMenu(window, kind, QString::fromLatin1(format.command), target) &&
                            QFile::exists(target))
                    << target.toStdString();
                written << std::pair{target, QString::fromLatin1(source)};
            }
        }
    }
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    int people = 0, hostile = 0;
    for (const auto &[file, source] : written) {
        SCOPED_TRACE(file.toStdString());
        const bool isPeople = source == QLatin1String("people");
        const QString table = source + QString::number(isPeople ? ++people : ++hostile);
        // The Latin-1 texts are kept as they stand and counted; nothing else needs a word.
        EXPECT_EQ(importWithDefaults(window, table, file),
                  isPeople ? QStringLiteral("Successfully added 100 records.")
                           : QStringLiteral("Successfully added 48 records.  The file was read as UTF-8; 4 records "
                                            "held bytes that are not UTF-8, which were kept as they stand."));
        EXPECT_EQ(typedValues(database, table), typedValues(database, source));
    }
    EXPECT_FILE_SOUND(database);
}

// A 6 MB UTF-8 file whose last line holds one byte that is not UTF-8: the wizard says UTF-8,
// every other row is stored as the file spells it, the field with the stray byte as the BLOB of
// its bytes (the column is untyped), and the message says how the file was read and that one
// value was no text.
TEST_F(DefaultImportJourney, OneStrayByteBeyondTheFirstMegabytesKeepsTheFileUtf8)
{
    TABLEBROWSER &window = openOnSource();
    constexpr int kRows = 300000;
    QByteArray data = "k,v\n";
    for (int i = 1; i <= kRows; ++i)
        data += QByteArray::number(i) + ",Jos\xC3\xA9 \xE6\x9D\x8E " + QByteArray::number(i % 97) + "\n";
    data += QByteArray::number(kRows + 1) + ",caf\xE9\n";
    ASSERT_GT(data.size(), 5 << 20);
    const QString file = path(QStringLiteral("big.csv"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(data);
    }
    QString shown; // the encoding the wizard names before the import
    const QString told = importWithDefaults(window, QStringLiteral("big"), file,
                                            [&](ImportWizard &wizard) { shown = wizard.EditField4().Text(); });
    EXPECT_EQ(told, QStringLiteral("Successfully added %1 records.").arg(kRows + 1) + blobNote(1));
    EXPECT_EQ(shown, QStringLiteral("UTF-8"));
    EXPECT_EQ(
        FileCheck::rows(database, QString::fromUtf8("SELECT count(*) FROM big WHERE v = 'Jos\xC3\xA9 \xE6\x9D\x8E ' "
                                                    "|| (k % 97)")),
        QStringList{QString::number(kRows)});
    EXPECT_EQ(FileCheck::rows(database, QStringLiteral("SELECT hex(v) FROM big WHERE k = %1").arg(kRows + 1)),
              QStringList{QStringLiteral("636166E9")});
}

// The wizard's close box pressed while it imports: the import stops and is rolled back as with
// Cancel, the user is told so, and the window closes; the table is as it was.
TEST_F(DefaultImportJourney, ClosingTheWizardDuringAnImportCancelsIt)
{
    const QPointer<ImportWizard> wizard = openWizardOnManyRecords();
    ASSERT_TRUE(wizard) << "the wizard did not open on the file";
    TABLEBROWSER &window = *mainWindows().front();
    // Once the success counter moves, the window is closed as its close box closes it.
    bool closedWhileImporting = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!wizard || wizard->SuccessCounterText().Text().toLongLong() <= 0)
            return;
        watch.stop();
        closedWhileImporting = true;
        wizard->close();
    });
    watch.start();
    answerNextDialog(QString(), QStringLiteral("IMPORT"));
    clickControl(*wizard, importButton());
    watch.stop();
    ASSERT_TRUE(waitFor([&] { return !wizard || !wizard->isVisible(); }, 30000));
    EXPECT_TRUE(closedWhileImporting);
    EXPECT_EQ(ui().messages, QStringList{QStringLiteral("The import was cancelled.  Nothing was imported; the table "
                                                        "is as it was.")});
    const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
    if (menuEnabled(window, commit))
        menu(window, commit);
    EXPECT_EQ(FileCheck::rows(database, QStringLiteral("SELECT count(*), min(n), min(word) FROM t")),
              QStringList{QStringLiteral("1|0|kept")});
    EXPECT_FILE_SOUND(database);
}

// A quit while the wizard imports 300,000 records, as the user or the desktop gives it (Ctrl+Q
// in the wizard, the end of the session): the import is cancelled whole, the table as it was,
// and the program ends.
class ImportQuitJourney : public DefaultImportJourney {
protected:
    void expectQuitCancelsTheImportAndEnds(const std::function<void(ImportWizard &)> &quit)
    {
        // main() turns the end of the session into the quit.
        platform::TerminationSignals termination(
            [] { platform::Quitting::Request(platform::Quitting::Reason::SessionEnd); });
        const QPointer<ImportWizard> wizard = openWizardOnManyRecords();
        ASSERT_TRUE(wizard) << "the wizard did not open on the file";
        answerNextDialog(QString(), QStringLiteral("IMPORT"));
        // The import runs from the program's own event loop, as main() runs it; the quit comes
        // once the success counter moves.
        bool quitWhileImporting = false;
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!wizard || wizard->SuccessCounterText().Text().toLongLong() <= 0)
                return;
            watch.stop();
            quitWhileImporting = true;
            quit(*wizard);
        });
        watch.start();
        QTimer::singleShot(0, wizard, [&] { clickControl(*wizard, importButton()); });
        // Ended after 15 s if it runs on (the import alone takes a few seconds).
        QTimer runsOn;
        runsOn.setSingleShot(true);
        QObject::connect(&runsOn, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        runsOn.start(15000);
        EXPECT_EQ(QApplication::exec(), 0) << "the program runs on";
        EXPECT_TRUE(quitWhileImporting);
        EXPECT_TRUE(mainWindows().empty());
        EXPECT_EQ(FileCheck::rows(database, QStringLiteral("SELECT count(*), min(n), min(word) FROM t")),
                  QStringList{QStringLiteral("1|0|kept")});
        EXPECT_FILE_SOUND(database);
    }
};

TEST_F(ImportQuitJourney, TheEndOfTheSessionDuringAnImportCancelsItAndEndsTheProgram)
{
    expectQuitCancelsTheImportAndEnds([](ImportWizard &) { ::kill(::getpid(), SIGTERM); });
}

TEST_F(ImportQuitJourney, CtrlQInTheWizardDuringAnImportCancelsItAndEndsTheProgram)
{
    expectQuitCancelsTheImportAndEnds([](ImportWizard &wizard) {
        QTest::keyClick(wizard.focusWidget() ? wizard.focusWidget() : &wizard, Qt::Key_Q, Qt::ControlModifier);
    });
}

} // namespace
