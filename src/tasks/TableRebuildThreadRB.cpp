#include "tasks/TableRebuildThreadRB.h"

#include "mainwindow/MainWindowBase.h"
#include "tasks/RecordedRebuild.h"
#include "tasks/TableRebuildCompletionTimer.h"

void TableRebuildThreadRB::TaskBody()
{
    // The window's own pages follow the rebuild from its completion; the notice names the window.
    const RecordedRebuild::Outcome outcome = RecordedRebuild::run(database, {plan}, {}, parentwindow.data());
    if (!mytimer)
        return;
    mytimer->errmessage = outcome.failure;
    if (auto *rebuild = dynamic_cast<TableRebuildCompletionTimer *>(mytimer.get()))
        rebuild->otherswords = outcome.othersWords;
}
