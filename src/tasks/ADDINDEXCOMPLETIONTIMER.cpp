#include "tasks/ADDINDEXCOMPLETIONTIMER.h"

#include "mainwindow/TABLEBROWSER.h"
#include "platform/ProgressWheel.h"
#include "tasks/TableRebuildCompletionTimer.h"

void ADDINDEXCOMPLETIONTIMER::Event_Run()
{
    TableRebuildCompletionTimer::reportOutcome(errmessage);
    TABLEBROWSER *window = parentwindow.data();
    if (!window)
        return;
    window->showtable(tablename);
    window->structaddingrow = false;
    window->ProgressWheel2().setVisible(false);
    if (closeDialog)
        closeDialog();
}
