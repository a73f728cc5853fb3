// The Structure page's field grid: tied to its window, scroll bar and edit field when it opens,
// and the page's grid, index-list and corner events bound to the window's handlers.
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"

#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvasClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"

void StructurePage::Listbox4_Open(listboxcanvasClass &sender)
{
    // Length, Not Null, FK and Prim are centred.
    for (int column : {2, 3, 5, 6})
        sender.columnalignment[column] = 2;
    sender.editrow = -1;
    sender.editcolumn = -1;
    sender.parentwindow = &window;
    sender.myscrollbar = dynamic_cast<VaziScrollbarClass *>(window.FindControl(QStringLiteral("ScrollBar3")));
    sender.activecell = dynamic_cast<listboxcanvaseditcell *>(window.FindControl(QStringLiteral("rpeditcell1")));
    bindStructurePageHandlers(sender);
}

void StructurePage::bindStructurePageHandlers(listboxcanvasClass &grid)
{
    grid.CellClick = platform::Bind(this, &StructurePage::Listbox4_CellClick);
    grid.CheckboxChanged = platform::Bind(this, &StructurePage::Listbox4_CheckboxChanged);
    grid.PopupChanged = platform::Bind(this, &StructurePage::Listbox4_PopupChanged);
    grid.DoubleClickedCell = platform::Bind(this, &StructurePage::Listbox4_DoubleClickedCell);
    grid.CellKeyDown = platform::Bind(this, &StructurePage::Listbox4_CellKeyDown);
    grid.UpdateRow = platform::Bind(this, &StructurePage::Listbox4_UpdateRow);
    grid.CloseTheEditCell = platform::Bind(this, &StructurePage::Listbox4_CloseTheEditCell);
    grid.MouseMove = platform::Bind(this, &StructurePage::Listbox4_MouseMove);
    grid.DragReorderRows = platform::Bind(this, &StructurePage::Listbox4_DragReorderRows);
    // The index list and the corner are opened by now or open without a handler of their own:
    // their set-up runs here, once.
    platform::Listbox &indexes = ListBox5();
    indexes.CellBackgroundPaint = platform::Bind(this, &StructurePage::ListBox5_CellBackgroundPaint);
    platform::useFixedListColours(&indexes);
    indexes.CellTextPaint = platform::Bind(this, &StructurePage::ListBox5_CellTextPaint);
    ListBox5_Open(indexes);
    auto &corner = window.ControlAs<platform::Canvas>(QStringLiteral("Canvas54"));
    corner.Paint = platform::Bind(this, &StructurePage::Canvas54_Paint);
    Canvas54_Open(corner);
}

void StructurePage::rpeditcell1_Open(platform::Control &sender)
{
    auto &field = platform::controlAs<listboxcanvaseditcell>(sender);
    field.parentlistbox = &window.Listbox4();
    field.setSelection(0, int(field.Text().length()));
}
