// The Duplicate button under the content grid: copies the current row's stored record into a
// new one (the table copies its own values, so what the grid shows of them plays no part),
// puts the copy below its source and reads back the values the database assigned (the row id
// and an integer primary key).
#include "mainwindow/MainWindowBase.h"
#include "tasks/RecordWrites.h"
#include "tasks/ContentLoadState.h"

#include "content/ContentPage.h"
#include "tasks/ContentQuery.h"
#include "tasks/RowWriting.h"
#include "content/ContentRecordSql.h"
#include "core/SuperDatabaseClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/UI.h"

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
void showCopy(MainWindowBase &window, listboxcanvasClass &grid, int64_t source, const QString &table)
{
    const int64_t copy = source + 1;
    grid.insertrow(copy, grid.cell(source, 0));
    for (int64_t k = 0; k < grid.columncount; ++k)
        grid.setcellvalue(copy, k, grid.cellvalue(source, k));
    window.ScrollBar1().setMaximum(window.ScrollBar1().Maximum() + 1);
    const QString newId = QString::number(window.mySuperDb->LastRowID(table));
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
    if (grid.recordwasedited) {
        if (RecordWrites::of(window).updaterecord(grid.editrow))
            grid.recordwasedited = false;
        else
            platform::ui().MsgBox(QStringLiteral("Existing record failed to be updated."));
    }
    if (refusereadonlycontent())
        return;
    if (contentprimkeyname.contains(QLatin1Char(','))) {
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
    const auto identity = ContentRecordSql::identityValue(ContentLoadState::of(window).contentrowidentity,
                                                          grid.cell(source, grid.columncount),
                                                          grid.cellisnull(source, grid.columncount));
    if (!identity) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("The selected record can not be found in its table to duplicate it."));
        return;
    }
    const BoundStatement insert = ContentRecordSql::duplicateStatement(
        table, copiedColumns(grid), ContentLoadState::of(window).contentrowidentity, *identity);
    const RowWriting::Before before = RowWriting::beforeWrite(window, table);
    window.mySuperDb->SQLExecute(insert.sql, insert.values);
    if (window.mySuperDb->errorcode() != 0) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") +
                              RecordWrites::of(window).refusalOf(
                                  window.ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1")).Text(),
                                  window.mySuperDb->errormessage()));
    } else if (!window.AMConnectedtoServer && window.mySuperDb->changes() == 0) {
        // SQLite skipped the copy (ON CONFLICT IGNORE): the grid gains no row.
        platform::ui().Beep();
        RowWriting::reportUnwritten(window);
    } else {
        showCopy(window, grid, source, table);
        RowWriting::afterWrite(window, table, before, 1);
    }
    grid.lastsortcolumn = -1;
    grid.Refresh();
}
