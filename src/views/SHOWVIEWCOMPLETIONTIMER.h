#pragma once
// The completion of a view run, on the UI thread. The rows stream as on the SQL Query page: the
// thread's SELECT hands them to a QueryRowMaker, which packs them into list rows beside it, and
// each poll moves what has arrived into ListBox6 (a ResultListbox), so that the first rows show
// at once, a big view costs about its text and stops at the memory budget:
//
//   Event_Waiting (each poll while the SELECT runs): rows arrived? columns set up once, a slice
//   Event_Run (SELECT over): error line | failed: the list emptied, finished
//   Event_Continue (each tick): a slice | all in: column model, record count, times, fit, wheel off
//
// A completion whose run a newer run replaced, or whose window has closed, is skipped.
#include "facadework/CompletionTimerThreadRB.h"

#include <memory>

class QueryRowMaker;
class ViewsPage;

class SHOWVIEWCOMPLETIONTIMER : public CompletionTimerThreadRB {
public:
    // The poll of a run: often enough that the first rows show at once.
    static constexpr int pollMilliseconds = 20;
    // The microsecond clock when this run's query was started: the query time is this run's own,
    // never measured from another page's or another view's start.
    double querystartmicro = 0;
    // Made by the run, filled by the thread's SELECT, emptied into the list here.
    std::shared_ptr<QueryRowMaker> rowmaker;

protected:
    void Event_Waiting() override;
    void Event_Run() override;
    bool Event_Continue() override;

private:
    // The page of a run still current, else null.
    ViewsPage *currentPage() const;
    void setUpColumns(ViewsPage &page);
    // Appends the rows that arrived; true when there were some.
    bool appendSlice(ViewsPage &page);
    void finish(ViewsPage &page, int64_t records);

    bool columnsReady_ = false;
    bool streaming_ = false; // the SELECT succeeded: its rows are being appended
    double displayStart_ = 0;
};
