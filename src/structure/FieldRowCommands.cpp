// The field grid's Duplicate and Add buttons: each leaves one pending new field row at the end
// of the grid; the row joins the table only when it is committed. Whether the table's fields may
// change at all is read first (on a server, on the window's read task).
#include "mainwindow/MainWindowBase.h"
#include "structure/FieldGridColumns.h"
#include "structure/StructurePage.h"
#include "structure/VirtualTableRule.h"

#include "controls/FooterBarCanvas.h"
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Listbox.h"
#include "platform/system/RuntimeExceptions.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"
#include "structure/StructureText.h"
#include "schema/StructuralTasks.h"

namespace {
using namespace FieldGridColumns;

// Appends a copy of row `source` under a derived name as the pending new row, with the edit
// cell open on its name.
void appendDuplicateRow(MainWindowBase &window, listboxcanvasClass &grid, int64_t source)
{
    grid.addrow(StructureText::duplicateFieldName(grid.list(source)));
    const int64_t copy = grid.listcount() - 1;
    for (int64_t column = 1; column <= 5; ++column)
        grid.setcell(copy, column, grid.cell(source, column));
    grid.setcell(copy, kPrim, QStringLiteral("0"));
    // Not a key, so not an auto-increment field either: a copy of the key field would
    // otherwise be added as a second auto-increment primary key.
    grid.setcell(copy, kAInc, QStringLiteral("0"));
    grid.editrow = copy;
    grid.editcolumn = 0;
    grid.keepreversion(copy); // a revert brings back the copy's own starting values
    grid.editcell(grid.editrow, grid.editcolumn);
    StructuralTasks::of(window).structaddingrow = true;
    grid.recordwasedited = true;
    grid.listindex(copy);
    grid.selected.Clear();
    grid.selected.Redim(grid.listcount() - 1);
    grid.selectedrows.Redim(0);
    grid.selected[copy] = 1;
    grid.candraw();
}
} // namespace

namespace {
// The copy of the selected field row as the pending new row; UI thread.
void duplicateSelectedRow(MainWindowBase &window)
{
    // A copy asked for twice while the table's kind was read makes one pending row.
    if (StructuralTasks::of(window).structaddingrow) {
        platform::ui().Beep();
        return;
    }
    listboxcanvasClass &grid = window.Listbox4();
    grid.tableisbeingloaded = true;
    try {
        const int64_t source = grid.listindex();
        if (source != -1 && source < grid.listcount())
            appendDuplicateRow(window, grid, source);
    } catch (const platform::NilObjectException &) {
        platform::ui().MsgBox(QStringLiteral("duplicaterow Nil Object"));
    } catch (const platform::OutOfBoundsException &) {
        platform::ui().MsgBox(QStringLiteral("duplicaterow Out Of Bounds"));
    } catch (const platform::TypeMismatchException &) {
        platform::ui().MsgBox(QStringLiteral("duplicaterow Type Mismatch"));
    } catch (const platform::RuntimeException &) {
    }
    grid.tableisbeingloaded = false;
}
} // namespace

void StructurePage::DupFieldButton_Action(FooterBarCanvas &)
{
    // The commit takes the new field from the last row only: a second pending row would push
    // the first one out unseen, so a copy waits until the pending row is committed.
    if (StructuralTasks::of(window).structaddingrow) {
        platform::ui().Beep();
        return;
    }
    const int tableRow = window.ListBox3().ListIndex();
    if (tableRow >= 0 && window.mySuperDb)
        VirtualTableRule::unlessRefused(window, window.ListBox3().Cell(tableRow, 1),
                                        VirtualTableRule::Action::ChangeFields, duplicateSelectedRow);
    else
        duplicateSelectedRow(window);
}

void StructurePage::AddfieldButton_Action(FooterBarCanvas &)
{
    const int row = window.ListBox3().ListIndex();
    if (row == -1 || platform::StrEq(window.ListBox3().Cell(row, 1), QStringLiteral("sqlite_sequence"))) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("You must select a table first."));
        return;
    }
    VirtualTableRule::unlessRefused(window, window.ListBox3().Cell(row, 1), VirtualTableRule::Action::ChangeFields,
                                    [](MainWindowBase &owner) { StructurePage::of(owner).addrowtostructuretable(); });
}
