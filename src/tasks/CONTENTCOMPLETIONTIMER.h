#pragma once
// The completion of a content load: on the UI thread, after the thread's SELECT, fills the
// content grid with the rows the thread made (ContentRowMaker: values already display text),
// shows the statement, the record count and the timings, and gives the content page its
// buttons back.
//
// The rows go into the grid in slices of a few milliseconds, one per timer tick, so that the
// first screenful shows at once and the window answers input while a large table arrives:
//
//   Event_Run: stale? drop | closing? stamp end | error / empty: report, common exit
//      | rows: "Rows returned: N", grid emptied, first slice
//      v
//   Event_Continue (each tick): stale? drop the rest | closing? "Records:" and stop |
//      append rows for ~4 ms, progress in Label5 | all in: "Records:", selection and scroll
//      range reset, repaint, a pending new record row, common exit
//
// A completion whose load is no longer the window's latest (a newer load started meanwhile)
// stops without touching the window again: its remaining rows never reach the new table's
// grid. NULL values are NULL cells (the grid's NULL flag), never the text "null".
#include "tasks/CompletionTimerThreadRB.h"

#include <memory>

class ContentRowMaker;
class listboxcanvasClass;

class CONTENTCOMPLETIONTIMER : public CompletionTimerThreadRB {
public:
    // Made by the load's start, filled by its thread, emptied into the grid here.
    std::shared_ptr<ContentRowMaker> rowmaker;
    // The display encoding the rows were made in, chosen when the load started.
    platform::TextEncoding displayencoding;

protected:
    void Event_Run() override;
    bool Event_Continue() override;

private:
    bool isLatest(const TABLEBROWSER *window) const;
    bool showsResult() const;
    void startFill(TABLEBROWSER &window, listboxcanvasClass &grid);
    bool appendSlice(TABLEBROWSER &window, listboxcanvasClass &grid);
    void showProgress(TABLEBROWSER &window);
    void afterRows(TABLEBROWSER &window, listboxcanvasClass &grid, bool stopped);
    void openNewRecordRow(TABLEBROWSER &window, listboxcanvasClass &grid);
    void releaseRows();
    void commonExit(TABLEBROWSER &window);

    bool filling_ = false;
    int64_t appended_ = 0;
    int64_t shownPercent_ = -1;
};
