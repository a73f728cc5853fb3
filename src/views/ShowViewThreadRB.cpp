/*
 * Runs a view's SELECT on a worker thread, feeding its rows to the row maker shared with the
 * completion timer, and leaves the result, any error and the end time on that timer.
 */
#include "views/ShowViewThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/system/Clock.h"
#include "facadework/CompletionTimerThreadRB.h"
#include "resultrows/QueryRowMaker.h"

void ShowViewThreadRB::TaskBody()
{
    CompletionTimerThreadRB &timer = *mytimer;
    if (querystring.contains(QLatin1String("Select"), Qt::CaseInsensitive)) {
        timer.rs = database->SQLSelectEach(querystring, *rowmaker);
        rowmaker->Flush();
        if (rowmaker->Full())
            platform::MemoryBudget::GiveBackUnused();
        if (!timer.rs) {
            timer.errcode = -1;
            timer.errmessage = database->errormessage();
        }
    } else {
        timer.errcode = -1;
        timer.errmessage = QStringLiteral("You are not using a syntax that I can understand.");
    }
    // Set on the refused path too, because the status line subtracts querystartmicro from it.
    timer.queryendmicro = platform::Microseconds();
}
