// A content row typed and not written when the window's server connection went: it stays in
// the grid as typed, and once the window is connected to the same database again, it shows the
// typed cells again in the row of the same identity, pending, for its next Return to write. The
// typed cells live in the refused edit (RefusedEdits.cpp), found by the table and the row's
// identity, so that the reload after the reconnect does not take them with the rows.
#include "recordwrites/RecordWrites.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/PopupMenu.h"

namespace {

QString shownTable(MainWindowBase &window)
{
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    return chooser ? chooser->Text() : QString();
}

const QString kKeptCause = QStringLiteral("What was typed here when the server connection went has not been "
                                          "written: Return in the row writes it once the window is connected "
                                          "again.");

} // namespace

bool RecordWrites::keeprowthroughloss(int64_t row, const QString &database)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    keptthroughloss.reset();
    if (row < 0 || row >= grid.listcount() || addingarecord || (grid.refusedrow == row && refusedrowisnew()))
        return false;
    // The columns an earlier refusal kept go with those typed since.
    restorependingcolumns(row);
    if (grid.dirtycols.Ubound() < 1)
        return false;
    keeprefusededit(row);
    if (!refusededit)
        return false;
    keeprefusedrow(row, kKeptCause);
    keptthroughloss = KeptThroughLoss{database, false};
    return true;
}

void RecordWrites::setasidekeptrow()
{
    if (!keptthroughloss)
        return;
    // The refill empties the grid: nothing of the row may be pending there, or it would be told
    // as lost; the typed cells stay in the refused edit.
    listboxcanvasClass &grid = window.Contentlistbox();
    grid.refusedrow = -1;
    grid.refusedcause.clear();
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    grid.editrow = grid.editcolumn = grid.focusrow = -1;
    keptthroughloss->settingaside = true;
}

QString RecordWrites::tablekeptthroughloss(const QString &database)
{
    if (!keptthroughloss || !keptthroughloss->settingaside || !refusededit ||
        keptthroughloss->database.compare(database, Qt::CaseInsensitive) != 0) {
        keptthroughloss.reset();
        return QString();
    }
    return refusededit->table;
}

void RecordWrites::restorekeptrow()
{
    if (!keptthroughloss || !keptthroughloss->settingaside || !refusededit || refusededit->table != shownTable(window))
        return;
    keptthroughloss.reset();
    listboxcanvasClass &grid = window.Contentlistbox();
    for (int64_t row = 0; row < grid.listcount(); ++row) {
        if (grid.cellvalue(row, grid.columncount).bytes != refusededit->identity)
            continue;
        grid.dirtycols.Redim(0);
        for (const auto &[column, typed] : refusededit->cells) {
            grid.setcellvalue(row, column, typed);
            grid.dirtycols.Append(column);
        }
        keeprefusedrow(row, kKeptCause);
        return;
    }
}
