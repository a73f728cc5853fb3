// In-place editing of the field grid: which cell a double click opens, the keys typed into
// the edit cell (Tab along the row, Return and Enter commit), the commit when the user leaves
// a row with the mouse, and what every closing of the edit cell restores.
#include "mainwindow/MainWindowBase.h"
#include "structure/FieldGridColumns.h"
#include "structure/StructurePage.h"

#include "controls/FooterBarCanvas.h"
#include "core/Module1.h"
#include "editors/tableviewereditor1.h"
#include "grid/ColumnClass.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/PopupMenu.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"

#include <QtGui/QImage>

using platform::StrEq;

namespace {
using namespace FieldGridColumns;
constexpr int64_t kTextColumn = 1;

// Whether the cell's text fits the one-line edit cell: narrower than its column and, wrapped
// to that width, lower than two lines of the grid's text size.
bool textFitsCell(const listboxcanvasClass &grid, int64_t row, int64_t column)
{
    QImage scratch(1, 1, QImage::Format_ARGB32);
    platform::Graphics g(&scratch);
    g.TextFont = grid.textfont;
    g.TextSize = double(grid.textsize);
    const QString text = grid.cell(row, column);
    const int64_t columnWidth = grid.column[column]->widthactual;
    const auto width = int64_t(g.StringWidth(text));
    const double height = g.StringHeight(text, double(columnWidth));
    return width < columnWidth && height < 2.0 * double(grid.textsize);
}

// The types whose default can be the current date or time (Date, Time, Timestamp).
bool isDateOrTimeType(const QString &type)
{
    using platform::FieldTypeTable::NotNullGroup;
    const NotNullGroup group = platform::FieldTypeTable::notNullGroup(type);
    return group == NotNullGroup::Date || group == NotNullGroup::Time || group == NotNullGroup::Timestamp;
}
} // namespace

void StructurePage::Listbox4_DoubleClickedCell(listboxcanvasClass &sender, int64_t, int64_t)
{
    if (sender.tableisbeingloaded) {
        platform::ui().Beep();
        return;
    }
    if (sender.editcolumn == -1 || sender.editrow == -1)
        return;
    // The field's stored name, kept before the row's first change: a rename finds the field by it.
    if (!sender.recordwasedited)
        sender.oldfieldname = sender.cell(sender.editrow, kField);
    const bool fits = textFitsCell(sender, sender.editrow, sender.editcolumn);
    window.editlistbox = &sender;
    if (sender.editcolumn == kDefault && isDateOrTimeType(sender.cell(sender.editrow, kType)))
        PopupMenu9().setVisible(true);
    if (sender.columntype[sender.editcolumn] != kTextColumn)
        return;
    if (fits) {
        sender.editcell(sender.editrow, sender.editcolumn);
        return;
    }
    Module1::pwindow = &window;
    tableviewereditor1::Shared().ShowWithin(&window);
}

namespace {
// Tab moves along the row without committing it: from Field to the Type list, from Length to
// Not Null and from Default to FK, where the window's key handler takes the following keys.
void tabAlongRow(listboxcanvasClass &grid, int64_t row, int64_t column)
{
    grid.hideTheEditcell();
    grid.editrow = row;
    grid.editcolumn = column + 1;
    grid.candraw();
    // The grid keeps the keyboard while the type's list is open and after it closes, not the
    // next control of the window's Tab order.
    grid.setFocus();
    if (column == 0)
        grid.showPopup(row, kType);
}
} // namespace

void StructurePage::structureEnterKey(listboxcanvasClass &grid, int64_t row)
{
    grid.listindex(-1);
    if (grid.recordwasedited) {
        updatestructurerow(row);
        grid.recordwasedited = false;
    }
    grid.dirtycols.Redim(0);
    grid.editrow = -1;
    grid.editcolumn = -1;
    window.ClearFocus();
}

void StructurePage::structureReturnKey(listboxcanvasClass &grid, int64_t row, int64_t column)
{
    window.ClearFocus();
    if (grid.recordwasedited) {
        updatestructurerow(row);
        grid.recordwasedited = false;
    }
    grid.dirtycols.Redim(0);
    if (row >= grid.listcount() - 1)
        return;
    VaziScrollbarClass &bar = ScrollBar3();
    const int64_t nextBottom = (grid.editrow - grid.scrollposition() + 1) * grid.defaultrowheight + 16;
    if (grid.Height() - 18 < nextBottom && bar.Value() < bar.Maximum())
        bar.setValue(bar.Value() + 1);
    grid.editrow = row + 1;
    for (auto &flag : grid.selected)
        flag = 0;
    grid.selected[row + 1] = 1;
    grid.editcolumn = column;
    // The next row's edit begins here, from the keyboard: its field's stored name is kept, as a
    // double click keeps it, so that a rename typed there finds the field.
    grid.oldfieldname = grid.cell(row + 1, kField);
    grid.candraw();
    grid.editcell(row + 1, column);
}

bool StructurePage::Listbox4_CellKeyDown(listboxcanvasClass &sender, int64_t row, int64_t column, const QString &key)
{
    try {
        if (key == QChar(9))
            tabAlongRow(sender, row, column);
        else if (key == QChar(3))
            structureEnterKey(sender, row);
        else if (key == QChar(13))
            structureReturnKey(sender, row, column);
        else {
            sender.recordwasedited = true;
            return false;
        }
        return true;
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("tablebrowserkeydown Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("tablebrowserkeydown Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("tablebrowserkeydown Type Mismatch"));
    }
    return false;
}

void StructurePage::Listbox4_UpdateRow(listboxcanvasClass &sender, int64_t row, bool moved, int64_t nextrow)
{
    updatestructurerow(row);
    sender.recordwasedited = false;
    if (moved) {
        sender.editrow = nextrow;
        sender.reversionrow.Redim(sender.columncount - 1);
        for (int64_t column = 0; column < sender.columncount; ++column)
            sender.reversionrow[column] = sender.cell(nextrow, column);
        sender.setlistindex(nextrow);
        return;
    }
    sender.dirtycols.Redim(0);
    sender.editrow = -1;
    sender.editcolumn = -1;
    sender.draggedtorow = -1;
    sender.draggedtocolumn = -1;
    sender.reversionrow.Clear();
    sender.justdragged = false;
    sender.candraw();
}

void StructurePage::Listbox4_CloseTheEditCell(listboxcanvasClass &)
{
    DupFieldButton().setEnabled(true);
    DeleteFieldButton().setEnabled(true);
    AddfieldButton().setEnabled(true);
    PopupMenu9().setVisible(false);
    PopupMenu9().setListIndex(0);
}
