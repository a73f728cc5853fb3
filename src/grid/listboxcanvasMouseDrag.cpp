// The grid's drag steps. The platform calls the drag handler on every move of a claimed
// gesture and again while the button is held still (so edge scrolling goes on); each call
// is one step of the drag the press armed: a column resize, a heading move, a block
// selection or a row move. A step raises no event; the release reports the result.
// Pacing pauses are not taken (the UI thread never sleeps): the platform's repeat interval
// paces edge scrolling instead.
#include "grid/listboxcanvasClass.h"

#include "grid/GestureFaults.h"
#include "grid/GridGeometry.h"
#include "grid/VaziScrollbarClass.h"
#include "platform/system/Clock.h"
#include "platform/ui/Window.h"
#include "resources/Cursors.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

namespace {

using GridGeometry::headerHeight;
// The pointer must move more than this many pixels before a drag step is taken.
constexpr int64_t dragThreshold = 5;
// A heading or block drag waits this many ticks after a press in the header band.
constexpr int64_t headerDragDelay = 20;
constexpr int64_t minimumColumnWidth = 35;

int64_t clampedRow(int64_t row, int64_t rowCount) { return std::max<int64_t>(0, std::min(row, rowCount - 1)); }

// The column a block drag reaches at x: the column under x; left of the columns the first
// shown one, right of them the last; on a border pixel the column reached before.
int64_t blockColumnAt(const listboxcanvasClass &grid, int64_t x, int64_t previous)
{
    const int64_t under = grid.columnatx(x);
    if (under != -1)
        return under;
    int64_t first = -1;
    int64_t last = -1;
    int64_t right = 0;
    for (int64_t c = std::max<int64_t>(0, grid.scrollpositionX()); c < grid.columncount; ++c) {
        if (grid.columnishidden(c))
            continue;
        first = first == -1 ? c : first;
        last = c;
        right += platform::deref(grid.column[c]).widthactual;
    }
    if (x <= 0)
        return first;
    if (x >= right)
        return last;
    return previous;
}

} // namespace

void listboxcanvasClass::Event_MouseDrag(int64_t x, int64_t y)
{
    GestureFaults::guarded("contentlistboxmousedrag", false, [&] {
        if (dontallowmousedrag)
            return true;
        if (std::abs(x - startx) <= dragThreshold && std::abs(y - starty) <= dragThreshold)
            return true;
        if (oncolumndivider)
            dragresize(x);
        else if (oncolumnheader)
            dragheading(x);
        else if (DRAGGINGTOSELECT)
            dragtoselect(x, y);
        else if (candragtoreorder)
            dragrow(x, y);
        return true;
    });
}

// The heading follows the pointer; the landing column is the shown column under it (kept
// when the pointer is on a border or off the columns).
void listboxcanvasClass::dragheading(int64_t x)
{
    if (platform::Ticks() - mousedownclicks <= headerDragDelay)
        return;
    reorderingacol = true;
    reordercolumn = resizecolumn;
    reordercoldelta = x - startx;
    const int64_t under = columnatx(x);
    if (under != -1)
        reordercollandloc = under;
    setMouseCursor(hand().get());
    Refresh();
}

// The block runs from the pressed cell to the cell under the pointer, kept inside the grid.
void listboxcanvasClass::dragtoselect(int64_t x, int64_t y)
{
    if (platform::Ticks() - mousedownclicks <= headerDragDelay)
        return;
    justdragged = true;
    draggedtorow = clampedRow(rowaty(y), listcount());
    draggedtocolumn = blockColumnAt(*this, x, draggedtocolumn);
    if (draggedtocolumn == -1)
        draggedtocolumn = editcolumn;
    scrollforblockdrag(y);
    Refresh();
}

// Beyond the top or bottom edge the grid scrolls by the distance in rows, twice that from
// nine rows out, never past the first or last row.
void listboxcanvasClass::scrollforblockdrag(int64_t y)
{
    const double rowHeight = double(std::max<int64_t>(1, defaultrowheight));
    int64_t step = 0;
    if (y > Height()) {
        const int64_t rows = int64_t(std::floor(double(y - Height()) / rowHeight));
        if (scrollposition() < listcount() - 1 - rows)
            step = rows >= 9 ? 2 * rows : rows;
    } else if (y < 0) {
        const int64_t rows = int64_t(std::floor(double(-y) / rowHeight));
        if (rows <= scrollposition())
            step = -(rows >= 9 ? 2 * rows : rows);
    }
    if (step == 0)
        return;
    VaziScrollbarClass &bar = platform::deref(myscrollbar);
    bar.setValue(int(std::max<int64_t>(0, bar.Value() + step)));
}

// The row moves at once: its cells go to the row under the pointer and the rows between
// close up. At the top or bottom edge the grid first scrolls one row.
void listboxcanvasClass::dragrow(int64_t x, int64_t y)
{
    int64_t pointerY = y;
    if (pointerY <= headerHeight && scrollposition() > 0) {
        VaziScrollbarClass &bar = platform::deref(myscrollbar);
        bar.setValue(bar.Value() - 1);
        pointerY = headerHeight + 2;
    }
    if (pointerY >= Height()) {
        VaziScrollbarClass &bar = platform::deref(myscrollbar);
        if (bar.Value() < bar.Maximum()) {
            bar.setValue(bar.Value() + 1);
            pointerY = Height() - 5;
        }
    }
    draggingtoreorder = true;
    const int64_t landing = clampedRow(rowaty(pointerY), listcount());
    if (landing != dragreorderrow) {
        reorderrowlandloc = landing;
        DeselectAll();
        selected[landing] = 1;
        selectedrows = platform::Array<int64_t>{0};
        selectedrows.Append(landing);
        listindex(landing);
        moverowcells(dragreorderrow, landing);
        dragreorderrow = landing;
        Refresh();
    }
    startx = x;
    starty = pointerY;
}

// Every column of the row travels, with its NULL flags; the rows between shift by one.
void listboxcanvasClass::moverowcells(int64_t from, int64_t to)
{
    std::vector<int64_t> order(static_cast<size_t>(listcount()));
    std::iota(order.begin(), order.end(), int64_t(0));
    const int64_t moved = order.at(size_t(from));
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, moved);
    cells.PermuteRows(order);
}

// The width changes by the horizontal distance since the last step, never below 35 pixels
// on a leftward step; a rightward step past the grid's right edge first widens the window.
void listboxcanvasClass::dragresize(int64_t x)
{
    const int64_t step = x - startx;
    resizing = true;
    ColumnClass &record = platform::deref(column[resizecolumn]);
    if (step <= 0) {
        record.widthactual = std::max(record.widthactual + step, minimumColumnWidth);
    } else {
        if (Width() < x) {
            platform::Window &owner = platform::deref(parentwindow);
            owner.setWidth(int(owner.Width() + (x - Width())));
        }
        record.widthactual += step;
    }
    Refresh();
    startx = x;
}
