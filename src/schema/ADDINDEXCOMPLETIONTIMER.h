#pragma once
// The completion of a new index, on the UI thread: reports the outcome and shows the table's
// structure again, the new index among its indexes.
#include "facadework/CompletionTimerThreadRB.h"

#include <functional>

class ADDINDEXCOMPLETIONTIMER final : public CompletionTimerThreadRB {
public:
    // Closes the create-index dialog that started the task (set by that dialog).
    std::function<void()> closeDialog;

protected:
    void Event_Run() override;
};
