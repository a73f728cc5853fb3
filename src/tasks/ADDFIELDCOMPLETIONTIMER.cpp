/*
 * Finishes an added field after the refresh: opens another field row if one was requested, then
 * enables the add button again.
 */
#include "tasks/ADDFIELDCOMPLETIONTIMER.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/Control.h"

void ADDFIELDCOMPLETIONTIMER::afterRefresh(TABLEBROWSER &window)
{
    if (window.addcolumnontopofcolumn) {
        // Cleared first, so one request opens one row.
        window.addcolumnontopofcolumn = false;
        window.appendnewfieldrow();
    }
    if (platform::Control *button = window.FindControl(QStringLiteral("AddfieldButton")))
        button->setEnabled(true);
}
