#pragma once
// The content grid's column sums taken in slices on the user-interface thread, so that the
// window keeps answering on a table of a million rows: each slice adds cells for a few tens of
// milliseconds and then yields to the event loop, while the main window's progress wheel
// turns. A small grid is done within the first slice, before start returns. When the grid's
// rows change before the end (a new load, rows added or deleted), the run stops and writes
// nothing. A run belongs to its main window and goes with it.
#include "content/ColumnSums.h"

#include <QtCore/QObject>

#include <cstdint>
#include <functional>
#include <vector>

class TABLEBROWSER;

class ColumnSumRun : public QObject {
    Q_OBJECT
public:
    using Finish = std::function<void(const std::vector<QString> &totals)>;

    // Sums `columns` over the grid's rows; `finish` gets one total per column, in that order.
    ColumnSumRun(TABLEBROWSER &window, std::vector<int64_t> columns, Finish finish);
    void start();
    static bool runningIn(const TABLEBROWSER &window);

private:
    void step();
    bool gridUnchanged() const;
    void setWheel(bool visible);
    void end();

    TABLEBROWSER &window_;
    std::vector<int64_t> columns_;
    std::vector<ColumnSums::Total> totals_;
    Finish finish_;
    int64_t rows_ = 0;
    int64_t next_ = 0;
    uint64_t generation_ = 0;
};
