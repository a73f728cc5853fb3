#pragma once
// The thread of every column rebuild (reorder, drop, change, add): runs the shared table
// rebuild on the window's facade and hands its failure, if any, to the completion timer as
// `errmessage` (empty on success). The rebuild is all-or-nothing, so a failure leaves the table
// as it was.
#include "facadework/PreemptiveThreadRB.h"
#include "schema/TableRebuild.h"

class TableRebuildThreadRB : public PreemptiveThreadRB {
public:
    TableRebuildPlan plan; // written by the creator before Run()

protected:
    void TaskBody() override;
};
