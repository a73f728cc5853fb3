// Handlers of the content tools: the text-encoding popup and the copy flash.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::PopupMenu7_Change(platform::PopupMenu &)
{
    // NOT BUILT YET: relabelling the content grid's text encoding
}

void TABLEBROWSER::Timer2_Action(platform::Timer &)
{
    // NOT BUILT YET: flashing the status strip after a copy
}
