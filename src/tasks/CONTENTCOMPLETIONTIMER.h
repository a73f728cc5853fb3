#pragma once
// The completion of a content load: on the UI thread, after the thread's SELECT, fills the
// content grid with the records, shows the statement, the record count and the timings, and
// gives the content page its buttons back.
//
// A completion whose load is no longer the window's latest (a newer load started meanwhile)
// is dropped without touching the window. One for a closing window only stamps the end.
// NULL values become NULL cells (the grid's NULL flag), never the text "null", so a stored
// text "null" stays a text.
#include "tasks/CompletionTimerThreadRB.h"

#include <vector>

class listboxcanvasClass;
class mysqlFieldClass;

class CONTENTCOMPLETIONTIMER : public CompletionTimerThreadRB {
protected:
    void Event_Run() override;

private:
    // How a shown column's values become cell texts.
    enum class ColumnKind { Boolean, Numeric, Time, Other };
    // One shown column, worked out once per load: the record set field (numbered from 1, 0 when
    // the record set has no field of the column's name) and the kind of its values.
    struct ColumnPlan {
        int64_t field = 0;
        ColumnKind kind = ColumnKind::Other;
    };
    // What one run of the completion works with.
    struct Fill {
        TABLEBROWSER &window;
        listboxcanvasClass &grid;
        platform::RecordSet &rs;
        std::vector<ColumnPlan> columns; // index = grid column
        int64_t count = 0;
        int64_t row = 0;
        int64_t shownPercent = -1;
        bool stopped = false;
    };

    bool showsResult() const;
    void fillGrid(TABLEBROWSER &window, listboxcanvasClass &grid);
    void fillRowIdAndFirstColumn(Fill &fill);
    void fillColumns(Fill &fill);
    static std::vector<ColumnPlan> planColumns(const listboxcanvasClass &grid, const platform::RecordSet &rs);
    void fillValue(Fill &fill, int64_t col);
    void endOfRow(Fill &fill);
    void afterRows(Fill &fill);
    void openNewRecordRow(TABLEBROWSER &window, listboxcanvasClass &grid);
    void commonExit(TABLEBROWSER &window);
};
