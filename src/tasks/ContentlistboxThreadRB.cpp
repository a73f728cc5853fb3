/*
 * Runs the content SELECT on the task thread and leaves its outcome on the timer.
 */
#include "tasks/ContentlistboxThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "platform/Clock.h"
#include "tasks/CompletionTimerThreadRB.h"

void ContentlistboxThreadRB::TaskBody()
{
    CompletionTimerThreadRB &timer = *mytimer;
    if (!stale.load(std::memory_order_acquire))
        timer.rs = database->SQLSelect(querystring);
    if (!timer.rs) {
        // Also reached when a stale load skipped its SELECT.
        timer.errcode = -1;
        timer.errmessage = stale ? QStringLiteral("interrupted") : database->errormessage();
    }
    timer.taskstatus = 0;
    timer.queryendmicro = platform::Microseconds();
}
