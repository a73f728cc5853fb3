// The Duplicate button under the content grid: copies the current row's stored record into a
// new one (the table copies its own values, so what the grid shows of them plays no part),
// puts the copy below its source and reads back the values the database assigned (the row id
// and an integer primary key).
#include "mainwindow/MainWindowBase.h"
#include "recordwrites/RecordWrites.h"
#include "contentrows/ContentLoadState.h"

#include "content/ContentPage.h"
#include "contentrows/ContentQuery.h"
#include "core/writeroom/WriteRoom.h"
#include "facadework/FacadeStep.h"
#include "recordwrites/RowWriting.h"
#include "content/ContentRecordSql.h"
#include "core/SuperDatabaseClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UI.h"

#include <sqlite3.h>

#include <memory>

namespace {

// The columns a copy takes from its source: all but those the database assigns itself (the
// row id, an integer primary key, a generated column).
QStringList copiedColumns(const listboxcanvasClass &grid)
{
    QStringList columns;
    for (int64_t k = 0; k < grid.columncount; ++k) {
        if (k <= grid.column.Ubound() && grid.column[k] && grid.column[k]->isautoincrement)
            continue;
        if (!grid.columnreadonlyreason(k).isEmpty())
            continue;
        columns << grid.heading[k];
    }
    return columns;
}

// The key column a copy would carry unchanged (one SQLite does not number, a text key): the
// copy would break the key's uniqueness. Empty when the key is the row id.
QString carriedKey(const listboxcanvasClass &grid)
{
    for (int64_t k = 0; k < grid.columncount && k <= grid.column.Ubound(); ++k)
        if (grid.column[k] && grid.column[k]->isprimarykey && !grid.column[k]->isautoincrement)
            return grid.heading[k];
    return QString();
}

bool onlyColumnIsAutoincrement(const listboxcanvasClass &grid)
{
    return grid.columncount == 1 && grid.column.Ubound() >= 0 && grid.column[0] && grid.column[0]->isautoincrement;
}

// The copy, below its source, as the file holds it: its identity is the new row id (or its own
// key), and its values are read back by it, so the defaults, generated columns and trigger-set
// values SQLite gave it show, and the record count grows by the row the file gained.
void showCopy(MainWindowBase &window, listboxcanvasClass &grid, int64_t source, int64_t newRowId)
{
    const int64_t copy = source + 1;
    grid.insertrow(copy, grid.cell(source, 0));
    for (int64_t k = 0; k < grid.columncount; ++k)
        grid.setcellvalue(copy, k, grid.cellvalue(source, k));
    window.ScrollBar1().setMaximum(window.ScrollBar1().Maximum() + 1);
    const QString newId = QString::number(newRowId);
    for (int64_t k = 0; k < grid.columncount; ++k)
        if (k <= grid.column.Ubound() && grid.column[k] && grid.column[k]->isautoincrement)
            grid.setcell(copy, k, newId);
    if (ContentRecordSql::isRowidName(ContentLoadState::of(window).contentrowidentity))
        grid.setcell(copy, grid.columncount, newId);
    else
        // A table identified by its key: the copy's identity is its own key value.
        grid.setcellvalue(copy, grid.columncount, grid.cellvalue(source, grid.columncount));
    RecordWrites::of(window).loadrecord(copy, true);
    grid.listindex(copy);
    grid.selected.Clear();
    grid.selected.Redim(grid.lastindex);
    grid.selectedrows.Redim(0);
    grid.selected[grid.listindex()] = 1;
    grid.selectedrows.Append(grid.listindex());
}

// What the copy's write left: its outcome and, on a server, the new row id and the copy as
// read back on the write's task.
struct CopyWritten {
    int64_t code = 0;
    QString message;
    int64_t changes = 0;
    int64_t newRowId = 0;
    std::shared_ptr<RecordWrites::ReadBack> read = std::make_shared<RecordWrites::ReadBack>();
};

// Tells what became of the copy and shows it below its source (as the file holds it).
void copyWritten(MainWindowBase &window, int64_t source, const QString &table, const RowWriting::Before &before,
                 const CopyWritten &written)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    RecordWrites &writes = RecordWrites::of(window);
    if (written.code != 0) {
        platform::ui().MsgBox(
            QStringLiteral("You have an sql error: ") +
            writes.refusalOf(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text(),
                             written.message));
    } else if (!window.AMConnectedtoServer && written.changes == 0) {
        // SQLite skipped the copy (ON CONFLICT IGNORE): the grid gains no row.
        platform::ui().Beep();
        RowWriting::reportUnwritten(window);
    } else {
        writes.keepReadBack(written.read);
        showCopy(window, grid, source,
                 window.AMConnectedtoServer ? written.newRowId : window.mySuperDb->LastRowID(table));
        writes.dropReadBack();
        RowWriting::afterWrite(window, table, before, 1);
    }
    grid.lastsortcolumn = -1;
    grid.Refresh();
}

// The copy in the write room; on a local file, where it leaves a full-text index unsound, it is
// taken back and written again once the user was asked whether to rebuild the index.
void writeCopy(SuperDatabaseClass &db, const BoundStatement &insert, const void *sender, RowWriting::Before &before,
               CopyWritten &written)
{
    for (;;) {
        WriteRoom room(db, QString(), sender);
        room.open();
        db.SQLExecute(insert.sql, insert.values);
        written.code = db.errorcode();
        written.message = db.errormessage();
        written.changes = db.changes();
        room.written();
        if (written.code != 0) {
            room.undo();
            return;
        }
        if (RowWriting::askAboutStaleIndexes(room, before))
            continue;
        if (!room.keep()) {
            written.code = SQLITE_CONSTRAINT;
            written.message = room.failure;
        }
        return;
    }
}

// The copy of the selected record written, once an edit pending in the grid has been.
void duplicateSelected(ContentPage &page, MainWindowBase &window)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (page.refusereadonlycontent())
        return;
    if (page.contentprimkeyname.contains(QLatin1Char(','))) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("This table has multiple primary keys.  You can not duplicate this record "
                                             "without violating the primary key clause."));
        return;
    }
    if (const QString key = carriedKey(grid); !key.isEmpty()) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("The key of this table, %1, is not numbered by SQLite: a copy would hold "
                                             "the same %1 as its record, which the key's UNIQUE rule refuses, so "
                                             "nothing was copied. Add a record with a %1 of its own instead.")
                                  .arg(key));
        return;
    }
    const int64_t source = grid.listindex();
    if (source < 0 || source >= grid.listcount())
        return;
    if (onlyColumnIsAutoincrement(grid)) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("This table has only one column, which is an autoincrement column.  "
                                             "Therefore, it can not be duplicated."));
        return;
    }
    const QString table =
        ContentQuery::tableName(window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text());
    const QString identityName = ContentLoadState::of(window).contentrowidentity;
    const auto identity = ContentRecordSql::identityValue(identityName, grid.cell(source, grid.columncount),
                                                          grid.cellisnull(source, grid.columncount));
    if (!identity) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("The selected record can not be found in its table to duplicate it."));
        return;
    }
    const BoundStatement insert =
        ContentRecordSql::duplicateStatement(table, copiedColumns(grid), identityName, *identity);
    auto before = std::make_shared<RowWriting::Before>(RowWriting::beforeWrite(window, table));
    auto written = std::make_shared<CopyWritten>();
    // On a server the copy is read back on the write's task, by its new row id or its key.
    const bool server = window.AMConnectedtoServer;
    const bool byRowid = ContentRecordSql::isRowidName(identityName);
    const QString sourceId = grid.cell(source, grid.columncount);
    const auto readBack = RecordWrites::of(window).readBackByIdOnTask(source + 1, written->read);
    // On a local file the copy runs in the write room: every window on the file hears of it.
    const void *sender = &RecordWrites::of(window);
    FacadeStep::run(
        window,
        [insert, table, written, server, byRowid, sourceId, readBack, sender, before](SuperDatabaseClass &db) {
            writeCopy(db, insert, sender, *before, *written);
            if (!server || written->code != 0)
                return;
            written->newRowId = db.LastRowID(table);
            readBack(db, byRowid ? QString::number(written->newRowId) : sourceId);
        },
        [source, table, before, written](MainWindowBase &shown, const QString &fault) {
            if (!fault.isEmpty() && written->code == 0) {
                written->code = -1;
                written->message = fault;
            }
            copyWritten(shown, source, table, *before, *written);
        });
}

} // namespace

void ContentPage::Canvas4_Action(FooterBarCanvas &)
{
    if (!hascontentdatabase())
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    if (grid.listindex() < 0 || grid.listindex() >= grid.listcount()) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("No record is selected to duplicate."));
        return;
    }
    if (!grid.recordwasedited) {
        duplicateSelected(*this, window);
        return;
    }
    RecordWrites::of(window).updaterecord(grid.editrow, [this, &grid](bool written) {
        if (written)
            grid.recordwasedited = false;
        else
            platform::ui().MsgBox(QStringLiteral("Existing record failed to be updated."));
        duplicateSelected(*this, window);
    });
}
