/*
 * Ends an index task: the outcome is reported even when the main window is gone, but everything
 * after that needs the window.
 */
#include "tasks/ADDINDEXCOMPLETIONTIMER.h"

#include "mainwindow/MainWindowBase.h"
#include "platform/ui/ProgressWheel.h"
#include "tasks/StructuralTasks.h"
#include "tasks/StructureView.h"
#include "tasks/TableRebuildCompletionTimer.h"

void ADDINDEXCOMPLETIONTIMER::Event_Run()
{
    TableRebuildCompletionTimer::reportOutcome(errmessage);
    MainWindowBase *window = parentwindow.data();
    if (!window)
        return;
    StructureView::of(*window).showtable(tablename);
    StructuralTasks::of(*window).structaddingrow = false;
    StructuralTasks::of(*window).ProgressWheel2().setVisible(false);
    // Optional, and run last, once the structure is shown again.
    if (closeDialog)
        closeDialog();
}
