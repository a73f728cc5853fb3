// After a rollback the page on show and the content grid are read again, so that no page goes
// on showing rows or structure that the rollback took back.
#include "mainwindow/MainWindowToolbar.h"

#include "mainwindow/MainWindowPage.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/PagePanel.h"

void MainWindowToolbar::reloadaftertherollback()
{
    // The content grid shows what the file holds on every page, so it is read again wherever
    // the rollback was pressed.
    if (MainWindowPage *content = window.pageAt(MainWindowPage::Content))
        content->rolledBack();
    switch (window.TabPanel1().Value()) {
    case 0: break;
    case 2:
        // A statement of the Query page may have changed the table the Structure page shows.
        if (MainWindowPage *structure = window.pageAt(MainWindowPage::Structure))
            structure->rolledBackElsewhere();
        break;
    default:
        if (MainWindowPage *page = window.pageAt(window.TabPanel1().Value()))
            page->rolledBack();
        break;
    }
}
