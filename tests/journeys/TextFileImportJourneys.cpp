// Importing the text files other programs write: a spreadsheet's "Unicode text" (UTF-16 LE
// with its byte order mark and tabs), UTF-16 BE, UTF-16 without a mark, UTF-8 with a byte order mark, Windows-1252
// with semicolons, a quoted names line with the separator inside, and ragged rows. Each file is
// written by Python's csv module in its real encoding, imported through the wizard with real
// input, and the table is compared value by value with what Python's csv module reads from
// the same file.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "importexport/ImportWizard.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextField.h"
#include "support/ControlContents.h"
#include "support/SqlFixture.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QProcess>
#include <QtCore/QStringDecoder>

#include <sqlite3.h>

namespace {

// Python's csv module writes `rows` into `file` in `encoding` (a byte order mark first when
// `mark`), fields ending at `separator`, lines at CR LF, as spreadsheets end them.
bool writeWithPython(const QString &file, const QJsonArray &rows, const QString &encoding, bool mark,
                     const QString &separator)
{
    static const char script[] = "import csv, json, sys\n"
                                 "f = open(sys.argv[1], 'w', encoding=sys.argv[2], newline='')\n"
                                 "if sys.argv[3] == '1': f.write('\\ufeff')\n"
                                 "csv.writer(f, delimiter=sys.argv[4], lineterminator='\\r\\n')"
                                 ".writerows(json.loads(sys.stdin.read()))\n";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file, encoding,
                                             mark ? QStringLiteral("1") : QStringLiteral("0"), separator});
    python.write(QJsonDocument(rows).toJson());
    python.closeWriteChannel();
    return python.waitForFinished(20000) && python.exitCode() == 0;
}

// The records of `file` as Python's csv module reads it in `encoding`.
QList<QStringList> readWithPython(const QString &file, const QString &encoding, const QString &separator)
{
    static const char script[] = "import csv, json, sys\n"
                                 "f = open(sys.argv[1], encoding=sys.argv[2], newline='')\n"
                                 "print(json.dumps(list(csv.reader(f, delimiter=sys.argv[3]))))\n";
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(script), file, encoding, separator});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        return {{QStringLiteral("<python failed: %1>").arg(QString::fromUtf8(python.readAllStandardError()))}};
    QList<QStringList> records;
    for (const QJsonValue &row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue &field : row.toArray())
            fields << field.toString();
        records << fields;
    }
    return records;
}

// Every row of `table` from a second connection, NULL as "<null>", a text that is not valid
// UTF-8 as "<invalid UTF-8>", any other storage class named.
QList<QStringList> tableRows(const QString &database, const QString &table)
{
    QList<QStringList> rows;
    sqlite3 *db = nullptr;
    sqlite3_open_v2(database.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    const QByteArray sql = "SELECT * FROM \"" + table.toUtf8() + "\" ORDER BY rowid";
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        QStringList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const int type = sqlite3_column_type(statement, i);
            const QByteArray bytes(static_cast<const char *>(sqlite3_column_blob(statement, i)),
                                   sqlite3_column_bytes(statement, i));
            if (type == SQLITE_NULL)
                row << QStringLiteral("<null>");
            else if (type != SQLITE_TEXT)
                row << QStringLiteral("<type %1>").arg(type);
            else if (!QByteArrayView(bytes).isValidUtf8())
                row << QStringLiteral("<invalid UTF-8>");
            else // a byte order mark at the start is kept, to be seen
                row << QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom)(bytes);
        }
        rows << row;
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// What the table should hold for `records`: each record cut to or filled up with NULL to
// `columns` values.
QList<QStringList> asStored(QList<QStringList> records, int columns)
{
    for (QStringList &record : records) {
        record = record.mid(0, columns);
        while (record.size() < columns)
            record << QStringLiteral("<null>");
    }
    return records;
}

QJsonArray jsonRows(const QList<QStringList> &rows)
{
    QJsonArray array;
    for (const QStringList &row : rows)
        array.append(QJsonArray::fromStringList(row));
    return array;
}

struct FileCase {
    const char *what;
    const char *fileName;
    const char *pythonWrites; // the codec Python writes with
    bool mark;
    const char *pythonReads; // the codec Python reads the file back with
    const char *separator;
    const char *delimiterItem; // the wizard's delimiter popup item, or "" to keep its preset
    bool firstLineIsNames;
    QList<QStringList> rows;
    const char *encodingShown;
    QStringList sourceFields; // the fields the wizard lists
};

class TextFileImportJourney : public Journey {
protected:
    // File > Import > CSV / TAB... on the table the content page shows, `file` picked; the
    // wizard that opens.
    ImportWizard *openImportWizard(TABLEBROWSER &window, const QString &file)
    {
        answerNextDialog(QString(), QStringLiteral("OK"));
        ui().openFiles.push_back(file);
        menu(window, {QStringLiteral("File"), QStringLiteral("Import"), QStringLiteral("CSV / TAB...")});
        waitFor([] { return shownWindow<ImportWizard>() != nullptr; }, 5000);
        settle(200);
        return shownWindow<ImportWizard>();
    }

    // Every field mapped and Import pressed, the field count confirmed (what that dialog said
    // lands in dialogTexts); returns once the wizard has reported.
    void importAll(ImportWizard &wizard, const QString &viewErrors = QString())
    {
        clickControl(wizard, mapAllButton());
        settle();
        const qsizetype before = ui().messages.size();
        answerNextDialog(QString(), QStringLiteral("IMPORT"));
        if (!viewErrors.isEmpty())
            answerNextDialog(QString(), viewErrors);
        clickControl(wizard, importButton());
        ASSERT_TRUE(waitFor([&] { return ui().messages.size() > before && !shownWindow<ImportWizard>(); }, 20000));
        settle(200);
        const QStringList commit{QStringLiteral("Edit"), QStringLiteral("Commit Transaction")};
        if (menuEnabled(front(), commit))
            menu(front(), commit);
        settle(200);
    }
};

TEST_F(TextFileImportJourney, FilesOtherProgramsWriteImportAsPythonsCsvReadsThem)
{
    const QList<QStringList> people{{"Name", "City", "Note"},
                                    {"M\u00fcller", "K\u00f6ln", "\u20acuro 5"},
                                    {"Zo\u00eb \"Z\"", "Paris; France", "two\r\nlines"},
                                    {"\u5f20\u4f1f", "\u5317\u4eac", "tab\there"}};
    const QList<QStringList> western{
        {"Name", "Stadt"}, {"M\u00fcller", "\u20acuro"}, {"Stra\u00dfe \u201cq\u201d", "x"}};
    const FileCase cases[] = {
        {"UTF-16 LE with mark and tabs",
         "unicode.txt",
         "utf-16-le",
         true,
         "utf-16",
         "\t",
         "",
         true,
         people,
         "UTF-16 LE",
         {"Name", "City", "Note"}},
        {"UTF-16 BE with mark",
         "be.csv",
         "utf-16-be",
         true,
         "utf-16",
         ",",
         "",
         true,
         people,
         "UTF-16 BE",
         {"Name", "City", "Note"}},
        // Without a mark, as some tools write it: every other byte of its start is 00.
        {"UTF-16 LE without mark",
         "nomark-le.txt",
         "utf-16-le",
         false,
         "utf-16-le",
         "\t",
         "",
         true,
         people,
         "UTF-16 LE",
         {"Name", "City", "Note"}},
        {"UTF-16 BE without mark",
         "nomark-be.csv",
         "utf-16-be",
         false,
         "utf-16-be",
         ",",
         "",
         true,
         people,
         "UTF-16 BE",
         {"Name", "City", "Note"}},
        {"UTF-8 with mark and names",
         "bom.csv",
         "utf-8",
         true,
         "utf-8-sig",
         ",",
         "",
         true,
         people,
         "UTF-8 (with byte order mark)",
         {"Name", "City", "Note"}},
        // A quoted first field right after the mark: its quotes enclose it, as in any record.
        {"UTF-8 with mark, no names",
         "bomdata.csv",
         "utf-8",
         true,
         "utf-8-sig",
         ",",
         "",
         false,
         {{"1, one", "a"}, {"2", "b\"c"}},
         "UTF-8 (with byte order mark)",
         {"1, one", "a"}},
        {"Windows-1252 with semicolons",
         "western.csv",
         "cp1252",
         false,
         "cp1252",
         ";",
         "semicolon",
         true,
         western,
         "Windows-1252",
         {"Name", "Stadt"}},
        {"quoted names with the separator inside",
         "names.csv",
         "utf-8",
         false,
         "utf-8",
         ",",
         "",
         true,
         {{"last, first", "age"}, {"Doe, Jane", "41"}},
         "UTF-8",
         {"last, first", "age"}},
    };
    QString script;
    for (size_t i = 0; i < std::size(cases); ++i) {
        QStringList columns;
        for (qsizetype c = 0; c < cases[i].rows.front().size(); ++c)
            columns << QStringLiteral("c%1 TEXT").arg(c + 1);
        script += QStringLiteral("CREATE TABLE t%1(%2);").arg(i).arg(columns.join(QLatin1Char(',')));
    }
    const QString database = path(QStringLiteral("files.sqlite"));
    SqlFixture::run(database, script);
    launch({database});
    TABLEBROWSER &window = front();
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FileCase &c = cases[i];
        SCOPED_TRACE(c.what);
        const QString file = path(QString::fromLatin1(c.fileName));
        const QString separator = QString::fromLatin1(c.separator);
        ASSERT_TRUE(writeWithPython(file, jsonRows(c.rows), QString::fromLatin1(c.pythonWrites), c.mark, separator));
        const QList<QStringList> python = readWithPython(file, QString::fromLatin1(c.pythonReads), separator);
        ASSERT_EQ(python, c.rows); // the fixture is what it claims to be
        const QString table = QStringLiteral("t%1").arg(i);
        ASSERT_TRUE(chooseTable(window, table));
        ImportWizard *wizard = openImportWizard(window, file);
        ASSERT_TRUE(wizard);
        if (*c.delimiterItem) {
            ASSERT_TRUE(choosePopupRow(wizard->PopupMenu1(), QString::fromLatin1(c.delimiterItem)));
        }
        EXPECT_EQ(wizard->EditField4().Text(), QString::fromLatin1(c.encodingShown));
        EXPECT_EQ(wizard->EditField3().Text(), QStringLiteral("CRLF"));
        EXPECT_EQ(listColumn(wizard->ControlAs<platform::Listbox>(importSourceList()), 0), c.sourceFields);
        dialogTexts.clear();
        importAll(*wizard);
        ASSERT_FALSE(dialogTexts.isEmpty());
        EXPECT_TRUE(
            dialogTexts.front().contains(QStringLiteral("having %1 fields per record").arg(c.rows.front().size())))
            << dialogTexts.front().toStdString();
        // The message names the encoding the file was read in when it is not plain UTF-8.
        const QString encoding = QString::fromLatin1(c.encodingShown);
        EXPECT_EQ(ui().messages.last(), QStringLiteral("Successfully added %1 records.").arg(c.rows.size()) +
                                            (encoding == QLatin1String("UTF-8")
                                                 ? QString()
                                                 : QStringLiteral("  The file was read as %1.").arg(encoding)));
        EXPECT_EQ(tableRows(database, table), python);
    }
    EXPECT_FILE_SOUND(database);
}

// Rows with more and fewer fields than the names line: the extra fields are left out and the
// missing ones stay NULL, and the report says how many records were so and on which lines
// they stand (a quoted line end makes a record's line differ from its number).
TEST_F(TextFileImportJourney, RaggedRowsAreCountedAndNamedByLine)
{
    const QList<QStringList> rows{{"a", "b", "c"},          {"1", "2", "3"}, {"4", "5", "6", "extra"},
                                  {"two\nlines", "8", "9"}, {"10"},          {"11", "12", "13", "x", "y"}};
    const QString database = path(QStringLiteral("ragged.sqlite"));
    SqlFixture::run(database, QStringLiteral("CREATE TABLE t(c1 TEXT, c2 TEXT, c3 TEXT);"));
    const QString file = path(QStringLiteral("ragged.csv"));
    ASSERT_TRUE(writeWithPython(file, jsonRows(rows), QStringLiteral("utf-8"), false, QStringLiteral(",")));
    const QList<QStringList> python = readWithPython(file, QStringLiteral("utf-8"), QStringLiteral(","));
    ASSERT_EQ(python, rows);
    launch({database});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    ImportWizard *wizard = openImportWizard(window, file);
    ASSERT_TRUE(wizard);
    clickControl(*wizard, importFirstLineBox()); // the names line is not a record
    importAll(*wizard, QStringLiteral("View Errors"));
    EXPECT_TRUE(ui().messages.contains(
        QStringLiteral("Added 5 records.  2 records had more fields than the 3 of the first line: their extra fields "
                       "were not imported.  1 record had fewer fields than the 3 of the first line: the columns of "
                       "their missing fields were not set.")))
        << ui().messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(tableRows(database, QStringLiteral("t")), asStored(python.mid(1), 3));
    // Data records counted from the first after the names line; lines counted in the file.
    settle(300);
    QStringList shown;
    for (QWidget *top : topLevelWidgets())
        shown << visibleTexts(top);
    const QString errors = shown.join(QLatin1Char('\n'));
    for (const char *line : {"Record # 2 (line 3) has 4 fields; the first line has 3.",
                             "Record # 4 (line 6) has 1 fields; the first line has 3.",
                             "Record # 5 (line 7) has 5 fields; the first line has 3."})
        EXPECT_TRUE(errors.contains(QString::fromUtf8(line))) << line << "\n" << errors.toStdString();
    // The error lines are no picture: the viewer does not offer to show them as one.
    EXPECT_FALSE(errors.contains(QStringLiteral("View Base64 as Jpeg"))) << errors.toStdString();
    EXPECT_FILE_SOUND(database);
}

// A data file of one very long line and no line end (a million fields): the wizard lists only
// the fields the table's columns can take, still counts them all, and imports the line; its
// cost grows with the line, so opening it takes seconds, not minutes.
TEST_F(TextFileImportJourney, AVeryLongFirstLineOpensAtOnceAndListsWhatCanBeMapped)
{
    constexpr int kFields = 1000000;
    QByteArray line;
    line.reserve(kFields * 8);
    for (int i = 1; i <= kFields; ++i)
        line += (i > 1 ? "," : "") + QByteArray::number(i);
    const QString file = path(QStringLiteral("wide.csv"));
    {
        QFile data(file);
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(line);
    }
    const QString database = path(QStringLiteral("wide.sqlite"));
    SqlFixture::run(database, QStringLiteral("CREATE TABLE t(a TEXT, b TEXT, c TEXT);"));
    launch({database});
    TABLEBROWSER &window = front();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    QElapsedTimer opening;
    opening.start();
    ImportWizard *wizard = openImportWizard(window, file);
    ASSERT_TRUE(wizard);
    // The line is read off the user-interface thread: the names show once it has been read.
    EXPECT_TRUE(waitFor(
        [&] {
            return listColumn(wizard->ControlAs<platform::Listbox>(importSourceList()), 0) ==
                   QStringList{"1", "2", "3"};
        },
        15000));
    EXPECT_LT(opening.elapsed(), 15000);
    EXPECT_EQ(listColumn(wizard->ControlAs<platform::Listbox>(importSourceList()), 0), (QStringList{"1", "2", "3"}));
    dialogTexts.clear();
    importAll(*wizard);
    ASSERT_FALSE(dialogTexts.isEmpty());
    EXPECT_TRUE(dialogTexts.front().contains(QStringLiteral("having %1 fields per record").arg(kFields)))
        << dialogTexts.front().toStdString();
    EXPECT_EQ(ui().messages.last(), QStringLiteral("Successfully added 1 record."));
    EXPECT_EQ(tableRows(database, QStringLiteral("t")), (QList<QStringList>{{"1", "2", "3"}}));
}

} // namespace
