#pragma once
// The completion of one SQL Query page batch, on the UI thread: reports the outcome (the
// failure, or "There were no errors"), builds the result's columns, fills the result list
// ListBox2 with the rows the batch runner made (QueryRowMaker: cells already display text),
// writes the record count and the two times, and gives the Run Query button back.
//
// The rows stream: the runner hands them over in packed batches while its query still runs, and
// each poll moves what has arrived into the list's model, so that the first rows show at once
// and the window answers input while a large result arrives:
//
//   Event_Waiting (each poll while the batch runs): the window closing? the batch stopped;
//                 rows arrived? columns set up once, a slice
//   Event_Run (batch over): outcome shown | failed or no query: the list emptied, finished
//   Event_Continue (each tick): a slice | all in: column model, record count, times, button back
#include "facadework/CompletionTimerThreadRB.h"

#include <memory>
#include <vector>

class QueryRowMaker;

class SPECIALQUERYCOMPLETIONTIMER : public CompletionTimerThreadRB {
public:
    // The poll of a batch: often enough that the first rows show at once.
    static constexpr int pollMilliseconds = 20;

    // "select" when the batch reached its SELECT or PRAGMA, "execute" when it reached only
    // writing statements, "" when it reached none. Written by the task.
    QString querytype;
    // Rows the batch's writing statements changed. Written by the task.
    int64_t changedrows = 0;
    // Whether a statement without rows ran (it may have created, dropped or rolled back tables;
    // a query alone changes none). Written by the task.
    bool ranwithoutrows = false;
    // Made by the Run Query command, filled by the task's query, emptied into the list here.
    std::shared_ptr<QueryRowMaker> rowmaker;
    // The file's schema version when the batch started (-1 on a server or when unread): a
    // batch that changed a table's columns makes the Content page read its table again.
    int64_t schemaversion = -1;
    // Whether the window's server connection was open when the batch started: one that closed
    // under it (its reply cut) is told once the batch is over.
    bool connectedatstart = false;
    // Whether the batch failed because its wait was given up (the user's Cancel, a quit): the
    // closed connection is no news then. Written by the task.
    bool givenup = false;

    // The open file's `PRAGMA schema_version`, or -1 (a server, no answer).
    static int64_t schemaVersionOf(MainWindowBase &window);

protected:
    void Event_Waiting() override;
    void Event_Run() override;
    bool Event_Continue() override;

private:
    QString outcomeText() const;
    void setUpColumns(MainWindowBase &window);
    // Appends the rows that arrived; true when there were some.
    bool appendSlice(MainWindowBase &window);
    // True when the window's server connection closed under the batch; what it showed is gone.
    bool droppedWithLostConnection(MainWindowBase &window);
    // True when the batch failed with its server connection closed under it, which is told.
    bool toldLostConnection(MainWindowBase &window);
    void finish(MainWindowBase &window, int64_t recordCount);
    void handBackPage(MainWindowBase &window);

    bool columnsReady_ = false;
    bool streaming_ = false; // the batch's query succeeded: its rows are being appended
};
