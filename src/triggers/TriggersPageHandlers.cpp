// Handlers of the Triggers page's footer.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::Canvas37_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: reloading the trigger list
}

void TABLEBROWSER::Canvas371_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: the foreign key and trigger editors
}

void TABLEBROWSER::Canvas372_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping the selected triggers
}
