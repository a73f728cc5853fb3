// A large grid's heading sort shows its first screen before the whole order. The whole order,
// when it comes, leaves that screen as it was; it is painted when the view has left the rows
// that first screen sorted (a scroll meanwhile), since the screen then shows rows the first
// screen left as they stood. Meanwhile the sort holds little beside the rows: its keys and
// order, not a second set of the rows' handles.
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Window.h"
#include "support/ProcessMemory.h"

#include <QtCore/QEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

constexpr int64_t kMany = 1000000;

// Counts the grid's paints once its sort has ended.
class PaintsAfterSort : public QObject {
public:
    explicit PaintsAfterSort(listboxcanvasClass &grid) : grid_(grid) { grid.installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !grid_.sorting())
            ++count;
        return false;
    }
    int count = 0;

private:
    listboxcanvasClass &grid_;
};

// A shown window whose grid holds kMany rows of one text column, `prefix` and a 7-digit number
// whose order is not the rows' order, sorted by its heading from then on.
class LargeGridSort : public ::testing::Test {
protected:
    listboxcanvasClass &sortedGrid(const QByteArray &prefix)
    {
        listboxcanvasClass &grid = filledGrid(prefix);
        grid.sortRecordsetAsc(0, false);
        return grid;
    }
    listboxcanvasClass &filledGrid(const QByteArray &prefix)
    {
        window.setContentSize(500, 300);
        auto &grid = window.NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
        grid.setBounds(0, 0, 400, 250);
        grid.defaultrowheight = 18;
        grid.parentwindow = &window;
        grid.columncount = 1;
        std::vector<GridRow> rows;
        rows.reserve(size_t(kMany));
        GridRow::Builder builder;
        for (int64_t r = 0; r < kMany; ++r) {
            builder.Add(prefix + QByteArray::number((r * 7919 + 12345) % kMany).rightJustified(7, '0'));
            rows.push_back(builder.Take());
        }
        grid.cells.Redim(-1, 1);
        grid.cells.AppendRows(rows.begin(), rows.end());
        grid.lastindex = kMany;
        window.show();
        return grid;
    }

    platform::Window window;
};

class GridSortFirstScreen : public LargeGridSort {};
class GridSortRepaint : public LargeGridSort {};
class GridSortMemory : public LargeGridSort {};

} // namespace

TEST_F(GridSortFirstScreen, TheSortedScreenShowsWhileTheGridIsStillSorting)
{
    listboxcanvasClass &grid = sortedGrid("row ");
    bool screenBeforeOrder = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            screenBeforeOrder = screenBeforeOrder || (grid.sorting() && grid.cell(0, 0) == "row 0000000");
            return !grid.sorting();
        },
        60000));
    EXPECT_TRUE(screenBeforeOrder) << "the first screen came with the whole order only";
    for (const int64_t r : {int64_t(0), int64_t(13), int64_t(kMany / 2), kMany - 1})
        EXPECT_EQ(grid.cell(r, 0), QStringLiteral("row %1").arg(r, 7, 10, QLatin1Char('0')));
}

TEST_F(GridSortRepaint, TheWholeOrderIsPaintedWhenTheViewLeftTheFirstScreen)
{
    listboxcanvasClass &grid = sortedGrid({});
    PaintsAfterSort paints(grid);
    bool scrolled = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (!scrolled && grid.sorting() && grid.cell(0, 0) == "0000000") {
                grid.mscrollposition = kMany / 2; // as a drag of the scroll bar leaves it
                scrolled = true;
            }
            return !grid.sorting();
        },
        60000));
    ASSERT_TRUE(scrolled) << "the first screen came with the whole order only";
    EXPECT_EQ(grid.cell(kMany / 2, 0), QStringLiteral("0500000"));
    EXPECT_GT(paints.count, 0) << "the screen still shows the rows as they stood";
}

// From the click to the whole order in place, the process grows by the keys (12 bytes a row) and
// an order (8 bytes a row) at most; a second set of the rows' handles, or keys holding a pointer
// into each text, would take it past 32 bytes a row.
TEST_F(GridSortMemory, TheSortHoldsItsKeysAndOrderBesideTheRowsAndNoMore)
{
    listboxcanvasClass &grid = filledGrid({});
    const int64_t before = ProcessMemory::residentBytes();
    ProcessMemory::resetPeak();
    grid.sortRecordsetAsc(0, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.sorting(); }, 60000));
    const int64_t grown = ProcessMemory::peakBytes() - before;
    EXPECT_EQ(grid.cell(kMany - 1, 0), QStringLiteral("%1").arg(kMany - 1, 7, 10, QLatin1Char('0')));
    EXPECT_LE(grown, 32 * kMany) << "the sort took " << grown / kMany << " bytes a row";
}
