// The code export of the main window: a text file of REALbasic source that recreates the
// database's schema, and its rows when asked. Read through the window's facade, written line
// by line through the atomic text stream (the target is replaced only by a complete file).
#include "mainwindow/TABLEBROWSER.h"

#include "app/FileDialogs.h"
#include "core/SuperDatabaseClass.h"
#include "importexport/RealStudioCodeWriter.h"
#include "platform/RecordSet.h"
#include "platform/SpecialFolder.h"
#include "platform/SqlText.h"
#include "platform/TextOutputStream.h"
#include "platform/UI.h"

namespace {

void writeLines(platform::TextOutputStream &out, const QStringList &lines)
{
    for (const QString &line : lines)
        out.WriteLine(line);
}

void writeSchemaLines(platform::TextOutputStream &out, SuperDatabaseClass *db)
{
    platform::RecordSetRef schema = db ? db->SQLSelect(QStringLiteral("Select sql from sqlite_master")) : nullptr;
    if (!schema)
        return;
    for (schema->MoveFirst(); !schema->EOF_(); schema->MoveNext()) {
        const QString sql = schema->IdxField(1).StringValue();
        if (!sql.isEmpty())
            out.WriteLine(RealStudioCodeWriter::statementLine(sql));
    }
}

void writeTableRows(platform::TextOutputStream &out, SuperDatabaseClass &db, const QString &table)
{
    if (table.compare(QLatin1String("sqlite_sequence"), Qt::CaseInsensitive) == 0)
        return;
    platform::RecordSetRef rows = db.SQLSelect(QStringLiteral("SELECT * FROM ") + platform::quoteIdentifier(table));
    if (!rows || rows->RecordCount() == 0)
        return;
    QStringList columns;
    for (int64_t j = 1; j <= rows->FieldCount(); ++j)
        columns << rows->IdxField(j).Name();
    for (rows->MoveFirst(); !rows->EOF_(); rows->MoveNext()) {
        QStringList values;
        for (int64_t j = 1; j <= rows->FieldCount(); ++j)
            values << rows->IdxField(j).StringValue();
        out.WriteLine(RealStudioCodeWriter::statementLine(RealStudioCodeWriter::insertStatement(table, columns, values)));
    }
}

void writeRowLines(platform::TextOutputStream &out, SuperDatabaseClass *db)
{
    platform::RecordSetRef tables = db ? db->tableschema() : nullptr;
    if (!tables)
        return;
    QStringList names;
    for (tables->MoveFirst(); !tables->EOF_(); tables->MoveNext())
        names << tables->IdxField(1).StringValue();
    for (const QString &table : names)
        writeTableRows(out, *db, table);
}

} // namespace

void TABLEBROWSER::droprbcreatedbcode(bool includerecords)
{
    const platform::FolderItem file = FileDialogs::GetSaveFolderItem(
        this, QStringLiteral("text"), QStringLiteral("Createdbcode.txt"), QStringLiteral("Drop REAL Database Create Code"),
        platform::SpecialFolder::Desktop().NativePath());
    if (!file.IsValid())
        return;
    platform::TextOutputStream out;
    if (!out.Create(file)) {
        platform::ui().MsgBox(QStringLiteral("Could not create the file."));
        return;
    }
    writeLines(out, RealStudioCodeWriter::openingLines());
    writeSchemaLines(out, mySuperDb.get());
    if (includerecords)
        writeRowLines(out, mySuperDb.get());
    writeLines(out, RealStudioCodeWriter::closingLines());
    if (!out.Close()) {
        platform::ui().MsgBox(QStringLiteral("Could not create the file."));
        return;
    }
    platform::ui().MsgBox(QStringLiteral("Your file was successfully created: ") + file.NativePath());
}
