// Committing a new content row, added with the Add button and not yet in its table: one
// INSERT of the columns the user changed (the others take the database's defaults), then a
// re-read of the stored row so the grid shows what the table keeps.
//
// A refused INSERT is reported and the row stays in the grid, still new and still edited, so
// what the user typed is not thrown away; committing it again retries the INSERT.
#include "mainwindow/TABLEBROWSER.h"

#include "content/NewRecordRow.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/RuntimeExceptions.h"
#include "platform/UI.h"
#include "resources/SuccessSound.h"
#include "sqltext/RecordEditSql.h"

namespace {

const mysqlFieldClass &fieldOfColumn(const listboxcanvasClass &grid, int64_t c)
{
    if (!grid.myfieldschema)
        throw platform::NilObjectException();
    const auto &field = grid.myfieldschema->idxfield[c + 1];
    if (!field)
        throw platform::NilObjectException();
    return *field;
}

} // namespace

bool TABLEBROWSER::insertnewrecord(int64_t row, const QString &sqlTable)
{
    listboxcanvasClass &grid = Contentlistbox();
    std::vector<RecordEditSql::InsertItem> items;
    for (int64_t c = 0; c < grid.columncount; ++c) {
        if (c == 0 && weneedtherowid)
            continue; // the hidden row-id column is no table column
        // A cell the user left as it opened is left to the database, which applies the
        // column's own default (or NULL), as an INSERT naming only the typed columns would.
        if (NewRecordRow::untouched(grid, row, c))
            continue;
        const mysqlFieldClass &field = fieldOfColumn(grid, c);
        const bool keyColumn = field.extra.compare(QStringLiteral("auto_increment"), Qt::CaseInsensitive) == 0;
        const RecordEditSql::CellValue cell =
            RecordEditSql::booleanWord({grid.cell(row, c), grid.cellisnull(row, c)}, field.type);
        if (keyColumn) {
            // A key the user typed is the row's key; an emptied one lets the database number it.
            const platform::DatabaseValue key =
                cell.text.isEmpty() ? platform::DatabaseValue() : RecordEditSql::boundValue(cell);
            items.push_back({grid.heading[c], {key, {}}});
            continue;
        }
        // What the user typed, an emptied cell as the empty text.
        if (const auto value = RecordEditSql::newRowValue(cell, QString()))
            items.push_back({grid.heading[c], *value});
    }
    const BoundStatement insert = RecordEditSql::insertStatement(sqlTable, items);
    if (!begincontentwrite())
        return false;
    mySuperDb->SQLExecute(insert.sql, insert.values);
    if (mySuperDb->errorcode() != 0) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + mySuperDb->errormessage());
        return false;
    }
    addingarecord = false;
    loadrecord(row, true);
    playding();
    return true;
}
