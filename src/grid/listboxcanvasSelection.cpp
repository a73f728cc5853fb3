// The grid's current row, selection flags and scroll positions, and the fitting of its
// vertical scroll bar to the rows.
#include "grid/listboxcanvasClass.h"

#include "grid/VaziScrollbarClass.h"
#include "platform/ui/Window.h"

#include <cmath>

// A row outside the grid is refused before anything changes. The current row set again stays
// as it is; a row named but not selected (a fresh grid's row 0) is made current.
void listboxcanvasClass::listindex(int64_t row)
{
    if (row == mlistindex && (row == -1 || rowisselected(row)))
        return;
    if (row < -1 || row >= listcount())
        throw platform::OutOfBoundsException();
    mlistindex = row;
    DeselectAll();
    const uint64_t paintsBefore = paints_;
    if (row != -1) {
        selected[row] = 1;
        ScrollListindexIntoView();
    }
    // A scroll has painted the rows with this one current already (Ctrl+End, Page Down, a Down
    // at the bottom): a second full paint would double what the key costs.
    if (paints_ == paintsBefore)
        Refresh();
}

bool listboxcanvasClass::hascurrentrow() const
{
    return mlistindex >= 0 && mlistindex < listcount() && rowisselected(mlistindex);
}

void listboxcanvasClass::setlistindex(int64_t row)
{
    if (row < 0 || row >= listcount())
        throw platform::OutOfBoundsException();
    DeselectAll();
    selectedrows = platform::Array<int64_t>{0};
    dirtycols = platform::Array<int64_t>{0};
    const bool alreadyCurrent = row == mlistindex;
    listindex(row);
    if (alreadyCurrent)
        selected[row] = 1;
    selectedrows.Append(row);
}

void listboxcanvasClass::DeselectAll()
{
    selected.Clear();
    selected.Redim(listcount() - 1);
}

void listboxcanvasClass::ScrollListindexIntoView()
{
    const int64_t current = listindex();
    const int64_t rowsShown = NumRowsListboxCanshow();
    if (current < scrollposition())
        setscrollposition(current);
    else if (scrollposition() + rowsShown < current + 1)
        setscrollposition(current - rowsShown + 1);
}

int64_t listboxcanvasClass::NumRowsListboxCanshow() const
{
    return int64_t(std::floor(double(Height() - 16) / double(defaultrowheight)));
}

namespace {

// Moves an attached bar to `value` and brings the focus to the grid; the bar's owner then
// scrolls and repaints the grid. Returns false when no bar is attached.
bool moveBar(listboxcanvasClass &grid, VaziScrollbarClass *bar, int64_t value)
{
    if (!bar)
        return false;
    bar->setValue(int(value));
    if (grid.parentwindow && grid.parentwindow->focusWidget() != &grid)
        grid.SetFocus();
    return true;
}

} // namespace

void listboxcanvasClass::setscrollposition(int64_t row)
{
    mscrollposition = row;
    if (!moveBar(*this, myscrollbar, row))
        Refresh();
}

void listboxcanvasClass::setscrollpositionX(int64_t column)
{
    mscrollpositionX = column;
    if (!moveBar(*this, myHorizontalScrollbar, column))
        Refresh();
}

void listboxcanvasClass::recalibratescrollbar()
{
    if (!myscrollbar)
        return;
    const double rows = double(listcount());
    const double visibleRows = double(Height() - 16) / double(defaultrowheight);
    if (rows > visibleRows) {
        myscrollbar->setMaximum(int(rows - visibleRows + 1));
        if (myscrollbar->Value() >= myscrollbar->Maximum())
            myscrollbar->setValue(myscrollbar->Maximum());
    } else {
        myscrollbar->setMaximum(0);
    }
}
