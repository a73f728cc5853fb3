#pragma once
// The thread of a long change to the window's database that is no table rebuild (the file
// encrypted or decrypted, many rows deleted or set, a table copied): runs `work` on the
// window's facade and hands its failure to the completion timer as `errmessage` (empty on
// success). While it runs, the facade turns the UI thread away at once instead of making it
// wait for the connection, so the window keeps answering and takes no second change. The work
// makes its change all or nothing itself (a savepoint, or a copy renamed over the file).
#include "facadework/PreemptiveThreadRB.h"

#include <atomic>
#include <cstdint>
#include <functional>

class FacadeWorkThreadRB : public PreemptiveThreadRB {
public:
    // Written by the creator before Run(). Runs on the task thread and touches only the facade
    // and what it captured by value; answers its failure, empty on success.
    std::function<QString(SuperDatabaseClass &, FacadeWorkThreadRB &)> work;
    // False for work on a connection of its own (the facade is then left free).
    bool holdsfacade = true;
    // How far the work has got (rows done), for a progress bar.
    std::atomic<int64_t> stepsDone{0};

    // The facade's last failure on this thread as the user is told it; empty after success.
    static QString failureOf(SuperDatabaseClass &db);

protected:
    void TaskBody() override;
};
