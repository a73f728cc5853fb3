#pragma once
// The thread half of a background task of a main window. The body (TaskBody, written by each
// task) runs on its own operating-system thread and touches only the window's database facade,
// which it was handed before the start, and the hand-over record: its own inputs and the
// outputs of its completion timer (`mytimer`). It never touches widgets, window state or
// globals; the timer applies the results on the UI thread.
//
//   created --inputs set, Run()--> body runs --body returns or throws--> finished
//
// `finished` is written last, with release ordering, after every output; the timer's poll
// reads it with acquire ordering before it reads any output. A body that throws still sets it
// (the failure is handed over as the timer's errmessage when the body set none).
#include "platform/system/Thread.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <atomic>
#include <cstdint>
#include <memory>

class CompletionTimerThreadRB;
class SuperDatabaseClass;
class MainWindowBase;

class PreemptiveThreadRB : public platform::Thread {
public:
    PreemptiveThreadRB();
    ~PreemptiveThreadRB() override;

    // Inputs, written by the creator before Run().
    QPointer<MainWindowBase> parentwindow;        // identity only: the body never dereferences it
    std::shared_ptr<SuperDatabaseClass> database; // the window's facade, kept alive for the body
    QString querystring;
    QString tablename;

    // The pair's timer; set by CompletionTimerThreadRB::Constructor. Shared, so that the
    // outputs stay valid while the body writes them even when the window has let go of the
    // pair; the timer's completion clears its `task`, which breaks the cycle.
    std::shared_ptr<CompletionTimerThreadRB> mytimer;

    bool isfinished() const { return finished.load(std::memory_order_acquire); }

protected:
    // The task's work, on the task thread.
    virtual void TaskBody() = 0;

private:
    void Event_Run() final;

    std::atomic<bool> finished{false};
};
