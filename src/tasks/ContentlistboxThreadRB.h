#pragma once
// The thread of a content load: runs the content SELECT on the window's facade and hands the
// record set (or the failure) to its CONTENTCOMPLETIONTIMER.
#include "tasks/PreemptiveThreadRB.h"

#include <atomic>

class ContentlistboxThreadRB : public PreemptiveThreadRB {
public:
    // Set on the UI thread when a newer load replaces this one. An interrupt reaches only a
    // query that is already running, so a load that has not reached its query yet checks
    // this flag and never starts it.
    std::atomic<bool> stale{false};

protected:
    void TaskBody() override;
};
