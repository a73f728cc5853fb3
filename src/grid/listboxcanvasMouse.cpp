// The grid's mouse press: the hit test that sorts a press into header band, rows or the area
// outside the rows, and what each press does. The press only records the gesture in the
// grid's gesture state and asks for a repaint; the drag (listboxcanvasMouseDrag.cpp) and the
// release (listboxcanvasMouseUp.cpp) act on that state. Its result claims the gesture: only
// after True do the drag and the release of this press reach the grid.
#include "grid/listboxcanvasClass.h"

#include "core/FieldSchemaClass.h"
#include "grid/GestureFaults.h"
#include "grid/GridGeometry.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/system/Clock.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/UI.h"

#include <QtGui/QCursor>

#include <algorithm>
#include <cstdlib>

namespace {

using GridGeometry::headerHeight;
// A press this close to a column's right edge grabs the divider.
constexpr int64_t dividerReach = 3;
// The strip at a popup cell's right end that opens its value list.
constexpr int64_t popupStrip = 10;

} // namespace

void listboxcanvasClass::removewindowfocus()
{
    if (QWidget *focused = window()->focusWidget())
        focused->clearFocus();
}

// Shift is tested before Ctrl, so both together count as Shift.
bool listboxcanvasClass::Event_MouseDown(int64_t x, int64_t y)
{
    return GestureFaults::guarded("tablebrowsermousedown", false, [&] {
        if (tableisbeingloaded)
            return false;
        if (presswritesrow(x, y) && writependingrowfirst())
            return false;
        const bool inRows = y > headerHeight &&
                            y < (listcount() - scrollposition()) * defaultrowheight + headerHeight && x < Width();
        if (!inRows)
            return y < headerHeight ? pressinheader(x, y) : pressoutsiderows();
        const int64_t row = rowaty(y);
        if (pressModifiers() & Qt::ShiftModifier)
            return pressshift(row);
        if (pressModifiers() & Qt::ControlModifier)
            return presscommand(row);
        return pressinrows(x, y, row);
    });
}

bool listboxcanvasClass::presswritesrow(int64_t x, int64_t y) const
{
    if (!recordwasedited || y < headerHeight)
        return false;
    const bool inRows = y > headerHeight && y < (listcount() - scrollposition()) * defaultrowheight + headerHeight &&
                        x < Width();
    if (!inRows)
        return true;
    return !(pressModifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) && rowaty(y) != editrow;
}

bool listboxcanvasClass::writependingrowfirst()
{
    return recordwasedited && editrow >= 0 && editrow < listcount() && WritePendingRowFirst &&
           WritePendingRowFirst(*this, editrow);
}

// The walk goes left to right testing each column's divider before its heading, so a press
// within reach of an edge grabs the divider of the leftmost column whose edge is that close.
bool listboxcanvasClass::pressinheader(int64_t x, int64_t y)
{
    reordercollandloc = -1;
    mousedownclicks = platform::Ticks();
    int64_t right = 0;
    for (int64_t c = scrollpositionX(); c <= columncount - 1; ++c) {
        if (columnishidden(c))
            continue;
        const int64_t width = platform::deref(column[c]).widthactual;
        right += width;
        if (std::abs(right - x) <= dividerReach) {
            startx = x;
            starty = y;
            oncolumndivider = true;
            resizecolumn = c;
            return true;
        }
        if (right - width < x && x < right) {
            if (platform::IsContextualClick()) {
                hidecolumnfrommenu(c);
                return false;
            }
            verystartx = x;
            startx = x;
            starty = y;
            editcolumn = c;
            resizecolumn = c;
            oncolumnheader = true;
            Refresh();
            return true;
        }
    }
    return false;
}

void listboxcanvasClass::hidecolumnfrommenu(int64_t col)
{
    platform::ContextualMenu menu;
    menu.AddItem(QStringLiteral("Hide Column"));
    if (!platform::ui().PopUpMenu(menu, QCursor::pos()))
        return;
    platform::deref(platform::deref(myfieldschema).idxfield[col + 1]).hide = true;
    Refresh();
}

// Ends the selection and any row edit; an edited row is reported first so the owner can
// write it back.
bool listboxcanvasClass::pressoutsiderows()
{
    removewindowfocus();
    DeselectAll();
    selectedrows = platform::Array<int64_t>{0};
    listindex(-1);
    if (recordwasedited && UpdateRow)
        UpdateRow(*this, editrow, false, 0);
    dirtycols = platform::Array<int64_t>{0};
    editrow = -1;
    editcolumn = -1;
    draggedtorow = -1;
    draggedtocolumn = -1;
    reversionrow.Clear();
    justdragged = false;
    Refresh();
    return false;
}

// The range runs from the anchor (the row of the latest plain press) to the pressed row,
// both included, listed in ascending order. An anchor outside the rows (none after a press
// outside them, or rows removed since) is taken at the nearest row, so the range always
// lies in the grid; a press on the anchor selects the anchor row.
bool listboxcanvasClass::pressshift(int64_t row)
{
    if (selectiontype != 1)
        return false;
    DeselectAll();
    selectedrows = platform::Array<int64_t>{0};
    const int64_t anchor = std::clamp<int64_t>(editrow, 0, listcount() - 1);
    for (int64_t r = std::min(anchor, row); r <= std::max(anchor, row); ++r) {
        selected[r] = 1;
        selectedrows.Append(r);
    }
    Refresh();
    return false;
}

// Adds the pressed row to the selection or takes every listing of it out. Refused with a
// beep while a cell is being edited.
bool listboxcanvasClass::presscommand(int64_t row)
{
    if (selectiontype != 1)
        return false;
    if (activecell && activecell->Visible()) {
        platform::ui().Beep();
        return false;
    }
    if (selected.Ubound() < listcount() - 1)
        selected.Redim(listcount() - 1);
    if (selected[row]) {
        selected[row] = 0;
        for (int64_t i = selectedrows.Ubound(); i >= 1; --i)
            if (selectedrows[i] == row)
                selectedrows.Remove(i);
    } else {
        selected[row] = 1;
        selectedrows.Append(row);
    }
    Refresh();
    return false;
}

// Arms the drags this grid offers and records the press, then moves the current row or
// works on the current row's cell. The landing row of a row drag starts at the grabbed row.
bool listboxcanvasClass::pressinrows(int64_t x, int64_t y, int64_t row)
{
    if (enabledragtoselect)
        DRAGGINGTOSELECT = true;
    if (enabledragreorder)
        candragtoreorder = true;
    DeselectAll();
    selectedrows = platform::Array<int64_t>{0};
    verystartx = x;
    startx = x;
    starty = y;
    oldeditrow = editrow;
    oldeditcol = editcolumn;
    olddragtorow = draggedtorow;
    olddragcol = draggedtocolumn;
    draggedtorow = -1;
    draggedtocolumn = -1;
    justdragged = false;
    dragreorderrow = row;
    dragreordergrabbedrow = row;
    reorderrowlandloc = row;
    return row != editrow ? pressonotherrow(x, row) : pressoncurrentrow(x);
}

// The first press on a row only makes it current: no cell changes. Leaving a row with
// unsaved edits asks the owner to write it back; otherwise the new row's values are kept
// for a revert.
bool listboxcanvasClass::pressonotherrow(int64_t x, int64_t row)
{
    listindex(row);
    makeeditrow(row);
    const int64_t col = columnatx(x);
    if (col != -1)
        editcolumn = col;
    removewindowfocus();
    Refresh();
    return true;
}

void listboxcanvasClass::makeeditrow(int64_t row)
{
    if (recordwasedited) {
        if (UpdateRow)
            UpdateRow(*this, editrow, true, row);
        editrow = row;
    } else {
        editrow = row;
        keepreversion(row);
    }
    selectedrows = platform::Array<int64_t>{0};
    selected[editrow] = 1;
    selectedrows.Append(editrow);
    dirtycols = platform::Array<int64_t>{0};
}

// A press on the current row closes the edit field and works on the cell under the mouse:
// check-box and popup cells act at once; any other cell waits for a double click.
bool listboxcanvasClass::pressoncurrentrow(int64_t x)
{
    hideTheEditcell();
    selected[editrow] = 1;
    selectedrows.Append(editrow);
    const int64_t col = columnatx(x);
    if (col == -1)
        return false;
    editcolumn = col;
    if (ispopupcolumn(col))
        return presspopupcell(x, col);
    if (columntype[col] == 2)
        return presscheckboxcell(col);
    Refresh();
    return true;
}

bool listboxcanvasClass::ispopupcolumn(int64_t col) const
{
    return columntype[col] == 3 ||
           platform::deref(column[col]).type.compare(QLatin1String("BOOLEAN"), Qt::CaseInsensitive) == 0;
}

// Only the strip at the cell's right end opens the value list. Every outcome keeps the
// drags of this press from doing anything; a chosen value also makes the release skip its
// click handling.
bool listboxcanvasClass::presspopupcell(int64_t x, int64_t col)
{
    Refresh();
    const ColumnClass &record = platform::deref(column[col]);
    const int64_t right = xPosFromEditColumn(col) + record.widthactual;
    if (!(right - popupStrip - 1 < x && x < right) || record.vlist.isEmpty()) {
        dontallowmousedrag = true;
        return true;
    }
    platform::ContextualMenu menu;
    for (const QString &value : record.vlist)
        menu.Append(value);
    const platform::MenuItem *chosen = platform::ui().PopUpMenu(menu, QCursor::pos());
    if (!chosen || chosen->Text() == QLatin1String("-") || chosen->Text() == QLatin1String("-----")) {
        dontallowmousedrag = true;
        return true;
    }
    const QString value = chosen->Text();
    clickedonapopup = true;
    setcell(editrow, col, value);
    if (PopupChanged)
        PopupChanged(*this, editrow, col, value);
    dontallowmousedrag = true;
    return true;
}

// The whole cell is the box. The owner's handler stores the change and repaints.
bool listboxcanvasClass::presscheckboxcell(int64_t col)
{
    if (CheckboxColumnReadOnly[col]) {
        dontallowmousedrag = true;
        return true;
    }
    const bool tick = cell(editrow, col) == QLatin1String("0");
    setcell(editrow, col, tick ? QStringLiteral("1") : QStringLiteral("0"));
    if (CheckboxChanged)
        CheckboxChanged(*this, editrow, col, tick ? 1 : 0);
    dontallowmousedrag = true;
    return true;
}
