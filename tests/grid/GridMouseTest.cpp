// The grid's press and release driven by real mouse events: the hit test of the header band
// and the rows, the current row and leaving an edited row, Shift and Ctrl selection,
// check-box and popup cells, sort clicks, double clicks and the catch-all of the press.
#include "GridGestureFixture.h"

#include "platform/system/Clock.h"

namespace {

using Rows = std::vector<int64_t>;

// Columns 100, 80, 120 and 60 wide from x = 0.
struct HeaderCase {
    const char *name;
    int x;
    int64_t hiddenColumn; // -1 none
    int64_t firstShown;   // scrollpositionX
    bool claimed;
    bool divider;
    bool heading;
    int64_t column;
};

const HeaderCase headerCases[] = {
    {"left of the divider reach", 96, -1, 0, true, false, true, 0},
    {"divider reach left", 97, -1, 0, true, true, false, 0},
    {"on the edge", 100, -1, 0, true, true, false, 0},
    {"divider reach right, over the next heading", 103, -1, 0, true, true, false, 0},
    {"next heading", 104, -1, 0, true, false, true, 1},
    {"second divider", 183, -1, 0, true, true, false, 1},
    {"left end of the first heading", 0, -1, 0, false, false, false, -1},
    {"right of the last divider", 364, -1, 0, false, false, false, -1},
    {"a hidden column takes no room", 104, 1, 0, true, false, true, 2},
    {"divider after a hidden column", 220, 1, 0, true, true, false, 2},
    {"scrolled columns start at x 0", 5, -1, 2, true, false, true, 2},
};

TEST_F(GridGestureTest, HeaderPressesFindDividersAndHeadings)
{
    for (const HeaderCase &c : headerCases) {
        SCOPED_TRACE(c.name);
        for (int64_t k = 0; k < grid->columncount; ++k)
            grid->myfieldschema->idxfield[k + 1]->hide = k == c.hiddenColumn;
        grid->mscrollpositionX = c.firstShown;
        grid->resizecolumn = -1;
        press(c.x, 8);
        EXPECT_EQ(grid->isDragging(), c.claimed);
        EXPECT_EQ(grid->oncolumndivider, c.divider);
        EXPECT_EQ(grid->oncolumnheader, c.heading);
        if (c.claimed) {
            EXPECT_EQ(grid->resizecolumn, c.column);
        }
        EXPECT_EQ(grid->reordercollandloc, -1);
        release(c.x + 40, 8);
        EXPECT_FALSE(grid->oncolumndivider);
        EXPECT_FALSE(grid->oncolumnheader);
    }
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
}

struct RowCase {
    int y;
    int64_t row; // -1: outside the rows
};

TEST_F(GridGestureTest, RowsAnswerFromTheLineBelowTheHeaderBand)
{
    const RowCase cases[] = {{16, -1}, {17, 10}, {33, 10}, {34, 11}, {51, 11}, {52, 12}, {16 + 18 * 10 - 1, 19}};
    bar->setValue(10);
    ASSERT_EQ(grid->scrollposition(), 10);
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.y);
        grid->editrow = 0;
        click(300, c.y);
        EXPECT_EQ(grid->editrow, c.row);
        EXPECT_EQ(grid->listindex(), c.row);
    }
}

// The kept row is the row's own cells: a revert puts each back in its own type and bytes, a
// binary value and a REAL too, and a slot an owner wrote goes back as its text.
TEST_F(GridGestureTest, ARevertPutsBackEachKeptCellAsItWas)
{
    const GridCell binary{QByteArray("\xFF\xD8\x00\x01", 4), false};
    grid->setcellvalue(3, 1, binary);
    grid->setcellvalue(3, 2, GridCell::Real(1261.3999999999999));
    grid->setcellnull(3, 3);
    click(150, rowY(3));
    ASSERT_EQ(grid->reversionrow.Count(), 4);
    EXPECT_EQ(grid->reversionrow[0], "r3c0");
    for (int64_t c = 1; c <= 3; ++c)
        grid->setcell(3, c, QStringLiteral("typed"));
    grid->reversionrow[0] = QStringLiteral("owner's");
    grid->restorereversion(3);
    EXPECT_EQ(grid->cellvalue(3, 1), binary);
    EXPECT_EQ(grid->cellvalue(3, 2), GridCell::Real(1261.3999999999999));
    EXPECT_TRUE(grid->cellisnull(3, 3));
    EXPECT_EQ(grid->cell(3, 0), QStringLiteral("owner's"));
}

TEST_F(GridGestureTest, ClickMakesTheRowCurrentAndKeepsItsValuesForARevert)
{
    click(150, rowY(3));
    EXPECT_EQ(grid->listindex(), 3);
    EXPECT_EQ(grid->editrow, 3);
    EXPECT_EQ(grid->editcolumn, 1);
    ASSERT_EQ(grid->reversionrow.Count(), 4);
    EXPECT_EQ(grid->reversionrow[2], "r3c2");
    EXPECT_EQ(selectedRows(), Rows({3}));
    EXPECT_EQ(grid->dirtycols.Ubound(), 0);
    EXPECT_TRUE(grid->DRAGGINGTOSELECT);
    EXPECT_TRUE(log.isEmpty());

    // A second press on the current row closes the edit field and changes no cell.
    log.clear();
    forgetClick();
    click(250, rowY(3));
    EXPECT_EQ(log, QStringList({"CloseTheEditCell"}));
    EXPECT_EQ(grid->editcolumn, 2);
    EXPECT_EQ(grid->cell(3, 2), "r3c2");
}

TEST_F(GridGestureTest, LeavingAnEditedRowAsksTheOwnerToWriteItBack)
{
    click(50, rowY(3));
    grid->recordwasedited = true;
    int64_t indexDuringEvent = -2;
    grid->UpdateRow = [&](listboxcanvasClass &g, int64_t row, bool moved, int64_t to) {
        indexDuringEvent = g.listindex();
        log << QStringLiteral("UpdateRow(%1,%2,%3)").arg(row).arg(int(moved)).arg(to);
        g.recordwasedited = false;
    };
    click(50, rowY(7));
    EXPECT_EQ(log, QStringList({"UpdateRow(3,1,7)"}));
    EXPECT_EQ(indexDuringEvent, 7);
    EXPECT_EQ(grid->editrow, 7);

    // A press below the last row ends the edit and the selection.
    log.clear();
    grid->recordwasedited = true;
    addRows(5);
    grid->mlistindex = 4;
    grid->editrow = 4;
    click(50, rowY(6));
    EXPECT_EQ(log, QStringList({"UpdateRow(4,0,0)"}));
    EXPECT_EQ(grid->editrow, -1);
    EXPECT_EQ(grid->listindex(), -1);
    EXPECT_EQ(grid->selectedrows.Ubound(), 0);
}

struct ShiftCase {
    const char *name;
    int64_t anchor; // editrow before the Shift press
    int64_t pressed;
    Qt::KeyboardModifiers mods;
    int64_t first; // the rows selected afterwards, first to last
    int64_t last;
};

Rows rowRange(int64_t first, int64_t last)
{
    Rows rows;
    for (int64_t r = first; r <= last; ++r)
        rows.push_back(r);
    return rows;
}

TEST_F(GridGestureTest, ShiftClickSelectsFromTheAnchorToThePressedRow)
{
    const ShiftCase cases[] = {
        {"down", 3, 6, Qt::ShiftModifier, 3, 6},
        {"up, listed ascending", 6, 3, Qt::ShiftModifier, 3, 6},
        {"on the anchor", 4, 4, Qt::ShiftModifier, 4, 4},
        {"no anchor after a press outside the rows", -1, 2, Qt::ShiftModifier, 0, 2},
        {"anchor beyond the rows", 99, 9, Qt::ShiftModifier, 9, 29},
        {"Shift with Ctrl", 3, 5, Qt::ShiftModifier | Qt::ControlModifier, 3, 5},
    };
    for (const ShiftCase &c : cases) {
        SCOPED_TRACE(c.name);
        grid->editrow = c.anchor;
        grid->mlistindex = 8;
        press(50, rowY(c.pressed), c.mods);
        EXPECT_FALSE(grid->isDragging());
        release(50, rowY(c.pressed));
        EXPECT_EQ(selectedRows(), rowRange(c.first, c.last));
        for (int64_t r = 0; r < grid->listcount(); ++r)
            EXPECT_EQ(bool(grid->selected[r]), c.first <= r && r <= c.last) << r;
        EXPECT_EQ(grid->editrow, c.anchor);
        EXPECT_EQ(grid->listindex(), 8);
    }
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());

    // A grid of single selection ignores Shift presses in the rows.
    grid->selectiontype = 0;
    grid->editrow = 3;
    click(50, rowY(6), Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), rowRange(3, 5));
}

TEST_F(GridGestureTest, CtrlClickAddsAndRemovesRows)
{
    click(50, rowY(2));
    click(50, rowY(5), Qt::ControlModifier);
    click(50, rowY(7), Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), Rows({2, 5, 7}));
    click(50, rowY(5), Qt::ControlModifier);
    EXPECT_EQ(selectedRows(), Rows({2, 7}));
    EXPECT_FALSE(grid->selected[5]);
    EXPECT_EQ(grid->listindex(), 2);

    // Refused with a beep while a cell is being edited.
    field->setVisible(true);
    click(50, rowY(9), Qt::ControlModifier);
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    EXPECT_EQ(selectedRows(), Rows({2, 7}));
}

TEST_F(GridGestureTest, CheckBoxCellsToggleOnTheCurrentRowOnly)
{
    grid->columntype[2] = 2;
    grid->columntype[3] = 2;
    grid->CheckboxColumnReadOnly[3] = true;
    grid->setcell(4, 2, "0");
    grid->setcell(4, 3, "0");
    click(250, rowY(4));
    EXPECT_EQ(grid->cell(4, 2), "0") << "the first press only makes the row current";
    forgetClick();
    click(250, rowY(4));
    EXPECT_EQ(grid->cell(4, 2), "1");
    forgetClick();
    click(190, rowY(4)); // anywhere in the cell
    EXPECT_EQ(grid->cell(4, 2), "0");
    grid->setcell(4, 2, "yes");
    forgetClick();
    click(250, rowY(4));
    EXPECT_EQ(grid->cell(4, 2), "0");
    forgetClick();
    click(330, rowY(4));
    EXPECT_EQ(grid->cell(4, 3), "0") << "read-only";
    EXPECT_EQ(log.filter("Checkbox"),
              QStringList({"CheckboxChanged(4,2,1)", "CheckboxChanged(4,2,0)", "CheckboxChanged(4,2,0)"}));
}

TEST_F(GridGestureTest, PopupCellsOfferTheirValueListFromTheStripAtTheRightEnd)
{
    // Column 1 spans x 100..180: the strip is x 170..179.
    grid->columntype[1] = 3;
    grid->column[1]->vlist = QStringList({"one", "-", "three", "-----"});
    ScriptedUI &ui = ScriptedUI::instance();
    click(120, rowY(2));
    EXPECT_TRUE(ui.popupMenus.isEmpty()) << "the first press only makes the row current";

    struct Case {
        int x;
        QString choice;
        bool menuShown;
        QString cell;
    } const cases[] = {
        {169, "three", false, "r2c1"}, // left of the strip
        {170, "", true, "r2c1"},       // dismissed
        {179, "-----", true, "r2c1"},  // "-----" changes nothing
        {175, "three", true, "three"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        ui.popupMenus.clear();
        ui.popupChoices = {c.choice};
        log.clear();
        forgetClick();
        press(c.x, rowY(2));
        EXPECT_TRUE(grid->dontallowmousedrag);
        moveTo(c.x, rowY(8)); // drags of this press do nothing
        EXPECT_FALSE(grid->justdragged);
        release(c.x, rowY(8));
        EXPECT_EQ(ui.popupMenus.size(), c.menuShown ? 1 : 0);
        EXPECT_EQ(grid->cell(2, 1), c.cell);
        EXPECT_EQ(log.filter("PopupChanged"),
                  c.cell == "three" ? QStringList({"PopupChanged(2,1,three)"}) : QStringList());
        EXPECT_FALSE(grid->dontallowmousedrag);
        EXPECT_FALSE(grid->clickedonapopup);
    }
    EXPECT_EQ(ui.popupMenus.first(), QStringList({"one", "-", "three", "-----"}));

    // A declared BOOLEAN column is a popup column in any letter case, also over a check box.
    grid->columntype[2] = 2;
    grid->column[2]->type = "boolean";
    grid->column[2]->vlist = QStringList({"true", "false"});
    ui.popupChoices = {"false"};
    forgetClick();
    click(290, rowY(2));
    EXPECT_EQ(grid->cell(2, 2), "false");
}

TEST_F(GridGestureTest, HeadingClickSortsAndOnlyAHeadingPressCanSort)
{
    click(140, 8);
    press(50, 8);
    release(52, 8);
    grid->usesortarrow = false;
    click(250, 8);
    EXPECT_EQ(log, QStringList({"Sort(2)", "Sort(1)"}));
    EXPECT_FALSE(grid->oncolumnheader);

    // A divider press released near an earlier heading press is no sort click.
    grid->usesortarrow = true;
    click(96, 8);
    EXPECT_EQ(log.last(), "Sort(1)");
    log.clear();
    press(98, 8);
    EXPECT_TRUE(grid->oncolumndivider);
    release(98, 8);
    EXPECT_TRUE(log.isEmpty()) << log.join(' ').toStdString();
    // Released 4 px away without a heading drag: nothing.
    press(50, 8);
    release(54, 8);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GridGestureTest, ContextualClickOnAHeadingHidesTheColumn)
{
    ScriptedUI &ui = ScriptedUI::instance();
    press(140, 8, {}, Qt::RightButton);
    release(140, 8, Qt::RightButton);
    EXPECT_EQ(ui.popupMenus, QList<QStringList>({{"Hide Column"}}));
    EXPECT_FALSE(grid->myfieldschema->idxfield[2]->hide);
    ui.popupChoices = {"Hide Column"};
    press(140, 8, {}, Qt::RightButton);
    EXPECT_FALSE(grid->isDragging());
    release(140, 8, Qt::RightButton);
    EXPECT_TRUE(grid->myfieldschema->idxfield[2]->hide);
    EXPECT_EQ(grid->columnatx(140), 2) << "the next column takes its place";
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(GridGestureTest, SecondClickSoonAndCloseIsADoubleClick)
{
    click(150, rowY(4));
    QTest::mouseDClick(grid, Qt::LeftButton, {}, QPoint(152, rowY(4) + 2));
    release(152, rowY(4) + 2);
    EXPECT_EQ(log, QStringList({"CloseTheEditCell", "DoubleClickedCell(4,1)"}));

    // The time counts from the first click of a series: a third click is a second double.
    log.clear();
    click(150, rowY(4));
    EXPECT_EQ(log.filter("Double"), QStringList({"DoubleClickedCell(4,1)"}));

    // 30 ticks after the stored click, or 5 px away, it is another single click.
    log.clear();
    grid->startclick = platform::Ticks() - 30;
    click(150, rowY(4));
    grid->startclick = platform::Ticks();
    grid->dclickx = 145;
    click(150, rowY(4));
    EXPECT_TRUE(log.filter("Double").isEmpty());
}

TEST_F(GridGestureTest, ReleaseBelowTheLastRowEndsTheSelectionAndResetsTheFlags)
{
    addRows(5);
    grid->enabledragreorder = true;
    grid->enabledragtoselect = false;
    grid->DRAGGINGTOSELECT = false;
    press(50, rowY(2));
    EXPECT_TRUE(grid->candragtoreorder);
    release(50, rowY(8));
    EXPECT_EQ(grid->listindex(), -1);
    EXPECT_FALSE(grid->candragtoreorder);
    EXPECT_FALSE(grid->draggingtoreorder);
}

TEST_F(GridGestureTest, PressFaultsAreReportedAndTheGestureIsNotClaimed)
{
    click(50, rowY(2));
    grid->activecell = nullptr;
    forgetClick();
    press(50, rowY(2));
    EXPECT_FALSE(grid->isDragging());
    release(50, rowY(2));
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList({"tablebrowsermousedown Nil Object"}));

    // While the owner fills the grid every press is ignored.
    grid->tableisbeingloaded = true;
    const int64_t before = grid->mousedownclicks;
    click(50, 8);
    click(50, rowY(6));
    EXPECT_EQ(grid->mousedownclicks, before);
    EXPECT_EQ(grid->editrow, 2);
}

} // namespace
