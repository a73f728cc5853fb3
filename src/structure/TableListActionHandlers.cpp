// Handlers of the table list's footer: duplicate, drop and create a table.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::Canvas171_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: duplicating a table
}

void TABLEBROWSER::Canvas181_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping tables
}

void TABLEBROWSER::Canvas191_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: creating a table
}
