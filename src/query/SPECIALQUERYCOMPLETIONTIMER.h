#pragma once
// The completion of one SQL Query page batch, on the UI thread: reports the outcome (the
// failure, or "There were no errors"), builds the result's column model, fills the result list
// ListBox2 with the records' display texts, writes the record count and the two times, and
// gives the Run Query button back.
#include "tasks/CompletionTimerThreadRB.h"

class SPECIALQUERYCOMPLETIONTIMER : public CompletionTimerThreadRB {
public:
    // "select" when the batch reached its SELECT or PRAGMA, "execute" when it reached only
    // writing statements, "" when it reached none. Written by the task.
    QString querytype;

protected:
    void Event_Run() override;

private:
    QString outcomeText() const;
    // Fills the list; the number of records shown.
    void showRecords(TABLEBROWSER &window, platform::RecordSet &records);
    void handBackPage(TABLEBROWSER &window);
};
