// The code export of the main window: a text file of REALbasic source that recreates the
// database's schema, and its rows when asked. Read through the window's facade, written line
// by line through the atomic text stream (the target is replaced only by a complete file).
//
// The statements run in the order that rebuilds the same database: tables and views, then the
// rows, then indexes and triggers (a trigger created before the rows would fire on every
// INSERT and change what they store). SQLite's own sqlite_ tables cannot be created by a
// statement and are left out; a table whose rows cannot be read is named in the report.
#include "importexport/MainWindowExports.h"

#include "mainwindow/MainWindowBase.h"
#include "dialogs/FileDialogs.h"
#include "importexport/ExportFileTypes.h"
#include "core/SuperDatabaseClass.h"
#include "importexport/RealStudioCodeWriter.h"
#include "platform/RecordSet.h"
#include "platform/SqlText.h"
#include "platform/TextOutputStream.h"
#include "platform/UI.h"

namespace {

// The schema objects of one kind group, in the order SQLite keeps them.
const QString kSchemaQuery = QStringLiteral(
    "SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
    "ORDER BY rowid");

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
    platform::RecordSetRef schema = db ? db->SQLSelect(kSchemaQuery) : nullptr;
    if (!schema)
        return false;
    for (schema->MoveFirst(); !schema->EOF_(); schema->MoveNext())
        objects.push_back(
            {schema->IdxField(1).StringValue(), schema->IdxField(2).StringValue(), schema->IdxField(3).StringValue()});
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

// False when the table's rows could not be read.
bool writeTableRows(platform::TextOutputStream &out, SuperDatabaseClass &db, const QString &table)
{
    platform::RecordSetRef rows = db.SQLSelect(QStringLiteral("SELECT * FROM ") + platform::quoteIdentifier(table));
    if (!rows)
        return false;
    if (rows->RecordCount() == 0)
        return true;
    QStringList columns;
    for (int64_t j = 1; j <= rows->FieldCount(); ++j)
        columns << rows->IdxField(j).Name();
    std::vector<platform::DatabaseValue> values;
    for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext()) {
        values.clear();
        for (int64_t j = 1; j <= rows->FieldCount(); ++j)
            values.push_back(rows->IdxField(j).Value());
        out.WriteLine(
            RealStudioCodeWriter::statementLine(RealStudioCodeWriter::insertStatement(table, columns, values)));
    }
    return true;
}

// The tables whose rows could not be read.
QStringList writeRowLines(platform::TextOutputStream &out, SuperDatabaseClass &db,
                          const std::vector<SchemaObject> &objects)
{
    QStringList skipped;
    for (const SchemaObject &object : objects)
        if (object.type == QLatin1String("table") && !writeTableRows(out, db, object.name))
            skipped << object.name;
    return skipped;
}

} // namespace

void MainWindowExports::droprbcreatedbcode(bool includerecords)
{
    const platform::FolderItem file = FileDialogs::GetSaveFolderItem(&window, ExportFileTypes::sourceCode(),
                                                                     QStringLiteral("Createdbcode.txt"),
                                                                     QStringLiteral("Drop REAL Database Create Code"));
    if (!file.IsValid())
        return;
    std::vector<SchemaObject> objects;
    if (!readSchema(window.mySuperDb.get(), objects)) {
        platform::ui().MsgBox(QStringLiteral("The database's schema could not be read.  No file was created."));
        return;
    }
    platform::TextOutputStream out;
    if (!out.Create(file)) {
        platform::ui().MsgBox(QStringLiteral("Could not create the file."));
        return;
    }
    writeLines(out, RealStudioCodeWriter::openingLines());
    writeSchemaLines(out, objects, true);
    QStringList skipped;
    if (includerecords)
        skipped = writeRowLines(out, *window.mySuperDb, objects);
    writeSchemaLines(out, objects, false);
    writeLines(out, RealStudioCodeWriter::closingLines());
    if (!out.Close()) {
        platform::ui().MsgBox(QStringLiteral("Could not create the file."));
        return;
    }
    if (!skipped.isEmpty()) {
        platform::ui().MsgBox(QStringLiteral("Your file was created without the rows of these tables, which could not "
                                             "be read: ") +
                              skipped.join(QStringLiteral(", ")) + QStringLiteral("\n") + file.NativePath());
        return;
    }
    platform::ui().MsgBox(QStringLiteral("Your file was successfully created: ") + file.NativePath());
}
