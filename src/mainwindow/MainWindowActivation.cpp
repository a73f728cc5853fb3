// The window's activation state, kept for the controls that paint an inactive look (the
// result lists, the table and index lists, the value pickers and the structure buttons).
#include "mainwindow/TABLEBROWSER.h"

void TABLEBROWSER::Event_Activate() { iaminactive = false; }

void TABLEBROWSER::Event_Deactivate() { iaminactive = true; }
