// The code export of the main window: a text file of REALbasic source that recreates the
// database's schema, and its rows when asked. Read through the window's facade, written line
// by line through the atomic text stream (the target is replaced only by a complete file).
//
// The statements run in the order that rebuilds the same database: tables and views, then the
// rows, then indexes and triggers (a trigger created before the rows would fire on every
// INSERT and change what they store). SQLite's own sqlite_ tables cannot be created by a
// statement and are left out, and so are the shadow tables of full-text and other virtual
// tables: the virtual table's CREATE makes them, and its rows are written through the virtual
// table itself (a full-text table's with their row ids, so that an external-content index
// indexes the same rows; a contentless one's through its shadow tables, which hold all it has).
// Generated columns are left out of the INSERTs: SQLite computes them. The AUTOINCREMENT
// counters follow the rows. Names and statements are written as the bytes SQLite keeps.
// The file's user_version and application_id are set as well, since the application that owns
// a file tells its own files by them. A table whose rows cannot be read is named in the report.
#include "importexport/MainWindowExports.h"

#include "mainwindow/MainWindowBase.h"
#include "dialogs/FileDialogs.h"
#include "importexport/ExportFileTypes.h"
#include "core/SuperDatabaseClass.h"
#include "importexport/RealStudioCodeWriter.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/text/TextOutputStream.h"
#include "platform/ui/UI.h"
#include "sqltext/ColumnListPragma.h"
#include "facadework/FacadeRead.h"

#include <QtCore/QRegularExpression>

#include <memory>

namespace {

// The schema objects in the order SQLite keeps them, without SQLite's own tables and without
// shadow tables (which only an SQLite that lists tables, 3.37 and later, can tell; an older one
// or a server reads the schema without that test).
const QString kSchemaQuery = QStringLiteral(
    "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "ORDER BY rowid");
const QString kSchemaWithoutShadowsQuery = QStringLiteral(
    "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "AND name NOT IN (SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'shadow') ORDER BY rowid");
// What the dialog that asks for the file is titled.
const QString kSaveTitle = QStringLiteral("Save Real Studio \"Create db\" Code");

struct SchemaObject {
    QString type;
    QString name;
    QString sql;
};

void writeLines(platform::TextOutputStream &out, const QStringList &lines)
{
    for (const QString &line : lines)
        out.WriteLine(line);
}

bool readSchema(SuperDatabaseClass *db, std::vector<SchemaObject> &objects)
{
    if (!db)
        return false;
    platform::RecordSetRef schema = db->SQLSelect(kSchemaWithoutShadowsQuery);
    if (!schema)
        schema = db->SQLSelect(kSchemaQuery);
    if (!schema)
        return false;
    // Names and statements as the bytes SQLite keeps: a name in Latin-1 bytes is that name.
    const auto stored = [&](int64_t field) { return platform::storedText(schema->IdxField(field).Value().bytes); };
    for (schema->MoveFirst(); !schema->EOF_(); schema->MoveNext())
        objects.push_back({schema->IdxField(1).StringValue(), stored(2), stored(3)});
    return true;
}

bool isTableOrView(const SchemaObject &object)
{
    return object.type == QLatin1String("table") || object.type == QLatin1String("view");
}

void writeSchemaLines(platform::TextOutputStream &out, const std::vector<SchemaObject> &objects, bool tablesAndViews)
{
    for (const SchemaObject &object : objects)
        if (isTableOrView(object) == tablesAndViews)
            out.WriteLine(RealStudioCodeWriter::statementLine(object.sql));
}

// A full-text table: its row ids are no column of its own, yet an index of another table's rows
// (external content) must keep them.
bool isFullTextTable(const SchemaObject &object)
{
    static const QRegularExpression fullText(
        QStringLiteral("^\\s*CREATE\\s+VIRTUAL\\s+TABLE\\b.*\\bUSING\\s+fts[345]\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return object.type == QLatin1String("table") && fullText.match(object.sql).hasMatch();
}

// A contentless full-text table (content=''): it keeps no values of its own, only its index, in
// its shadow tables. Those rows are what carries it over, as the sqlite3 program's dump does.
bool isContentless(const SchemaObject &object)
{
    static const QRegularExpression contentless(QStringLiteral("\\bUSING\\s+fts5\\b.*\\bcontent\\s*=\\s*(''|\"\")"),
                                                QRegularExpression::CaseInsensitiveOption |
                                                    QRegularExpression::DotMatchesEverythingOption);
    return isFullTextTable(object) && contentless.match(object.sql).hasMatch();
}

// The columns an INSERT can give a value, by their stored names: not the generated ones (SQLite
// refuses a value for them and computes them itself).
QStringList insertableColumns(SuperDatabaseClass &db, const QString &table)
{
    platform::RecordSetRef columns =
        ColumnListPragma::read([&](const QString &sql) { return db.SQLSelect(sql); }, table);
    QStringList names;
    for (; columns && !columns->EOF_(); columns->MoveNext())
        if (ColumnListPragma::hiddenKind(*columns) == 0)
            names << platform::storedText(columns->IdxField(2).Value().bytes);
    return names;
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names)
        quoted << platform::quoteIdentifier(name);
    return quoted.join(QLatin1Char(','));
}

// A full-text table's rows with their row ids, any other table's with the columns it takes;
// `columns` gets their names.
platform::RecordSetRef readRows(SuperDatabaseClass &db, const SchemaObject &table, QStringList &columns)
{
    const QString quoted = platform::quoteIdentifier(table.name);
    columns = insertableColumns(db, table.name);
    if (isFullTextTable(table))
        if (platform::RecordSetRef rows = db.SQLSelect(QStringLiteral("SELECT rowid, * FROM ") + quoted)) {
            columns.prepend(QStringLiteral("rowid"));
            return rows;
        }
    if (columns.isEmpty())
        return db.SQLSelect(QStringLiteral("SELECT * FROM ") + quoted);
    return db.SQLSelect(QStringLiteral("SELECT ") + quotedList(columns) + QStringLiteral(" FROM ") + quoted);
}

// One INSERT per row; `named` are the columns' stored names (the record set's own when empty).
void writeInserts(platform::TextOutputStream &out, const QString &table, platform::RecordSet &rows,
                  QStringList columns = {})
{
    if (rows.RecordCount() == 0)
        return; // an empty record set has no fields to name
    if (columns.size() != rows.FieldCount()) {
        columns.clear();
        for (int64_t j = 1; j <= rows.FieldCount(); ++j)
            columns << rows.IdxField(j).Name();
    }
    std::vector<platform::DatabaseValue> values;
    for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext()) {
        values.clear();
        for (int64_t j = 1; j <= rows.FieldCount(); ++j)
            values.push_back(rows.IdxField(j).Value());
        out.WriteLine(
            RealStudioCodeWriter::statementLine(RealStudioCodeWriter::insertStatement(table, columns, values)));
    }
}

// The shadow tables of a contentless FTS5 table, emptied of what its CREATE put there and given
// this file's rows. False when one could not be read.
bool writeShadowRows(platform::TextOutputStream &out, SuperDatabaseClass &db, const SchemaObject &object)
{
    for (const char *suffix : {"_data", "_idx", "_docsize", "_config"}) {
        const QString shadow = object.name + QLatin1String(suffix);
        const QString quoted = platform::quoteIdentifier(shadow);
        platform::RecordSetRef rows = db.SQLSelect(QStringLiteral("SELECT * FROM ") + quoted);
        if (!rows)
            return false;
        out.WriteLine(RealStudioCodeWriter::statementLine(QStringLiteral("DELETE FROM ") + quoted));
        writeInserts(out, shadow, *rows);
    }
    return true;
}

// False when the table's rows could not be read.
bool writeTableRows(platform::TextOutputStream &out, SuperDatabaseClass &db, const SchemaObject &object)
{
    if (isContentless(object))
        return writeShadowRows(out, db, object);
    QStringList columns;
    platform::RecordSetRef rows = readRows(db, object, columns);
    if (!rows)
        return false;
    writeInserts(out, object.name, *rows, columns);
    return true;
}

// The tables whose rows could not be read.
QStringList writeRowLines(platform::TextOutputStream &out, SuperDatabaseClass &db,
                          const std::vector<SchemaObject> &objects)
{
    QStringList skipped;
    for (const SchemaObject &object : objects)
        if (object.type == QLatin1String("table") && !writeTableRows(out, db, object))
            skipped << object.name;
    return skipped;
}

// The AUTOINCREMENT counters, set as this file has them once the rows are in: a counter above
// the largest id keeps the ids it promised never to hand out again. None when the file has no
// such table.
QStringList counterLines(SuperDatabaseClass &db)
{
    QStringList lines;
    platform::RecordSetRef counters = db.SQLSelect(QStringLiteral("SELECT name, seq FROM sqlite_sequence"));
    for (; counters && !counters->EOF_(); counters->MoveNext()) {
        const QString name = platform::quoteLiteral(platform::storedText(counters->IdxField(1).Value().bytes));
        lines << RealStudioCodeWriter::statementLine(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ") + name)
              << RealStudioCodeWriter::statementLine(
                     QStringLiteral("INSERT INTO sqlite_sequence(name, seq) VALUES(%1, %2)")
                         .arg(name, RealStudioCodeWriter::valueLiteral(counters->IdxField(2).Value())));
    }
    return lines;
}

// The statements that give the new file the stamps of this one.
QStringList fileStampLines(SuperDatabaseClass &db)
{
    QStringList lines;
    for (const char *pragma : {"user_version", "application_id"}) {
        platform::RecordSetRef value = db.SQLSelect(QStringLiteral("PRAGMA ") + QLatin1String(pragma));
        const int64_t number = value && !value->EOF_() ? value->IdxField(1).IntegerValue() : 0;
        lines << RealStudioCodeWriter::statementLine(
            QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(pragma)).arg(number));
    }
    return lines;
}

// How a code export ended, told on the interface thread once it is over.
struct CodeExportOutcome {
    enum class Step { SchemaUnread, FileUncreated, FileUnwritten, Written } step = Step::SchemaUnread;
    QStringList skipped; // the tables whose rows could not be read
};

// Reads the schema (and the rows when asked) and writes the file: on the interface thread for
// a local file, on a task for a server's, where it touches only the facade and the file.
CodeExportOutcome writeCodeFile(SuperDatabaseClass *db, const platform::FolderItem &file, bool includerecords)
{
    using Step = CodeExportOutcome::Step;
    CodeExportOutcome outcome;
    std::vector<SchemaObject> objects;
    if (!readSchema(db, objects))
        return outcome;
    platform::TextOutputStream out;
    if (!out.Create(file)) {
        outcome.step = Step::FileUncreated;
        return outcome;
    }
    writeLines(out, RealStudioCodeWriter::openingLines());
    writeLines(out, fileStampLines(*db));
    writeSchemaLines(out, objects, true);
    if (includerecords)
        outcome.skipped = writeRowLines(out, *db, objects);
    writeLines(out, counterLines(*db));
    writeSchemaLines(out, objects, false);
    writeLines(out, RealStudioCodeWriter::closingLines());
    outcome.step = out.Close() ? Step::Written : Step::FileUnwritten;
    return outcome;
}

void tellOutcome(const CodeExportOutcome &outcome, const platform::FolderItem &file)
{
    using Step = CodeExportOutcome::Step;
    if (outcome.step == Step::SchemaUnread) {
        platform::ui().MsgBox(QStringLiteral("The database's schema could not be read.  No file was created."));
        return;
    }
    if (outcome.step != Step::Written) {
        platform::ui().MsgBox(QStringLiteral("Could not create the file."));
        return;
    }
    if (!outcome.skipped.isEmpty()) {
        platform::ui().MsgBox(QStringLiteral("Your file was created without the rows of these tables, which could not "
                                             "be read: ") +
                              outcome.skipped.join(QStringLiteral(", ")) + QStringLiteral("\n") + file.NativePath());
        return;
    }
    platform::ui().MsgBox(QStringLiteral("Your file was successfully created: ") + file.NativePath());
}

} // namespace

// A server's schema and rows are read on a task, so that the wait for each reply nests in no
// other window's wait; the outcome is told when the task is over, as a file's is at once.
void MainWindowExports::droprbcreatedbcode(bool includerecords)
{
    const platform::FolderItem file = FileDialogs::GetSaveFolderItem(&window, ExportFileTypes::sourceCode(),
                                                                     QStringLiteral("Createdbcode.txt"), kSaveTitle);
    if (!file.IsValid())
        return;
    if (!FacadeRead::offUiThread(window)) {
        tellOutcome(writeCodeFile(window.mySuperDb.get(), file, includerecords), file);
        return;
    }
    auto outcome = std::make_shared<CodeExportOutcome>();
    FacadeRead::start(
        window,
        [outcome, file, includerecords](SuperDatabaseClass &db) {
            *outcome = writeCodeFile(&db, file, includerecords);
        },
        [outcome, file](MainWindowBase &, const QString &fault) {
            // A read that threw left its file unclosed, so the target is as it was.
            if (!fault.isEmpty())
                platform::ui().MsgBox(QStringLiteral("Could not create the file: ") + fault);
            else
                tellOutcome(*outcome, file);
        });
}
