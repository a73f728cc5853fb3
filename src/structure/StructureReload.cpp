// After a rollback the Structure page reads its tables and the table it shows again, so that
// it goes on showing no structure that the rollback took back.
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Listbox.h"
#include "structure/StructurePage.h"

namespace {
// The first selected row of a list, -1 when none is selected.
int firstSelectedRow(const platform::Listbox &list)
{
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Selected(row))
            return row;
    return -1;
}
} // namespace

void StructurePage::rolledBackElsewhere()
{
    window.Listbox4().recordwasedited = false;
    const int selected = firstSelectedRow(window.ListBox3());
    if (selected < 0)
        return;
    window.Listbox4().deleteallrows();
    ListBox5().DeleteAllRows();
    // On a server the table's reads come on the window's read task; the page is drawn after them.
    showtableThen(window.ListBox3().Cell(selected, 1),
                  [](MainWindowBase &owner) { StructurePage::of(owner).Canvas35().Refresh(); });
}

void StructurePage::rolledBack()
{
    const int selected = firstSelectedRow(window.ListBox3());
    const QString table = selected < 0 ? QString() : window.ListBox3().Cell(selected, 1);
    // A server's names come on a task; the table is chosen again once they are in, its structure
    // read as a choice reads it (choosetable: on a task too on a server).
    window.propagatetablenames([this, table] {
        // Every row of that name is selected again; the loop does not stop at the first.
        for (int row = 0; row < window.ListBox3().ListCount(); ++row) {
            if (window.ListBox3().Cell(row, 1).compare(table, Qt::CaseInsensitive) != 0)
                continue;
            window.ListBox3().setSelected(row, true);
            choosetable(table);
        }
    });
}
