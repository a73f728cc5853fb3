// Handlers of the Content page's footer and developer controls.
// A body that says NOT BUILT YET belongs to a feature that is not written yet.
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QString>

void TABLEBROWSER::Canvas4_Action(FooterBarCanvas &)
{
    // NOT BUILT YET: duplicating the selected records
}

void TABLEBROWSER::PushButton7_Open(platform::PushButton &)
{
    // NOT BUILT YET: nothing: the test-rows button stays hidden
}

void TABLEBROWSER::PushButton7_Action(platform::PushButton &)
{
    // NOT BUILT YET: inserting test rows
}

bool TABLEBROWSER::Canvas30_MouseDown(platform::Canvas &, int, int)
{
    // NOT BUILT YET: the pressed reload-content picture
    return false;
}

void TABLEBROWSER::Canvas30_MouseUp(platform::Canvas &, int, int)
{
    // NOT BUILT YET: going to the content of the showing table
}
