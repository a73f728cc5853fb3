// The grid's drags and wheel driven by real mouse and wheel events: block selection with
// edge scrolling, heading moves, column resizing, row moves, and wheel steps at the ends.
#include "GridGestureFixture.h"

#include <QtGui/QWheelEvent>

namespace {

TEST_F(GridGestureTest, DragSelectsABlockKeptInsideTheGrid)
{
    // Column edges from the fixture's widths are 0, 100, 180, 300 and 360, so x 50 is column 0 and
    // x 250 is column 2.
    press(50, rowY(2));
    moveTo(250, rowY(5));
    EXPECT_TRUE(grid->justdragged);
    EXPECT_EQ(grid->draggedtorow, 5);
    EXPECT_EQ(grid->draggedtocolumn, 2);
    moveTo(-30, rowY(4));
    EXPECT_EQ(grid->draggedtocolumn, 0) << "left of the grid: the first column";
    moveTo(900, rowY(4));
    EXPECT_EQ(grid->draggedtocolumn, 3) << "right of the columns: the last column";
    // The schema's entries count from 1 while the grid's columns count from 0, so idxfield[2]
    // belongs to column 1. With it hidden, column 2 runs from 100 to 220 and x 150 falls in it;
    // shown, the same x would hit column 1.
    grid->myfieldschema->idxfield[2]->hide = true;
    moveTo(150, rowY(4));
    EXPECT_EQ(grid->draggedtocolumn, 2) << "hidden column 1 takes no room";
    grid->myfieldschema->idxfield[2]->hide = false;

    // Ten rows below the grid it scrolls twice the distance; the far corner stays a row.
    const int height = grid->Height();
    moveTo(250, height + 10 * rowHeight + 1);
    EXPECT_EQ(bar->Value(), 20);
    EXPECT_EQ(grid->scrollposition(), 20);
    // Thirty rows below the edge asks for more scrolling than 30 rows can give, so the far corner
    // has to be held at the last row, 29.
    moveTo(250, height + 30 * rowHeight);
    EXPECT_EQ(grid->draggedtorow, 29);

    // Held still above the grid, the drag repeats and goes on scrolling up.
    moveTo(250, -3 * rowHeight - 1);
    const int afterOneStep = bar->Value();
    EXPECT_EQ(afterOneStep, 17);
    // The wait runs the event loop for five repeat periods without any new mouse event, so the
    // further scrolling comes from the repeat alone. How many repeats arrive depends on timing,
    // hence the check for less than the first value and not for an exact one.
    QTest::qWait(5 * platform::Canvas::dragRepeatMs);
    EXPECT_LT(bar->Value(), afterOneStep);
    EXPECT_GE(grid->draggedtorow, 0);

    // The current row is still 2, where the press was, although the far corner travelled
    // elsewhere. The empty log covers the whole gesture: neither the drag nor its release raised
    // one of the logged events.
    release(250, -3 * rowHeight - 1);
    EXPECT_TRUE(grid->justdragged) << "the block stays drawn";
    EXPECT_EQ(grid->listindex(), 2);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GridGestureTest, HeadingDragMovesAColumnAfterAThirdOfASecond)
{
    press(50, 8);
    moveTo(260, 8);
    EXPECT_FALSE(grid->reorderingacol) << "too soon after the press";
    // The header was pressed and released, yet the log stays empty: the early drag counts neither
    // as a column move nor as a click that sorts.
    release(260, 8);
    EXPECT_TRUE(log.isEmpty());

    press(50, 8);
    ageHeaderPress();
    moveTo(260, 8);
    EXPECT_TRUE(grid->reorderingacol);
    EXPECT_EQ(grid->reordercolumn, 0);
    // The offset is the pointer's travel since the press, 260 - 50 = 210, and x 260 lies in column
    // 2, which runs from 180 to 300.
    EXPECT_EQ(grid->reordercoldelta, 210);
    EXPECT_EQ(grid->reordercollandloc, 2);
    EXPECT_NE(grid->cursor().shape(), Qt::ArrowCursor) << "the hand";
    release(260, 8);
    EXPECT_EQ(grid->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(grid->reorderingacol);
    EXPECT_FALSE(grid->oncolumnheader);

    // Hidden columns take no room; off the columns the landing column is -1.
    grid->myfieldschema->idxfield[2]->hide = true;
    press(50, 8);
    ageHeaderPress();
    moveTo(150, 8);
    release(150, 8);
    // Columns 0, 2 and 3 now take 100 + 120 + 60 = 280 pixels, so x 500 is to the right of them
    // all.
    press(50, 8);
    ageHeaderPress();
    moveTo(500, 8);
    release(500, 8);
    // The log gathers over the whole test, so its first entry comes from the drag made before
    // column 1 was hidden.
    EXPECT_EQ(log, QStringList({"DragReorderColumns(0,2)", "DragReorderColumns(0,2)", "DragReorderColumns(0,-1)"}));
}

TEST_F(GridGestureTest, DividerDragResizesDownTo35PixelsAndWidensTheWindow)
{
    // x 100 is the right edge of column 0, so this press grabs the divider and not the heading.
    press(100, 8);
    moveTo(30, 8);
    EXPECT_EQ(grid->column[0]->widthactual, 35);
    moveTo(34, 8);
    EXPECT_EQ(grid->column[0]->widthactual, 35) << "5 px is no movement";
    // The ignored move to 34 also leaves the reference point at 30: the next width is 35 + (40 -
    // 30) = 45. Measured from 34 it would be 41. The step back to 34 is 6 pixels, enough to count,
    // and gives 45 - 6 = 39.
    moveTo(40, 8);
    EXPECT_EQ(grid->column[0]->widthactual, 45);
    moveTo(34, 8);
    EXPECT_EQ(grid->column[0]->widthactual, 39);
    EXPECT_EQ(window->Width(), 900);
    // The pointer goes 40 pixels past the grid's right edge and the window grows by those 40, from
    // 900 to 940. The column takes the full travel from 34: with a grid 600 wide, 39 + 640 - 34 =
    // 645.
    moveTo(grid->Width() + 40, 8);
    EXPECT_EQ(window->Width(), 940);
    EXPECT_EQ(grid->column[0]->widthactual, 39 + grid->Width() + 40 - 34);
    EXPECT_TRUE(grid->resizing);
    release(grid->Width() + 40, 8);
    EXPECT_FALSE(grid->resizing);
    EXPECT_FALSE(grid->oncolumndivider);
    EXPECT_TRUE(log.isEmpty());
}

// The field grid's set-up: eight columns, row moves instead of block selection.
class GridRowDragTest : public GridGestureTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first because it creates the grid changed here. Columns are
        // then replaced before rows, since addRows fills as many cells as columncount says.
        GridGestureTest::SetUp();
        grid->enabledragtoselect = false;
        grid->enabledragreorder = true;
        grid->selectiontype = 0;
        makeColumns({40, 40, 40, 40, 40, 40, 40, 40});
        addRows(10);
    }
    // Reads a row as it stands now, with null cells as "NULL", so comparing two rows also shows
    // whether a null moved along with the texts.
    QStringList rowCells(int64_t row) const
    {
        QStringList texts;
        for (int64_t c = 0; c < grid->columncount; ++c)
            texts << (grid->cellisnull(row, c) ? QStringLiteral("NULL") : grid->cell(row, c));
        return texts;
    }
};

TEST_F(GridRowDragTest, RowDragMovesEveryColumnAndReportsTheMove)
{
    grid->setcellnull(2, 7);
    const QStringList grabbed = rowCells(2);
    const QStringList third = rowCells(3);
    press(20, rowY(2));
    moveTo(20, rowY(5));
    // These checks come before the release: the cells already move during the drag. Row 2 sits at
    // 5 and the former row 3 has slid up to 2, while the grabbed row number keeps its starting
    // value so that the report can name both ends.
    EXPECT_EQ(rowCells(5), grabbed);
    EXPECT_EQ(rowCells(2), third);
    EXPECT_EQ(grid->listindex(), 5);
    EXPECT_EQ(selectedRows(), std::vector<int64_t>({5}));
    EXPECT_EQ(grid->dragreordergrabbedrow, 2);
    release(20, rowY(5));
    EXPECT_EQ(log, QStringList({"DragReorderRows(5,2)"}));
    EXPECT_FALSE(grid->draggingtoreorder);
    EXPECT_FALSE(grid->candragtoreorder);
}

TEST_F(GridRowDragTest, ARowBackWhereItWasOrNeverMovedReportsNothing)
{
    press(20, rowY(5));
    moveTo(20, rowY(8));
    moveTo(20, rowY(5));
    release(20, rowY(5));
    // The row passed over others down to 8 and came back, so the cells must read as they were
    // first filled.
    EXPECT_EQ(rowCells(5), QStringList({"r5c0", "r5c1", "r5c2", "r5c3", "r5c4", "r5c5", "r5c6", "r5c7"}));
    // Moved within its own row: the landing row starts at the grabbed row for each press.
    press(20, rowY(6));
    moveTo(30, rowY(6));
    EXPECT_TRUE(grid->draggingtoreorder);
    release(30, rowY(6));
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
}

TEST_F(GridRowDragTest, ARowDraggedIntoTheHeaderBandStillReportsItsMove)
{
    press(20, rowY(3));
    // y 5 is above the first row, which starts at 16. The landing row is held at 0, and the report
    // still gives it.
    moveTo(20, 5);
    EXPECT_EQ(grid->cell(0, 0), "r3c0");
    release(20, 5);
    EXPECT_EQ(log, QStringList({"DragReorderRows(0,3)"}));
}

TEST_F(GridRowDragTest, RowDragScrollsOneRowAtTheBottomEdge)
{
    // Ten rows would all fit in the visible height, so the grid is refilled with 30 to leave
    // something to scroll.
    addRows(30);
    press(20, rowY(4));
    moveTo(20, grid->Height() + 2);
    EXPECT_EQ(bar->Value(), 1);
    // The pointer is treated as if it were 5 pixels above the bottom edge. With a height of 196
    // that is y 191, and (191 - 16) / 18 gives 9, which with the one row scrolled makes row 10.
    EXPECT_EQ(grid->reorderrowlandloc, 1 + (grid->Height() - 5 - 16) / rowHeight);
    EXPECT_EQ(grid->starty, grid->Height() - 5);
    release(20, grid->Height() + 2);
}

// Sends one wheel event of whole notches; positive counts scroll right and down. Qt reports 120
// units per notch, positive when turned away from the user, hence the minus signs. The event is
// handled before the call returns, so expectations can follow directly.
void turnWheel(QWidget *grid, int columns, int rows)
{
    const QPointF at(100, 100);
    QWheelEvent event(at, grid->mapToGlobal(at), QPoint(), QPoint(-columns * 120, -rows * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid, &event);
}

// A notch moves the desktop's lines per notch (three unless set otherwise), a sideways notch
// one column.
TEST_F(GridGestureTest, WheelStepsWholeRowsAndColumnsAndStopsAtTheEnds)
{
    const int lines = QApplication::wheelScrollLines();
    // The starting values below are chosen for this maximum, so the test stops here if the set-up
    // gives another. Three notches from 19 pass 21, and three back from 2 pass 0, even at one line
    // per notch.
    ASSERT_EQ(bar->Maximum(), 21);
    bar->setValue(19);
    turnWheel(grid, 0, 3);
    EXPECT_EQ(bar->Value(), 21) << "the last rows are reached";
    EXPECT_EQ(grid->scrollposition(), 21);
    turnWheel(grid, 0, 1);
    EXPECT_EQ(bar->Value(), 21);
    bar->setValue(2);
    turnWheel(grid, 0, -3);
    EXPECT_EQ(grid->scrollposition(), 0) << "the first row is reached";
    turnWheel(grid, 0, 2);
    EXPECT_EQ(grid->scrollposition(), 2 * lines);

    // The four columns take 360 of the grid's 600 pixels, so the range is set by hand to give the
    // sideways wheel something to move through. Two notches from 2 would reach 4 and stop at 3;
    // five back stop at 0.
    hbar->setMaximum(3);
    hbar->setValue(2);
    turnWheel(grid, 2, 0);
    EXPECT_EQ(grid->scrollpositionX(), 3);
    turnWheel(grid, -5, 0);
    EXPECT_EQ(grid->scrollpositionX(), 0);

    // Without bars the wheel does nothing.
    grid->myscrollbar = nullptr;
    grid->myHorizontalScrollbar = nullptr;
    // The positions expected next are the ones the earlier turns left behind.
    turnWheel(grid, 1, 1);
    EXPECT_EQ(grid->scrollposition(), 2 * lines);
    EXPECT_EQ(grid->scrollpositionX(), 0);
}

} // namespace
