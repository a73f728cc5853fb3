#include "facadework/PreemptiveThreadRB.h"

#include "core/UiThread.h"
#include "platform/system/Clock.h"
#include "facadework/CompletionTimerThreadRB.h"

#include <QtCore/QCoreApplication>

#include <exception>
#include <new>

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
    // Taken before `finished` is set: from then on the UI thread may release the pair.
    const std::weak_ptr<CompletionTimerThreadRB> timer = mytimer;
    try {
        TaskBody();
    } catch (const std::bad_alloc &) {
        // Said in words: the runtime's own name for it means nothing to a user.
        if (mytimer && mytimer->errmessage.isEmpty())
            mytimer->errmessage = QStringLiteral("There was not enough memory to finish; the work was stopped.");
        if (mytimer && mytimer->errcode == 0)
            mytimer->errcode = -1;
    } catch (const std::exception &e) {
        if (mytimer && mytimer->errmessage.isEmpty())
            mytimer->errmessage = QString::fromUtf8(e.what());
        if (mytimer && mytimer->errcode == 0)
            mytimer->errcode = -1;
    } catch (...) {
        if (mytimer && mytimer->errcode == 0)
            mytimer->errcode = -1;
    }
    // A body that ended by an exception never stamped its end: the elapsed time still ends now.
    if (mytimer && mytimer->queryendmicro == 0)
        mytimer->queryendmicro = platform::Microseconds();
    finished.store(true, std::memory_order_release);
    // The completion runs as soon as the UI thread is free, not at the timer's next poll.
    runOnUiThread(QCoreApplication::instance(), [timer] {
        if (const std::shared_ptr<CompletionTimerThreadRB> pair = timer.lock())
            pair->wake();
    });
}
