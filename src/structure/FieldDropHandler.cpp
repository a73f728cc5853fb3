// Handler of the Structure page's drop-field button.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::DeleteFieldButton_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: dropping the selected field
}
