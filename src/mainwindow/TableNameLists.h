#pragma once
#include "mainwindow/MainWindowPage.h"

// What the window needs of the page that keeps its table lists: refilling them from the
// database's table names (the Structure page's list and its field grid and index list, with
// the Content page's table chooser and the Triggers page's filter, which show the same names
// and marks). The Structure page stands above the window and implements this; the window's
// propagatetablenames finds it on that page's object and runs the read where the window's
// server reads run (WindowReads::readThenShow), the refilling after it.
class TableNameLists {
public:
    // Reads the table names (touching only the facade it is given); what it gives refills the
    // lists, or tells that a server's list could not be read and shows the server as lost. Of two
    // reads under way, only the later one's refilling shows.
    virtual MainWindowPage::Read readTableNames() = 0;

protected:
    ~TableNameLists() = default;
};
