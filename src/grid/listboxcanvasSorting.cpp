// Sorting the grid's rows in memory by one column. Whole rows move; rows with equal values
// keep their order. An edit in progress ends first, and a row with unsaved changes is written
// back, so that nothing typed lands in another row; when it cannot be written, nothing moves.
#include "grid/listboxcanvasClass.h"

#include "grid/GridSort.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/UI.h"

void listboxcanvasClass::applyroworder(const std::vector<int64_t> &order) { cells.PermuteRows(order); }

void listboxcanvasClass::sortRecordsetAsc(int64_t col, bool numeric)
{
    if (finishpendingedit())
        applyroworder(GridSort::rowOrder(cells, col, numeric, false, codec_));
    Refresh();
}

void listboxcanvasClass::sortRecordsetDesc(int64_t col, bool numeric)
{
    if (finishpendingedit())
        applyroworder(GridSort::rowOrder(cells, col, numeric, true, codec_));
    Refresh();
}

// Reports the time it took, in ticks, as it always has.
void listboxcanvasClass::InsertionSortRecordsetAsc(int64_t col, bool numeric)
{
    const int64_t started = platform::Ticks();
    if (!finishpendingedit())
        return;
    applyroworder(GridSort::rowOrder(cells, col, numeric, false, codec_));
    platform::ui().MsgBox(platform::Format(double(platform::Ticks() - started), QStringLiteral("##,###,###")));
    Refresh();
}

void listboxcanvasClass::InsertionSortRecordsetDesc(int64_t col, bool numeric)
{
    if (finishpendingedit())
        applyroworder(GridSort::rowOrder(cells, col, numeric, true, codec_));
}
