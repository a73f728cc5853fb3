// The window's activation state, kept for the controls that paint an inactive look (the
// result lists, the table and index lists, the value pickers and the structure buttons). A
// notice of what the window lost with its server waits for it to be active, and shows then; a
// window activated again follows a schema another program or window changed meanwhile.
#include "mainwindow/SchemaVersionWatch.h"
#include "mainwindow/TABLEBROWSER.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

void TABLEBROWSER::Event_Activate()
{
    iaminactive = false;
    SchemaVersionWatch::of(*this).shown();
    // Once the activation is over, so that the box opens over the window the user turned to.
    if (!lossNotice_.isEmpty())
        QTimer::singleShot(0, this, [this] { showLossNoticeIfActive(); });
}

void TABLEBROWSER::Event_Deactivate() { iaminactive = true; }
