// The grid's rows: counting, reading column 0, appending, inserting, removing and emptying.
// Only addrow grows the selection flags; owners that insert or remove rows put the
// selection right themselves.
#include "grid/listboxcanvasClass.h"

#include "platform/system/RuntimeExceptions.h"

QString listboxcanvasClass::list(int64_t row) const
{
    if (row > listcount() - 1)
        return QString();
    return cell(row, 0);
}

void listboxcanvasClass::addrow(const QString &text)
{
    const int64_t last = listcount() - 1;
    cells.Redim(last + 1, columncount);
    selected.Redim(last + 1);
    lastindex = last + 1;
    setcell(lastindex, 0, text);
    recalibratescrollbar();
}

void listboxcanvasClass::insertrow(int64_t row, const QString &text)
{
    if (row < 0 || row > listcount())
        throw platform::OutOfBoundsException();
    if (cells.ColumnUbound() != columncount)
        cells.Redim(listcount() - 1, columncount);
    cells.InsertRow(row);
    lastindex = listcount() - 1;
    setcell(row, 0, text);
}

// A row past the last removes the last row, as callers of old expect.
void listboxcanvasClass::removerow(int64_t row)
{
    if (listcount() == 0 || row < 0)
        throw platform::OutOfBoundsException();
    cells.RemoveRow(std::min(row, listcount() - 1));
    lastindex = listcount() - 1;
}

void listboxcanvasClass::removerows(const std::vector<int64_t> &rows)
{
    cells.RemoveRows(rows);
    lastindex = listcount() - 1;
}

void listboxcanvasClass::replacerows(GridCellArray &&rows)
{
    cells.TakeRows(std::move(rows));
    lastindex = listcount() - 1;
}

void listboxcanvasClass::freerows()
{
    cells.Clear();
    selected.Redim(-1);
    lastindex = -1;
}

void listboxcanvasClass::deleteallrows()
{
    cells.Redim(-1, columncount);
    refusedrow = -1;
    lastindex = -1;
    lastsortcolumn = -1;
    candraw();
}
