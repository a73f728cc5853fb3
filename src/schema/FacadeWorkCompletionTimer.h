#pragma once
// The completion of a FacadeWorkThreadRB, on the UI thread: shows the work's progress while it
// runs, then hides the busy wheels and hands the outcome to `done`; a completion with much to
// show (every loaded row of a column rewritten) goes on in slices through `nextSlice`.
#include "facadework/CompletionTimerThreadRB.h"

#include <functional>

class FacadeWorkCompletionTimer : public CompletionTimerThreadRB {
public:
    // Once the work has ended; `failure` is empty on success.
    std::function<void(MainWindowBase &, const QString &failure)> done;
    // On each poll while the work runs, with the steps it has done so far.
    std::function<void(MainWindowBase &, int64_t stepsDone)> progress;
    // One more slice after `done`; true while slices remain.
    std::function<bool(MainWindowBase &)> nextSlice;

protected:
    void Event_Waiting() override;
    void Event_Run() override;
    bool Event_Continue() override;
};
