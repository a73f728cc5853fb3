#include "schema/ADDINDEXCOMPLETIONTIMER.h"

#include "mainwindow/MainWindowBase.h"
#include "platform/ui/ProgressWheel.h"
#include "schema/StructuralTasks.h"
#include "schema/StructureView.h"
#include "schema/TableRebuildCompletionTimer.h"

void ADDINDEXCOMPLETIONTIMER::Event_Run()
{
    TableRebuildCompletionTimer::reportOutcome(parentwindow.data(), errmessage);
    MainWindowBase *window = parentwindow.data();
    if (!window)
        return;
    // On a server the table is read again on the window's read task; the rest follows it.
    StructureView::of(*window).showtableThen(tablename, [closeDialog = closeDialog](MainWindowBase &owner) {
        StructuralTasks::of(owner).structaddingrow = false;
        StructuralTasks::of(owner).ProgressWheel2().setVisible(false);
        if (closeDialog)
            closeDialog();
    });
}
