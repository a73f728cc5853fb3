/*
 * Limits how far a grid's column scrollbar can go, working from the columns' current widths and
 * hidden flags, and touches the bar only when that limit has changed.
 */
#include "grid/GridHorizontalBar.h"

#include "grid/ColumnClass.h"
#include "grid/GridGeometry.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"

namespace GridHorizontalBar {

int64_t maximum(const listboxcanvasClass &grid)
{
    std::vector<GridGeometry::ColumnExtent> extents;
    // A null column counts as width 0 rather than being skipped, so extents stay in step with
    // column numbers.
    for (int64_t c = 0; c < grid.columncount && c < grid.column.Count(); ++c)
        extents.push_back({grid.column[c] ? grid.column[c]->widthactual : 0, grid.columnishidden(c)});
    return GridGeometry::lastFirstColumn(extents, grid.Width());
}

void fit(listboxcanvasClass &grid)
{
    VaziScrollbarClass *bar = grid.myHorizontalScrollbar;
    if (!bar)
        return;
    const int wanted = int(maximum(grid));
    if (bar->Maximum() != wanted)
        bar->setMaximum(wanted);
}

} // namespace GridHorizontalBar
