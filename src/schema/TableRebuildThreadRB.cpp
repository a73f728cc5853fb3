#include "schema/TableRebuildThreadRB.h"

#include "mainwindow/MainWindowBase.h"
#include "schema/RecordedRebuild.h"
#include "schema/TableRebuildCompletionTimer.h"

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
