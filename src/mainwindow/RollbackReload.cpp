// After a rollback the page on show and the content grid are read again, so that no page goes
// on showing rows or structure that the rollback took back.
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

void TABLEBROWSER::reloadaftertherollback()
{
    // The content grid shows what the file holds on every page, so it is read again wherever
    // the rollback was pressed.
    if (MainWindowPage *content = pageAt(MainWindowPage::Content))
        content->rolledBack();
    switch (TabPanel1().Value()) {
    case 0: break;
    case 2: {
        Listbox4().recordwasedited = false;
        const int selected = firstSelectedRow(ListBox3());
        if (selected < 0)
            break;
        Listbox4().deleteallrows();
        ListBox5().DeleteAllRows();
        showtable(ListBox3().Cell(selected, 1));
        Canvas35().Refresh();
        break;
    }
    case 3: {
        const int selected = firstSelectedRow(ListBox3());
        const QString table = selected < 0 ? QString() : ListBox3().Cell(selected, 1);
        propagatetablenames();
        // Every row of that name is selected again; the loop does not stop at the first.
        for (int row = 0; row < ListBox3().ListCount(); ++row) {
            if (ListBox3().Cell(row, 1).compare(table, Qt::CaseInsensitive) != 0)
                continue;
            ListBox3().setSelected(row, true);
            showtable(table);
        }
        break;
    }
    default:
        if (MainWindowPage *page = pageAt(TabPanel1().Value()))
            page->rolledBack();
        break;
    }
}
