// After a rollback the page on show and the content grid are read again, so that no page goes
// on showing rows or structure that the rollback took back.
#include "mainwindow/TABLEBROWSER.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowPage.h"
#include "platform/Canvas.h"
#include "platform/Listbox.h"
#include "platform/PagePanel.h"

void TABLEBROWSER::reloadaftertherollback()
{
    // The content grid shows what the file holds on every page, so it is read again wherever
    // the rollback was pressed.
    reloadcontentaftertherollback();
    switch (TabPanel1().Value()) {
    case 0: break;
    case 2:
        // A statement of the Query page may have changed the table the Structure page shows.
        if (MainWindowPage *structure = pageAt(MainWindowPage::Structure))
            structure->rolledBackElsewhere();
        break;
    default:
        if (MainWindowPage *page = pageAt(TabPanel1().Value()))
            page->rolledBack();
        break;
    }
}

// The content grid repeats its last filter without its ordering; after a structure change
// ("danger": the columns no longer match the table) it is emptied instead.
void TABLEBROWSER::reloadcontentaftertherollback()
{
    if (!myrealdb)
        return;
    listboxcanvasClass &grid = Contentlistbox();
    // The rollback took back every write; an edit not yet written goes with them.
    grid.recordwasedited = false;
    grid.dirtycols.Redim(0);
    addingarecord = false;
    if (grid.lastwhere != QLatin1String("danger")) {
        loadrecordset(grid.lastwhere, QString());
        return;
    }
    grid.lastwhere.clear();
    grid.limitingfields = false;
    grid.deleteallrows();
    grid.Refresh();
}
