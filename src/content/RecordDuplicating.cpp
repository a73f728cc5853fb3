// The Duplicate button under the content grid: copies the current row's stored record into a
// new one (the table copies its own values, so what the grid shows of them plays no part),
// puts the copy below its source and reads back the values the database assigned (the row id
// and an integer primary key).
#include "mainwindow/MainWindowBase.h"
#include "tasks/RecordWrites.h"
#include "tasks/ContentLoadState.h"

#include "content/ContentPage.h"
#include "tasks/ContentQuery.h"
#include "content/ContentRecordSql.h"
#include "core/SuperDatabaseClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "platform/PopupMenu.h"
#include "platform/UI.h"

namespace {

// The columns a copy takes from its source: all but those the database assigns itself (the
// row id and an integer primary key).
QStringList copiedColumns(const listboxcanvasClass &grid)
{
    QStringList columns;
    for (int64_t k = 0; k < grid.columncount; ++k) {
        if (k <= grid.column.Ubound() && grid.column[k] && grid.column[k]->isautoincrement)
            continue;
        columns << grid.heading[k];
    }
    return columns;
}

bool onlyColumnIsAutoincrement(const listboxcanvasClass &grid)
{
    return grid.columncount == 1 && grid.column.Ubound() >= 0 && grid.column[0] && grid.column[0]->isautoincrement;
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
    window.mySuperDb->SQLExecute(insert.sql, insert.values);
    if (window.mySuperDb->errorcode() != 0) {
        platform::ui().MsgBox(QStringLiteral("You have an sql error: ") + window.mySuperDb->errormessage());
    } else {
        const int64_t copy = source + 1;
        grid.insertrow(copy, grid.cell(source, 0));
        for (int64_t k = 0; k < grid.columncount; ++k)
            grid.setcellvalue(copy, k, grid.cellvalue(source, k));
        window.ScrollBar1().setMaximum(window.ScrollBar1().Maximum() + 1);
        // The assigned columns (the row id and an integer primary key) all hold the new row id.
        const QString newId = QString::number(window.mySuperDb->LastRowID(table));
        for (int64_t k = 0; k < grid.columncount; ++k)
            if (k <= grid.column.Ubound() && grid.column[k] && grid.column[k]->isautoincrement)
                grid.setcell(copy, k, newId);
        if (ContentRecordSql::isRowidName(ContentLoadState::of(window).contentrowidentity))
            grid.setcell(copy, grid.columncount, newId);
        else
            // A table identified by its key: the copy's identity is its own key value.
            grid.setcellvalue(copy, grid.columncount, grid.cellvalue(source, grid.columncount));
        grid.listindex(copy);
        grid.selected.Clear();
        grid.selected.Redim(grid.lastindex);
        grid.selectedrows.Redim(0);
        grid.selected[grid.listindex()] = 1;
        grid.selectedrows.Append(grid.listindex());
    }
    grid.lastsortcolumn = -1;
    grid.Refresh();
}
