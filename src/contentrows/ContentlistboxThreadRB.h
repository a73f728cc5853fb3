#pragma once
// The thread of a content load: runs the content SELECT on the window's facade, its rows going
// to the row maker (which hands them to the completion in batches while the query runs), and
// hands the record set (or the failure) to its CONTENTCOMPLETIONTIMER.
#include "facadework/PreemptiveThreadRB.h"

#include <atomic>
#include <memory>

class ContentRowMaker;

class ContentlistboxThreadRB : public PreemptiveThreadRB {
public:
    // Set on the UI thread when a newer load replaces this one. An interrupt reaches only a
    // query that is already running, so a load that has not reached its query yet checks
    // this flag and never starts it.
    std::atomic<bool> stale{false};
    // Makes the grid rows as the query reads them; the thread hands over the last ones and
    // lets go of it when done, so that the completion alone holds the rows.
    std::shared_ptr<ContentRowMaker> rowmaker;

protected:
    void TaskBody() override;
};
