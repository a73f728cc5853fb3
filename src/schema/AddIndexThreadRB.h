#pragma once
// The thread of a new index: runs the finished CREATE INDEX statement (`querystring`) on the
// window's facade, under its transaction rule, and hands the database's message over when it
// fails.
#include "facadework/PreemptiveThreadRB.h"

class AddIndexThreadRB final : public PreemptiveThreadRB {
protected:
    void TaskBody() override;
};
