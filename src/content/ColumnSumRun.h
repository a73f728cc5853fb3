#pragma once
// The content grid's column sums taken on a thread of their own, so that the window keeps
// answering on a table of a million rows: the run hands the thread a snapshot of the grid's
// rows (the packed rows are shared, not copied), the thread adds up the cells' values, and
// the totals come back to the user-interface thread, while the main window's progress wheel
// turns. When the grid's rows change before the end (a new load, rows added, deleted or
// edited), the run writes nothing. A small grid is summed before start returns. A run belongs
// to its main window and goes with it.
//
//   started (wheel shown) --totals arrive, grid unchanged--> finish(totals), ended
//                         --totals arrive, grid changed----> ended, nothing written
//                         --window closed-----------------> gone; the thread's result is dropped
#include "grid/ColumnSums.h"

#include <QtCore/QObject>

#include <cstdint>
#include <functional>
#include <vector>

class MainWindowBase;

class ColumnSumRun : public QObject {
    Q_OBJECT
public:
    using Finish = std::function<void(const std::vector<QString> &totals)>;

    // Sums `columns` over the grid's rows; `finish` gets one total per column, in that order.
    ColumnSumRun(MainWindowBase &window, std::vector<int64_t> columns, Finish finish);
    void start();
    static bool runningIn(const MainWindowBase &window);

private:
    void arrived(const std::vector<QString> &totals);
    bool gridUnchanged() const;
    void setWheel(bool visible);
    void end();

    MainWindowBase &window_;
    std::vector<int64_t> columns_;
    Finish finish_;
    int64_t rows_ = 0;
    uint64_t generation_ = 0;
    uint64_t version_ = 0;
};
