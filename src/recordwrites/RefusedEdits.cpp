// The typed cells of a row whose write the file refused, kept to be offered again.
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

} // namespace

// Whatever was kept before is dropped before the row is checked, so a row out of range, or one
// without changed columns, leaves no kept edit behind. The identity is read from the grid cell at
// index columncount.
void RecordWrites::keeprefusededit(int64_t row)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    refusededit.reset();
    if (row < 0 || row >= grid.listcount())
        return;
    RefusedEdit kept{shownTable(window), grid.cellvalue(row, grid.columncount).bytes, {}};
    // dirtycols counts from 1, so an upper bound of 0 means no column was touched.
    for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i)
        kept.cells[grid.dirtycols[i]] = grid.cellvalue(row, grid.dirtycols[i]);
    if (!kept.cells.empty())
        refusededit = std::move(kept);
}

std::optional<GridCell> RecordWrites::takerefusedcell(int64_t row, int64_t col)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    // A row kept pending shows what was typed already.
    if (!refusededit || row == grid.refusedrow || refusededit->table != shownTable(window) ||
        refusededit->identity != grid.cellvalue(row, grid.columncount).bytes)
        return std::nullopt;
    const auto found = refusededit->cells.find(col);
    if (found == refusededit->cells.end())
        return std::nullopt;
    // Copied out before the erase, which ends the life of the entry found. Each kept cell is
    // handed over once; the others stay.
    const GridCell typed = found->second;
    refusededit->cells.erase(found);
    return typed;
}

// Unlike takerefusedcell, this acts only on the refused row and adds column numbers, not values:
// with 2 and 5 kept and 5 and 7 dirty, dirtycols becomes 5, 7, 2.
void RecordWrites::restorependingcolumns(int64_t row)
{
    listboxcanvasClass &grid = window.Contentlistbox();
    if (!refusededit || row != grid.refusedrow || refusededit->table != shownTable(window) ||
        refusededit->identity != grid.cellvalue(row, grid.columncount).bytes)
        return;
    for (const auto &kept : refusededit->cells) {
        bool listed = false;
        for (int64_t i = 1; i <= grid.dirtycols.Ubound(); ++i)
            listed = listed || grid.dirtycols[i] == kept.first;
        if (!listed)
            grid.dirtycols.Append(kept.first);
    }
}
