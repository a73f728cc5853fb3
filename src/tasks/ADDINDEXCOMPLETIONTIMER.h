#pragma once
// The completion of a new index, on the UI thread: reports the outcome and shows the table's
// structure again, the new index among its indexes.
#include "tasks/CompletionTimerThreadRB.h"

class ADDINDEXCOMPLETIONTIMER final : public CompletionTimerThreadRB {
protected:
    void Event_Run() override;
};
