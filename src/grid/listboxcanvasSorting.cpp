// Sorting the grid's rows in memory by one column. Whole rows move; rows with equal values
// keep their order. An edit in progress ends first, and a row with unsaved changes is written
// back, so that nothing typed lands in another row; when it cannot be written, nothing moves.
//
// A large grid sorts on a thread of its own, so that the window keeps answering: the thread
// gets a snapshot of the rows (shared, not copied), makes the keys, the order and the rows in
// that order, and the sorted rows take the place of the grid's when they arrive, on the
// user-interface thread, only when it is the latest sort asked for and the rows have not
// changed meanwhile (an edit, a load); otherwise they are dropped. Nothing on the user-interface
// thread grows with the rows: the old rows are let go on a thread too. While it runs,
// `sorting()` is true.
#include "grid/listboxcanvasClass.h"

#include "grid/GridSort.h"
#include "platform/Clock.h"
#include "platform/Text.h"
#include "platform/UI.h"

namespace {
// From this many rows a sort runs on its own thread.
constexpr int64_t backgroundSortRows = 50000;
} // namespace

void listboxcanvasClass::applyroworder(const std::vector<int64_t> &order) { cells.PermuteRows(order); }

void listboxcanvasClass::sortRecordsetAsc(int64_t col, bool numeric, const QString &collation, int64_t keptAtEnd)
{
    sortrows(col, numeric, false, collation, keptAtEnd);
}

void listboxcanvasClass::sortRecordsetDesc(int64_t col, bool numeric, const QString &collation, int64_t keptAtEnd)
{
    sortrows(col, numeric, true, collation, keptAtEnd);
}

void listboxcanvasClass::sortrows(int64_t col, bool numeric, bool descending, const QString &collation,
                                  int64_t keptAtEnd)
{
    ++sortgeneration_;
    if (!finishpendingedit()) {
        sortended();
        return;
    }
    const GridSort::Collation collating = GridSort::collationNamed(collation);
    if (listcount() < backgroundSortRows) {
        applyroworder(
            GridSort::rowOrder(cells, col, numeric, descending, codec_, CellCodec::nullMarker(), collating, keptAtEnd));
        sortended();
        return;
    }
    sorting_ = true;
    const uint64_t generation = sortgeneration_;
    GridSort::inBackground(
        cells, col, numeric, descending, codec_, CellCodec::nullMarker(), this,
        [this, generation](GridSort::SortedRows &sorted) {
            applybackgroundsort(sorted.rows, generation, sorted.version);
        },
        collating, keptAtEnd);
}

void listboxcanvasClass::applybackgroundsort(GridCellArray &sorted, uint64_t generation, uint64_t version)
{
    if (generation != sortgeneration_)
        return; // a later sort is under way and ends the wait
    if (version == cells.Version() && sorted.RowCount() == listcount())
        cells.TakeRows(std::move(sorted));
    sortended();
}

void listboxcanvasClass::sortended()
{
    sorting_ = false;
    Refresh();
    if (SortEnded)
        SortEnded(*this);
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
