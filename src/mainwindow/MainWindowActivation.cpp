// The window's activation state, kept for the controls that paint an inactive look (the
// result lists, the table and index lists, the value pickers and the structure buttons). A
// window activated again follows a schema another program or window changed meanwhile.
#include "mainwindow/SchemaVersionWatch.h"
#include "mainwindow/TABLEBROWSER.h"

void TABLEBROWSER::Event_Activate()
{
    iaminactive = false;
    SchemaVersionWatch::of(*this).shown();
}

void TABLEBROWSER::Event_Deactivate() { iaminactive = true; }
