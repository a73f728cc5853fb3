#pragma once
// The UI-thread half of a background task: a timer that looks at its task thread every 200 ms
// and, once the thread has finished, raises Run exactly once; the subclass's Event_Run applies
// the results to the window. It also holds the outputs of the task (the hand-over record the
// thread writes before it sets its `finished`).
//
//   Constructor: disabled, multiple, 200 ms
//      --creator enables--> polling --thread not finished--> Event_Waiting, polling (re-enabled)
//                              |thread finished
//                              v
//                  Run (Event_Run) --Event_Continue true--> continuing: Event_Continue
//                              |                                 on every tick (0 ms) until false
//                              v
//                  running False, finished True, task released,
//                  window told the task ended (a close that waited for it goes on)
//
// A completion with much to apply does it in slices (Event_Continue), so that the user-interface
// thread handles input and paints between them; the task counts as running until the last.
//
// The poll disables the timer while it runs, so a message box shown by a completion cannot
// lead to a second Run. A completion that throws is told to the user, as a fault that ended an
// event is (GuardedApplication); the task is still released and the window told, so a window
// never stays unclosable because of it.
#include "platform/text/TextEncoding.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/system/Timer.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <memory>

class PreemptiveThreadRB;
class MainWindowBase;

class CompletionTimerThreadRB : public platform::Timer, public std::enable_shared_from_this<CompletionTimerThreadRB> {
public:
    ~CompletionTimerThreadRB() override;

    // Links the timer and its thread both ways and leaves the timer disabled, repeating every
    // 200 ms; the creator enables it after starting the thread.
    void Constructor(const std::shared_ptr<PreemptiveThreadRB> &thread);

    // Outputs of the task, written on the task thread before it finishes.
    int64_t errcode = 0;
    QString errmessage;
    platform::RecordSetRef rs;
    int64_t taskstatus = 0;
    double queryendmicro = 0; // the microsecond clock when the task's query returned

    // Inputs from the creator, read by the completion.
    QPointer<MainWindowBase> parentwindow;
    QString qstring;
    QString tablename;
    uint64_t generation = 0; // the window's load number when the task was started

    // State of the pair, UI thread only.
    bool running = false;
    bool finished = false;
    std::shared_ptr<PreemptiveThreadRB> task;

    // The encoding of one of the names of the window's encoding popup; none (invalid) for any
    // other name, the separator "-" and "" included.
    static platform::TextEncoding getencoding(const QString &name);

    // Runs the poll at once (the thread has just finished); nothing when the pair is not
    // polling, so a completion never runs twice.
    void wake()
    {
        if (Enabled())
            Event_Action();
    }

    // How many tasks of the process have been started and not yet ended (their completion has
    // not run to its end). UI thread only; what a wait for "the work is over" reads.
    static int pendingCount() { return pending_; }

protected:
    void Event_Action() override;
    // On each poll while the thread still runs: a task that hands over part of its work early
    // (a load's first rows) applies it here, on the UI thread.
    virtual void Event_Waiting() {}
    // The completion, on the UI thread, once the thread has finished.
    virtual void Event_Run() {}
    // One more slice of the completion; true while slices remain. Called right after Event_Run
    // and then once per tick.
    virtual bool Event_Continue() { return false; }

private:
    void waitSafely();
    bool runSafely(bool started);
    void endTask();

    bool started_ = false;
    bool counted_ = false; // counted in pending_ from Constructor until endTask
    static inline int pending_ = 0;
};
