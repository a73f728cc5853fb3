#pragma once
// The completion of a content load: on the UI thread, fills the content grid with the rows the
// thread made (ContentRowMaker: values already display text), shows the statement, the record
// count and the timings, and gives the content page its buttons back.
//
// The rows stream: the thread hands them over in batches while its query still runs, and each
// poll appends what has arrived, in slices of a few milliseconds, so that the first screenful
// shows at once and the window answers input while a large table arrives:
//
//   Event_Waiting (each poll while the query runs): stale? stop making rows | closing? stop
//      making rows, interrupt the query | rows arrived: grid emptied and sized once, a slice
//   Event_Run (query over): stale? drop | closing? stamp end | error: rows shown so far go,
//      report | empty: report | rows: "Rows returned: N", common exit follows the fill
//   Event_Continue (each tick): stale? drop the rest | closing? "Records:" and stop |
//      a slice, progress in Label5 | all in: "Records:", selection and scroll range reset,
//      repaint, a pending new record row, common exit
//
// Memory that runs out while rows are appended ends the load as the budget does: the rows in
// the grid stay, the rest are dropped, and the user is told how many of how many are shown.
//
// A completion whose load is no longer the window's latest (a newer load started meanwhile)
// stops without touching the window again: its remaining rows never reach the new table's
// grid. NULL values are NULL cells (the grid's NULL flag), never the text "null".
#include "grid/GridRow.h"
#include "facadework/CompletionTimerThreadRB.h"
#include "contentrows/UntypedColumnAlignment.h"

#include <memory>
#include <vector>

class ContentRowMaker;
class listboxcanvasClass;

class CONTENTCOMPLETIONTIMER : public CompletionTimerThreadRB {
public:
    // The poll of a content load: often enough that the first rows show at once.
    static constexpr int pollMilliseconds = 20;

    // Made by the load's start, filled by its thread, emptied into the grid here.
    std::shared_ptr<ContentRowMaker> rowmaker;
    // The display encoding the rows were made in, chosen when the load started.
    platform::TextEncoding displayencoding;

protected:
    void Event_Waiting() override;
    void Event_Run() override;
    bool Event_Continue() override;

private:
    bool isLatest(MainWindowBase *window) const;
    bool showsResult() const;
    void stopMakingRows(MainWindowBase *window);
    bool takeMoreRows();
    void prepareGrid(MainWindowBase &window, listboxcanvasClass &grid);
    void startFill(MainWindowBase &window, listboxcanvasClass &grid);
    bool appendSlice(MainWindowBase &window, listboxcanvasClass &grid);
    void ranOutOfMemory(listboxcanvasClass &grid);
    void showRowsSoFar(listboxcanvasClass &grid, int64_t firstNewRow);
    void showProgress(MainWindowBase &window);
    void afterRows(MainWindowBase &window, listboxcanvasClass &grid, bool stopped);
    void releaseRows();
    void commonExit(MainWindowBase &window);

    std::vector<GridRow> pending_; // taken from the row maker, from pendingAt_ on not yet shown
    size_t pendingAt_ = 0;
    bool gridReady_ = false; // the grid was emptied and sized for this load's rows
    bool stoppedMaking_ = false;
    bool filling_ = false;
    int64_t appended_ = 0;
    int64_t shownPercent_ = -1;
    double rangeShownAt_ = 0; // when the scroll range last followed the rows (microseconds)
    UntypedColumnAlignment untypedAlignment_;
};
