#pragma once
// The thread of a view run: runs the view's SELECT on the window's facade, its rows made into
// list rows as they are read (QueryRowMaker), and hands the outcome to its
// SHOWVIEWCOMPLETIONTIMER.
#include "facadework/PreemptiveThreadRB.h"

#include <memory>

class QueryRowMaker;

class ShowViewThreadRB : public PreemptiveThreadRB {
public:
    std::shared_ptr<QueryRowMaker> rowmaker;

protected:
    void TaskBody() override;
};
