// The grid's release: it turns what the press and the drag left in the gesture state into
// at most one event for the owner (a sort click, a moved column, a moved row, a double
// click) or, for a single click on a row, records the click for the double-click test and
// makes the row current. Every release ends by resetting the gesture flags.
#include "grid/listboxcanvasClass.h"

#include "grid/GestureFaults.h"
#include "grid/GridGeometry.h"
#include "grid/GridOwner.h"
#include "platform/system/Clock.h"
#include "platform/ui/MouseCursor.h"
#include "platform/ui/Window.h"

#include <cstdlib>

namespace {

using GridGeometry::headerHeight;
// A second click within this many ticks and pixels of the first is a double click.
constexpr int64_t doubleClickTicks = 30;
constexpr int64_t doubleClickReach = 5;
// A heading released this close to its press is a click on it.
constexpr int64_t headingClickReach = 3;
// A click this close to the left end of column 0 of the content grid opens the record.
constexpr int64_t singleViewReach = 10;

// The single-record view is the owner's; a window without one has nothing to open.
void showRecordInSingleView(platform::Window *parent, int64_t row)
{
    platform::Window &window = platform::deref(parent);
    if (auto *owner = dynamic_cast<GridOwner *>(&window))
        owner->ShowRecordInSingleView(row);
}

} // namespace

// A row move is reported also when its last step lay in the header band, and only when
// the row ended somewhere else than where it was grabbed.
void listboxcanvasClass::Event_MouseUp(int64_t x, int64_t y)
{
    GestureFaults::guarded("lboxcanvasMouseUp", false, [&] {
        // The gesture is kept as it is for the release given back once the row is written.
        if (releasewritesrow(x) && writependingrowfirst())
            return true;
        if (clickedonapopup) {
            // the popup's choice finished the press: only the flags are reset
        } else if (draggingtoreorder) {
            if (reorderrowlandloc != dragreordergrabbedrow && DragReorderRows)
                DragReorderRows(*this, reorderrowlandloc, dragreordergrabbedrow);
        } else if (starty <= headerHeight) {
            releaseinheader(x);
        } else if (platform::Ticks() - startclick < doubleClickTicks && std::abs(dclickx - x) < doubleClickReach &&
                   std::abs(dclicky - y) < doubleClickReach) {
            if (DoubleClickedCell)
                DoubleClickedCell(*this, editrow, editcolumn);
        } else {
            releaseclick(x, y);
        }
        resetgestureflags();
        return true;
    });
}

// A sort click and a column moved between columns write the pending row before they go on.
bool listboxcanvasClass::releasewritesrow(int64_t x) const
{
    if (!recordwasedited || clickedonapopup || draggingtoreorder || starty > headerHeight)
        return false;
    if (oncolumnheader && std::abs(verystartx - x) < headingClickReach)
        return usesortarrow && ClickedOnHeadertoSortColumn;
    const auto inColumns = [this](int64_t c) { return c >= 0 && c < columncount; };
    return reorderingacol && DragReorderColumns && inColumns(reordercolumn) && inColumns(reordercollandloc);
}

// Only a press on a heading can be a sort click: a divider press never sorts.
void listboxcanvasClass::releaseinheader(int64_t x)
{
    if (oncolumnheader && std::abs(verystartx - x) < headingClickReach) {
        if (usesortarrow && ClickedOnHeadertoSortColumn)
            ClickedOnHeadertoSortColumn(*this, resizecolumn + 1);
        reorderingacol = false;
    } else if (reorderingacol && DragReorderColumns) {
        DragReorderColumns(*this, reordercolumn, reordercollandloc);
    }
}

// A release below the last row ends the selection. Otherwise the click is recorded for the
// double-click test and, unless it ended a block selection, the pressed row becomes current
// and the owner hears of the click.
void listboxcanvasClass::releaseclick(int64_t x, int64_t y)
{
    if (rowaty(y) > listcount() - 1) {
        listindex(-1);
        removewindowfocus();
        return;
    }
    if (Name().compare(QLatin1String("contentlistbox"), Qt::CaseInsensitive) == 0 && editcolumn == 0 &&
        x < singleViewReach && editrow != -1)
        showRecordInSingleView(parentwindow, editrow);
    startclick = platform::Ticks();
    dclickx = x;
    dclicky = y;
    if (justdragged)
        return;
    removewindowfocus();
    SetFocus();
    listindex(editrow);
    if (CellClick && editrow >= 0 && editcolumn >= 0)
        CellClick(*this, editrow, editcolumn, x, y);
}

void listboxcanvasClass::resetgestureflags()
{
    resizing = false;
    reorderingacol = false;
    if (oncolumnheader) {
        oncolumnheader = false;
        Refresh();
    }
    oncolumndivider = false;
    candragtoreorder = false;
    draggingtoreorder = false;
    dontallowmousedrag = false;
    clickedonapopup = false;
    setMouseCursor(&platform::MouseCursor::Arrow());
}
