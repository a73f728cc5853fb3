#include "tasks/PreemptiveThreadRB.h"

#include "tasks/CompletionTimerThreadRB.h"

#include <exception>

PreemptiveThreadRB::PreemptiveThreadRB()
{
    // Kept for the record; the operating system schedules the thread as it sees fit.
    Priority = 7;
}

// The body is over by the time the pair is released (the timer drops its thread only after
// the poll has seen `finished`), so this waits at most for the thread's last instructions.
PreemptiveThreadRB::~PreemptiveThreadRB() { Wait(); }

void PreemptiveThreadRB::Event_Run()
{
    try {
        TaskBody();
    } catch (const std::exception &e) {
        if (mytimer && mytimer->errmessage.isEmpty())
            mytimer->errmessage = QString::fromUtf8(e.what());
        if (mytimer && mytimer->errcode == 0)
            mytimer->errcode = -1;
    } catch (...) {
        if (mytimer && mytimer->errcode == 0)
            mytimer->errcode = -1;
    }
    finished.store(true, std::memory_order_release);
}
