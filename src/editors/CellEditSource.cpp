#include "editors/CellEditSource.h"

#include "grid/listboxcanvasClass.h"
#include "platform/RuntimeExceptions.h"

QString CellEditSource::open(listboxcanvasClass &grid)
{
    const int64_t row = grid.editrow;
    const int64_t column = grid.editcolumn;
    if (row < 0 || row >= grid.listcount() || column < 0 || column >= grid.columncount)
        throw platform::OutOfBoundsException();
    grid_ = &grid;
    row_ = row;
    column_ = column;
    wasnull_ = grid.cellisnull(row, column);
    shown_ = grid.cell(row, column);
    return shown_;
}

bool CellEditSource::writeBack(listboxcanvasClass *current, const QString &text) const
{
    listboxcanvasClass *grid = grid_.data();
    if (!grid || grid != current || row_ >= grid->listcount() || column_ >= grid->columncount)
        return false;
    if (text == shown_)
        return false;
    if (wasnull_ && (text.isEmpty() || text == grid->cell(row_, column_)))
        grid->setcellnull(row_, column_);
    else
        grid->setcell(row_, column_, text);
    grid->recordwasedited = true;
    bool listed = false;
    for (int64_t i = 1; i <= grid->dirtycols.Ubound(); ++i)
        listed = listed || grid->dirtycols[i] == column_;
    if (!listed)
        grid->dirtycols.Append(column_);
    return true;
}
