#pragma once
// The batch runner of the SQL Query page: on its own thread it splits the user's SQL into
// statements, refuses a batch it cannot run before sending anything, opens a transaction where
// the window's manual-commit mode asks for one and sends the statements one by one through the
// window's facade. The batch's one SELECT or PRAGMA ends it; its record set, the query kind and
// any failure (naming the statement that failed) go to the SPECIALQUERYCOMPLETIONTIMER.
//
//   ready --Run--> split/check --refused--> finished (error, nothing sent)
//                      |ok
//                      v
//            statements in order --one fails--> finished (error names statement N)
//                      |SELECT/PRAGMA or end
//                      v
//                   finished
#include "tasks/PreemptiveThreadRB.h"

class SPECIALQUERYCOMPLETIONTIMER;

class SpecialQueryThreadRB : public PreemptiveThreadRB {
public:
    // The window whose transaction flag the batch reads and sets. It outlives the task: a
    // window does not close while one of its tasks runs.
    MainWindowBase *owner = nullptr;

    // True when the statement begins with a command word the batch runner knows.
    static bool commandisvalid(const QString &statement);

protected:
    void TaskBody() override;

private:
    // Each returns False when the batch stops there.
    bool runExecuteStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number);
    void runQueryStatement(SPECIALQUERYCOMPLETIONTIMER &out, const QString &statement, int number);
    void fail(SPECIALQUERYCOMPLETIONTIMER &out, const QString &message);
    QString failedStatementMessage(int number);
    void endEmptyTransaction();
};
