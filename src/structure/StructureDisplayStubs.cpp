// Members of the Structure page that the table list calls but that are not built yet.
#include "mainwindow/TABLEBROWSER.h"

void TABLEBROWSER::showtable(const QString & /*table*/)
{
    // NOT BUILT YET: filling the field grid, foreign keys and index list for the table.
}

void TABLEBROWSER::rendernewcolumn()
{
    // NOT BUILT YET: adding the pending new field row of Listbox4 to its table.
}
