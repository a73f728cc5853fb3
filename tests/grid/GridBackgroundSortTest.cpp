// A grid of many rows sorts on a thread of its own: the rows move when the order arrives, only
// for the latest sort asked for, and never over rows that changed meanwhile.
#include "grid/listboxcanvasClass.h"
#include "platform/ui/Window.h"
#include "support/ScriptedUI.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

constexpr int64_t kRows = 60000; // enough to sort in the background

class GridBackgroundSort : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        window = std::make_unique<platform::Window>();
        window->setContentSize(500, 300);
        grid = &window->NewControl<listboxcanvasClass>(QStringLiteral("Contentlistbox"));
        grid->setBounds(0, 0, 400, 250);
        grid->defaultrowheight = 18;
        grid->parentwindow = window.get();
        grid->columncount = 2;
        grid->SortEnded = [this](listboxcanvasClass &) { ++ended; };
        // Column 0 counts down from kRows, column 1 keeps the row's first position.
        std::vector<GridRow> rows;
        rows.reserve(size_t(kRows));
        GridRow::Builder builder;
        for (int64_t r = 0; r < kRows; ++r) {
            builder.AddInteger(kRows - r);
            builder.Add(QByteArray::number(r)); // a text: its order is not the numbers' order
            rows.push_back(builder.Take());
        }
        grid->cells.Redim(-1, grid->columncount);
        grid->cells.AppendRows(rows.begin(), rows.end());
        grid->lastindex = kRows;
    }

    bool sortEnds()
    {
        return QTest::qWaitFor([this] { return !grid->sorting(); }, 30000);
    }

    std::unique_ptr<platform::Window> window;
    listboxcanvasClass *grid = nullptr;
    int ended = 0;
};

} // namespace

TEST_F(GridBackgroundSort, RowsMoveWhenTheOrderArrives)
{
    grid->sortRecordsetAsc(0, true);
    EXPECT_TRUE(grid->sorting()); // the call came back before the rows moved
    ASSERT_TRUE(sortEnds());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(grid->cell(0, 0), QStringLiteral("1"));
    EXPECT_EQ(grid->cell(0, 1), QString::number(kRows - 1));
    EXPECT_EQ(grid->cell(kRows - 1, 0), QString::number(kRows));
    EXPECT_EQ(grid->cell(kRows - 1, 1), QStringLiteral("0"));
}

TEST_F(GridBackgroundSort, TheLatestOfTwoQuickSortsWins)
{
    grid->sortRecordsetAsc(0, true);
    grid->sortRecordsetDesc(1, false); // text order of the first positions, descending
    ASSERT_TRUE(sortEnds());
    QTest::qWait(50); // the first sort's order, had it been kept, would land by now
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(grid->cell(0, 1), QStringLiteral("9999")); // "9999" > "59999" as text
    EXPECT_EQ(grid->cell(kRows - 1, 1), QStringLiteral("0"));
}

// An edit made while the order is being worked out keeps its row: the late order is dropped.
TEST_F(GridBackgroundSort, AnEditMeanwhileKeepsTheRowsWhereTheyAre)
{
    grid->sortRecordsetAsc(0, true);
    grid->setcell(5, 1, QStringLiteral("typed"));
    ASSERT_TRUE(sortEnds());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(grid->cell(0, 0), QString::number(kRows));
    EXPECT_EQ(grid->cell(5, 1), QStringLiteral("typed"));
}

TEST_F(GridBackgroundSort, AGridClosedWhileSortingIsLeftAlone)
{
    grid->sortRecordsetAsc(0, true);
    window.reset();
    QTest::qWait(2000); // the order arrives for a grid that is gone, even on a loaded machine
    EXPECT_EQ(ended, 0) << "the order was applied to a grid that was closed";
}
