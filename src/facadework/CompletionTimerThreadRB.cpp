#include "facadework/CompletionTimerThreadRB.h"

#include "core/EncodingNames.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/GuardedApplication.h"
#include "facadework/PreemptiveThreadRB.h"

#include <QtCore/QDebug>

#include <exception>
#include <new>
#include <utility>

CompletionTimerThreadRB::~CompletionTimerThreadRB()
{
    if (counted_)
        --pending_;
}

void CompletionTimerThreadRB::Constructor(const std::shared_ptr<PreemptiveThreadRB> &thread)
{
    setEnabled(false);
    setMode(ModeMultiple);
    setPeriod(200);
    task = thread;
    thread->mytimer = shared_from_this();
    if (!std::exchange(counted_, true))
        ++pending_;
}

// The content page's encoding names have one lookup, kept with the names themselves.
platform::TextEncoding CompletionTimerThreadRB::getencoding(const QString &name)
{
    return EncodingNames::encodingNamed(name);
}

void CompletionTimerThreadRB::Event_Action()
{
    setEnabled(false);
    if (!task || !task->isfinished()) {
        waitSafely();
        setEnabled(true);
        return;
    }
    // The completion may drop the window's last reference to this timer.
    const std::shared_ptr<CompletionTimerThreadRB> self = shared_from_this();
    const bool first = !started_;
    started_ = true;
    if (runSafely(first)) {
        setPeriod(0);
        setEnabled(true);
        return;
    }
    running = false;
    finished = true;
    endTask();
}

// Runs the completion's first step or its next slice; true when another slice follows. A
// completion that throws is over, and the user is told as of any event a fault ended: by the
// window it ran for (which gives up a server connection whose reply it could not read).
bool CompletionTimerThreadRB::runSafely(bool first)
{
    try {
        if (first)
            Event_Run();
        return Event_Continue();
    } catch (const std::bad_alloc &) {
        qWarning() << "QuorSQLite task completion failed: out of memory";
        platform::GuardedApplication::RefuseForMemory();
    } catch (const std::exception &e) {
        qWarning() << "QuorSQLite task completion failed:" << e.what();
        platform::GuardedApplication::TellFault(parentwindow.data(), QString::fromUtf8(e.what()));
    } catch (...) {
        qWarning() << "QuorSQLite task completion failed";
        platform::GuardedApplication::TellFault(parentwindow.data(), QStringLiteral("Unknown Exception"));
    }
    return false;
}

// A failing early step is logged; the completion still runs when the thread ends.
void CompletionTimerThreadRB::waitSafely()
{
    try {
        if (task)
            Event_Waiting();
    } catch (const std::exception &e) {
        qWarning() << "QuorSQLite task progress failed:" << e.what();
    } catch (...) {
        qWarning() << "QuorSQLite task progress failed";
    }
}

// Releases the thread (breaking the timer-thread cycle) and tells the window the task is over;
// a close that waited for it proceeds now.
void CompletionTimerThreadRB::endTask()
{
    const std::shared_ptr<PreemptiveThreadRB> thread = std::move(task);
    task.reset();
    if (std::exchange(counted_, false))
        --pending_;
    if (thread)
        thread->mytimer.reset();
    if (parentwindow)
        parentwindow->TaskEnded();
}
