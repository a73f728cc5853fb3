#pragma once
#include "mainwindow/MainWindowPage.h"

// What the window needs of the page that keeps its table lists: refilling them from the
// database's table names (the Structure page's list and its field grid and index list, with
// the Content page's table chooser and the Triggers page's filter, which show the same names
// and marks). The Structure page stands above the window and implements this; the window's
// propagatetablenames finds it on that page's object.
class TableNameLists {
public:
    // Reads the table names and refills the lists; a server whose list cannot be read is told
    // and shown as lost.
    virtual void propagatetablenames() = 0;
    // The same read, to run where the window's server reads run, and its refilling after it.
    virtual MainWindowPage::Read readTableNames() = 0;

protected:
    ~TableNameLists() = default;
};
