/*
 * Relays a running task's step count, then its outcome, to callbacks, each skipped when unset or
 * when the window is gone.
 */
#include "schema/FacadeWorkCompletionTimer.h"

#include "mainwindow/MainWindowBase.h"
#include "platform/ui/ProgressWheel.h"
#include "schema/FacadeWorkThreadRB.h"
#include "schema/StructuralTasks.h"

void FacadeWorkCompletionTimer::Event_Waiting()
{
    MainWindowBase *window = parentwindow.data();
    auto *work = dynamic_cast<FacadeWorkThreadRB *>(task.get());
    if (window && work && progress)
        progress(*window, work->stepsDone.load());
}

void FacadeWorkCompletionTimer::Event_Run()
{
    MainWindowBase *window = parentwindow.data();
    if (!window)
        return;
    // The wheels are hidden before done runs, whether the work succeeded or failed.
    StructuralTasks::of(*window).showdatabasework(false);
    if (done)
        done(*window, errmessage);
}

bool FacadeWorkCompletionTimer::Event_Continue()
{
    MainWindowBase *window = parentwindow.data();
    // False, which ends the slices, also when no nextSlice was set.
    return window && nextSlice && nextSlice(*window);
}
