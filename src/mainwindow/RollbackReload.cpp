// After a rollback the page on show and the content grid are read again, so that no page goes
// on showing rows or structure that the rollback took back.
#include "mainwindow/MainWindowToolbar.h"

#include "mainwindow/TABLEBROWSER.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowPage.h"
#include "platform/Canvas.h"
#include "platform/Listbox.h"
#include "platform/PagePanel.h"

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

void MainWindowToolbar::reloadaftertherollback()
{
    // The content grid shows what the file holds on every page, so it is read again wherever
    // the rollback was pressed.
    reloadcontentaftertherollback();
    switch (window.TabPanel1().Value()) {
    case 0: break;
    case 2: {
        window.Listbox4().recordwasedited = false;
        const int selected = firstSelectedRow(window.ListBox3());
        if (selected < 0)
            break;
        window.Listbox4().deleteallrows();
        window.ListBox5().DeleteAllRows();
        window.showtable(window.ListBox3().Cell(selected, 1));
        window.Canvas35().Refresh();
        break;
    }
    case 3: {
        const int selected = firstSelectedRow(window.ListBox3());
        const QString table = selected < 0 ? QString() : window.ListBox3().Cell(selected, 1);
        window.propagatetablenames();
        // Every row of that name is selected again; the loop does not stop at the first.
        for (int row = 0; row < window.ListBox3().ListCount(); ++row) {
            if (window.ListBox3().Cell(row, 1).compare(table, Qt::CaseInsensitive) != 0)
                continue;
            window.ListBox3().setSelected(row, true);
            window.showtable(table);
        }
        break;
    }
    default:
        if (MainWindowPage *page = window.pageAt(window.TabPanel1().Value()))
            page->rolledBack();
        break;
    }
}

// The content grid repeats its last filter without its ordering; after a structure change
// ("danger": the columns no longer match the table) it is emptied instead.
void MainWindowToolbar::reloadcontentaftertherollback()
{
    if (!window.myrealdb)
        return;
    listboxcanvasClass &grid = window.Contentlistbox();
    // The rollback took back every write; an edit not yet written goes with them.
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    window.addingarecord = false;
    if (grid.lastwhere != QLatin1String("danger")) {
        window.loadrecordset(grid.lastwhere, QString());
        return;
    }
    grid.lastwhere.clear();
    grid.limitingfields = false;
    grid.deleteallrows();
    grid.Refresh();
}
