/*
 * Finds a column by its heading, then reads or changes cells through the grid itself. An unknown
 * heading marks the test failed without stopping it, so texts() then goes on with column 0.
 */
#include "support/GridCells.h"

#include "grid/listboxcanvasClass.h"

#include <gtest/gtest.h>

namespace GridCells {

int64_t column(const listboxcanvasClass &grid, const QString &heading)
{
    // With two equal headings the leftmost column wins.
    for (int64_t c = 0; c < grid.columncount; ++c)
        if (grid.heading[c] == heading)
            return c;
    ADD_FAILURE() << "no column " << heading.toStdString();
    return 0;
}

QStringList texts(const listboxcanvasClass &grid, const QString &heading)
{
    QStringList cells;
    const int64_t c = column(grid, heading);
    for (int64_t r = 0; r < grid.listcount(); ++r)
        cells << grid.cell(r, c);
    return cells;
}

void type(listboxcanvasClass &grid, int64_t row, int64_t column, const QString &text)
{
    grid.setcell(row, column, text);
    grid.dirtycols.Append(column);
    grid.editrow = row;
    grid.recordwasedited = true;
}

} // namespace GridCells
