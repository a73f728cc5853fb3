// A large grid's heading sort shows its first screen before the whole order; the whole order is
// painted when the view has left the rows that first screen sorted (a scroll meanwhile), since
// the screen then shows rows the first screen left as they stood.
#include "grid/listboxcanvasClass.h"
#include "platform/Window.h"

#include <QtCore/QEvent>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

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

} // namespace

TEST(GridSortRepaint, TheWholeOrderIsPaintedWhenTheViewLeftTheFirstScreen)
{
    constexpr int64_t kMany = 1000000;
    platform::Window window;
    window.setContentSize(500, 300);
    auto &grid = window.NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
    grid.setBounds(0, 0, 400, 250);
    grid.defaultrowheight = 18;
    grid.parentwindow = &window;
    grid.columncount = 1;
    std::vector<GridRow> rows;
    rows.reserve(size_t(kMany));
    GridRow::Builder builder;
    for (int64_t r = 0; r < kMany; ++r) { // texts whose order is not the rows' order
        builder.Add(QByteArray::number((r * 7919 + 12345) % kMany).rightJustified(7, '0'));
        rows.push_back(builder.Take());
    }
    grid.cells.Redim(-1, 1);
    grid.cells.AppendRows(rows.begin(), rows.end());
    grid.lastindex = kMany;
    window.show();
    grid.sortRecordsetAsc(0, false);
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
