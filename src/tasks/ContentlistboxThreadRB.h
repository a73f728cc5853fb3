#pragma once
// The thread of a content load: runs the content SELECT on the window's facade and hands the
// record set (or the failure) to its CONTENTCOMPLETIONTIMER.
#include "tasks/PreemptiveThreadRB.h"

class ContentlistboxThreadRB : public PreemptiveThreadRB {
protected:
    void TaskBody() override;
};
