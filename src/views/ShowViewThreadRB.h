#pragma once
// The thread of a view run: runs the view's SELECT on the window's facade and hands the record
// set, or the failure, to its SHOWVIEWCOMPLETIONTIMER.
#include "tasks/PreemptiveThreadRB.h"

class ShowViewThreadRB : public PreemptiveThreadRB {
protected:
    void TaskBody() override;
};
