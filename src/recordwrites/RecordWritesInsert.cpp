// Committing a new content row, added with the Add button and not yet in its table: one
// INSERT of the columns the user changed (the others take the database's defaults), then a
// re-read of the stored row so the grid shows what the table keeps.
//
// A refused INSERT is reported and its row stays, with what was typed, as the user's pending
// row, marked with the refusal's cause, until the user changes it (and it is written) or takes
// it back (and it leaves the grid).
#include "mainwindow/MainWindowBase.h"
#include "prefs/Prefsmodule.h"
#include "recordwrites/RecordWrites.h"
#include "contentrows/ContentLoadState.h"

#include "recordwrites/NewRecordRow.h"
#include "recordwrites/RowWriting.h"
#include "core/FieldSchemaClass.h"
#include "core/SuperDatabaseClass.h"
#include "core/WriteRefusal.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PopupMenu.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/ui/UI.h"
#include "resources/SuccessSound.h"
#include "sqltext/RecordEditSql.h"
#include "platform/cubesql/CubeSQLProtocol.h"

#include <memory>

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

void RecordWrites::insertnewrecord(int64_t row, const QString &sqlTable, std::function<void(bool)> done)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    std::vector<RecordEditSql::InsertItem> items;
    for (int64_t c = 0; c < grid.columncount; ++c) {
        if (c == 0 && ContentLoadState::of(window).weneedtherowid)
            continue; // the hidden row-id column is no table column
        // A cell the user left as it opened is left to the database, which applies the
        // column's own default (or NULL), as an INSERT naming only the typed columns would.
        if (NewRecordRow::untouched(grid, row, c))
            continue;
        // Nor is a column the program never writes (a generated one): SQLite fills it.
        if (!grid.columnreadonlyreason(c).isEmpty())
            continue;
        const mysqlFieldClass &field = fieldOfColumn(grid, c);
        const bool keyColumn = field.extra.compare(QStringLiteral("auto_increment"), Qt::CaseInsensitive) == 0;
        const RecordEditSql::CellValue cell = RecordEditSql::booleanWord(
            {grid.cell(row, c), grid.cellisnull(row, c), {}, grid.cellvalue(row, c).bytes}, field.type);
        if (keyColumn) {
            // A key the user typed is the row's key; an emptied one lets the database number it.
            const platform::DatabaseValue key = cell.text.isEmpty() ? platform::DatabaseValue()
                                                                    : RecordEditSql::boundValue(cell);
            items.push_back({grid.heading[c], {key, {}}});
            continue;
        }
        // What the user typed, an emptied cell as the empty text.
        if (const auto value = RecordEditSql::newRowValue(cell, QString()))
            items.push_back({grid.heading[c], *value});
    }
    BoundStatement insert = RecordEditSql::insertStatement(sqlTable, items);
    const QString shownTable = window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text();
    // On a server the new row is read back on the write's task: by the identity the grid
    // gives it, or, in a row-id table, by the last inserted row id.
    const QString storedId = grid.cell(row, grid.columncount);
    const bool byLastRowId = RecordEditSql::identityIsRowidAlias(ContentLoadState::of(window).contentrowidentity) &&
                             storedId.isEmpty();
    auto read = std::make_shared<ReadBack>();
    const auto readBack = readBackOnTask(row, storedId, byLastRowId, read);
    RowWriting::write(
        window, {std::move(insert), sqlTable, shownTable, std::nullopt},
        [readBack](SuperDatabaseClass &db, const RowWriting::Written &written) {
            if (!written.failed())
                readBack(db);
        },
        [this, row, shownTable, read, done](const RowWriting::Written &written) {
            if (written.beginFailed) {
                platform::ui().MsgBox(QStringLiteral("You have an sql error: ") +
                                      WriteRefusal::explained(written.message));
                keeprefusedrow(row, WriteRefusal::explained(written.message));
                done(false);
                return;
            }
            keepReadBack(read);
            done(insertedRowShown(row, shownTable, written));
        });
}

bool RecordWrites::insertedRowShown(int64_t row, const QString &shownTable, const RowWriting::Written &written)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (written.code == platform::cubesql::clienterror::OutcomeUnknown) {
        platform::ui().MsgBox(written.message); // the server may hold the row
        return false;
    }
    if (written.failed() || !written.identity) {
        const QString cause = !written.failed()
                                  ? RowWriting::unwrittenWords(window)
                                  : QStringLiteral("You have an sql error: ") +
                                        (!written.foreignKeyWords.isEmpty() ? written.foreignKeyWords
                                                                            : refusalOf(shownTable, written.message));
        platform::ui().MsgBox(cause);
        keeprefusedrow(row, cause);
        return false;
    }
    addingarecord = false;
    grid.refusedrow = -1;
    // The new row is read back by the identity the file gave it.
    if (!written.identity->bytes.isEmpty())
        grid.setcellvalue(row, grid.columncount, *written.identity);
    loadrecord(row, true);
    playding(Prefsmodule::dontding);
    return true;
}

bool RecordWrites::refusedrowisnew() const { return addingarecord && window.Contentlistbox().refusedrow >= 0; }

void RecordWrites::keeprefusedrow(int64_t row, const QString &cause)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (row < 0 || row >= grid.listcount())
        return;
    grid.refusedrow = row;
    grid.refusedcause = cause;
    grid.editrow = row;
    grid.recordwasedited = true;
    grid.Refresh();
}

void RecordWrites::takebackrefusednewrow()
{
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t row = grid.refusedrow;
    addingarecord = false;
    grid.refusedrow = -1;
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.reversionrow.Clear();
    grid.editrow = grid.editcolumn = grid.focusrow = -1;
    if (row >= 0 && row < grid.listcount())
        grid.removerows({row});
    grid.listindex(-1);
    grid.selected.Clear();
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows.Redim(0);
    grid.recalibratescrollbar();
    grid.Refresh();
}
