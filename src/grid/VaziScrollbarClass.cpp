/*
 * Turns a grid's height and row count into a scroll range counted in whole rows.
 */
#include "grid/VaziScrollbarClass.h"

#include "grid/listboxcanvasClass.h"

#include <cmath>

VaziScrollbarClass::VaziScrollbarClass(QWidget *parent) : platform::ScrollBar(parent) {}

void VaziScrollbarClass::CalibrateFromListboxCanvas(const listboxcanvasClass &grid)
{
    const double visibleRows = double(grid.Height() - 16) / double(grid.defaultrowheight);
    // 100 rows with 10.5 visible give 100 - 11 + 1 = 90, where rows 90 to 99 all fit whole.
    const int64_t maximum = grid.listcount() - int64_t(std::ceil(visibleRows)) + 1;
    setMaximum(int(maximum > 0 ? maximum : 0));
}
