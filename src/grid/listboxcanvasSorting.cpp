// Sorting the grid's rows in memory by one column. Whole rows move; rows with equal values
// keep their order. An edit in progress ends first, and a row with unsaved changes is written
// back, so that nothing typed lands in another row; when it cannot be written, nothing moves.
//
// A large grid sorts on a thread of its own, so that the window keeps answering: the thread
// gets a snapshot of the rows (shared, not copied), makes the keys, the order and the rows in
// that order, and the sorted rows take the place of the grid's when they arrive, on the
// user-interface thread, only when it is the latest sort asked for and the rows have not
// changed meanwhile (an edit, a load); otherwise they are dropped. Before the whole order, the
// rows of the screen in view and the next are picked from the keys and shown at the top (the
// other rows as they stood), so the user sees the sorted screen long before a million rows are
// in order; a change after that leaves the rows so. Nothing on the user-interface thread grows
// with the rows: the old rows are let go on a thread too. While it runs, `sorting()` is true.
#include "grid/listboxcanvasClass.h"

#include "grid/GridSort.h"
#include "platform/system/Clock.h"
#include "platform/text/Text.h"
#include "platform/ui/UI.h"

#include <algorithm>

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
    sortversion_ = cells.Version();
    const uint64_t generation = sortgeneration_;
    // The screen the user looks at, and a screen more: sorted first, shown at once.
    const int64_t firstRows = scrollposition() + 2 * std::max<int64_t>(1, NumRowsListboxCanshow());
    GridSort::inBackground(
        cells, {col, numeric, descending, collating, keptAtEnd}, codec_, this, firstRows,
        [this, generation](GridSort::SortedRows &first) { applyfirstscreen(first.rows, generation, first.version); },
        [this, generation, firstRows](GridSort::SortedRows &sorted) {
            applybackgroundsort(sorted.rows, generation, sorted.version, firstRows);
        });
}

// The first screen's rows take the grid's place while the rest of the order is made; the whole
// order then follows from the same rows, its first rows the same, so the view stays as it is.
void listboxcanvasClass::applyfirstscreen(GridCellArray &first, uint64_t generation, uint64_t version)
{
    if (generation != sortgeneration_ || version != cells.Version() || first.RowCount() != listcount())
        return;
    cells.TakeRows(std::move(first));
    sortversion_ = cells.Version();
    Refresh();
}

// `screenRows` rows of the order stood at the top with the first screen: when the view has stayed
// within them, the whole order shows what is on the screen already and is not painted again.
void listboxcanvasClass::applybackgroundsort(GridCellArray &sorted, uint64_t generation, uint64_t version,
                                             int64_t screenRows)
{
    if (generation != sortgeneration_)
        return; // a later sort is under way and ends the wait
    // The rows sorted are those the grid held, or the first screen made of them; rows changed
    // since (an edit, a load) drop the order.
    const bool screenShown = version != cells.Version() && sortversion_ == cells.Version();
    const bool unchanged = version == cells.Version() || screenShown;
    const bool taken = unchanged && sorted.RowCount() == listcount();
    if (taken)
        cells.TakeRows(std::move(sorted));
    sortended(!(taken && screenShown && scrollposition() + NumRowsListboxCanshow() < screenRows));
}

void listboxcanvasClass::sortended(bool repaint)
{
    sorting_ = false;
    if (repaint)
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
