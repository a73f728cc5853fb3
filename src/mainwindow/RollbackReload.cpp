// After a rollback the page on show and the content grid are read again, so that no page goes
// on showing rows or structure that the rollback took back.
#include "mainwindow/MainWindowToolbar.h"

#include "mainwindow/MainWindowPage.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"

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

// Statements of the Query page change the file behind the content grid's back: once they are
// committed the grid is read again, as after a rollback. An edit not yet written stays as it is.
void MainWindowToolbar::reloadafterthequerycommit()
{
    if (window.TabPanel1().Value() != MainWindowPage::Query || window.Contentlistbox().recordwasedited)
        return;
    auto *chooser = dynamic_cast<platform::PopupMenu *>(window.FindControl(QStringLiteral("PopupMenu1")));
    if (!chooser || chooser->ListIndex() <= 0)
        return; // no table on show
    if (MainWindowPage *content = window.pageAt(MainWindowPage::Content))
        content->rolledBack();
}
