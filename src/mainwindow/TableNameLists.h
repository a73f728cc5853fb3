#pragma once
// What the window needs of the page that keeps its table lists: refilling them from the
// database's table names (the Structure page's list and its field grid and index list, with
// the Content page's table chooser and the Triggers page's filter, which show the same names
// and marks). The page stands above the window and implements this; the window's
// propagatetablenames calls it.
#include "mainwindow/MainWindowPage.h"

class MainWindowBase;

class TableNameLists {
public:
    // The page of `window` that keeps the lists; NilObjectException when it was made without one.
    static TableNameLists &of(const MainWindowBase &window)
    {
        return MainWindowPage::ownedBy<TableNameLists>(window, MainWindowPage::Structure);
    }

    // Reads the table names and refills the lists; a server whose list cannot be read is told
    // and shown as lost.
    virtual void propagatetablenames() = 0;

protected:
    ~TableNameLists() = default;
};
