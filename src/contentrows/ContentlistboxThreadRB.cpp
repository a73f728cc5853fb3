/*
 * Runs a content load's query on the task thread and leaves its record set or error in the
 * completion timer.
 */
#include "contentrows/ContentlistboxThreadRB.h"

#include "core/SuperDatabaseClass.h"
#include "platform/system/Clock.h"
#include "platform/memory/MemoryBudget.h"
#include "facadework/CompletionTimerThreadRB.h"
#include "contentrows/ContentRowMaker.h"

void ContentlistboxThreadRB::TaskBody()
{
    CompletionTimerThreadRB &timer = *mytimer;
    // Moved out of the member, so this thread's share ends with the method.
    const std::shared_ptr<ContentRowMaker> maker = std::move(rowmaker);
    if (!stale.load(std::memory_order_acquire))
        timer.rs = database->SQLSelectEach(querystring, *maker);
    // Flushed on every path, a failed query included, so rows already made still reach the
    // completion.
    maker->Flush();
    if (maker->Full())
        platform::MemoryBudget::GiveBackUnused();
    if (!timer.rs) {
        timer.errcode = -1;
        timer.errmessage = stale ? QStringLiteral("interrupted") : database->errormessage();
    }
    timer.taskstatus = 0;
    timer.queryendmicro = platform::Microseconds();
}
