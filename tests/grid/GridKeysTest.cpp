// Popup and check-box cells from the keyboard: the main window's key handling (stood in
// for by the test window's key handler) opens a popup cell's value list below the cell and
// toggles check-box cells with the space bar.
#include "GridGestureFixture.h"

namespace {

const QString structureTypes = "Smallint,INTEGER,-,REAL,Float,Double,-,DECIMAL,NUMERIC,-,Varchar,TEXT,-,Binary,BLOB,-,"
                               "Boolean,-,Date,Time,Timestamp";

class GridKeysTest : public GridGestureTest {
protected:
    void SetUp() override
    {
        GridGestureTest::SetUp();
        grid->columntype[1] = 3;
        grid->column[1]->vlist = structureTypes.split(',');
        grid->columntype[2] = 2;
        grid->columntype[3] = 2;
        grid->CheckboxColumnReadOnly[3] = true;
        // Space toggles the current check-box cell; Return opens the current popup cell.
        window->onKey = [this](const QString &key) {
            const int64_t col = grid->editcolumn;
            if (key == " " && grid->columntype[col] == 2)
                grid->togglecheckcellfromkey(grid->editrow, col);
            if (key == QString(QChar(13)) && grid->columntype[col] == 3)
                grid->showPopup(grid->editrow, col);
            return true;
        };
    }
};

TEST_F(GridKeysTest, TheValueListOpensBelowTheCellAndTheChoiceIsStored)
{
    ScriptedUI &ui = ScriptedUI::instance();
    click(120, rowY(4));
    ui.popupChoices = {"TEXT"};
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(ui.popupMenus.size(), 1);
    EXPECT_EQ(ui.popupMenus[0], structureTypes.split(','));
    EXPECT_EQ(ui.popupMenus[0].count("-"), 6);
    EXPECT_EQ(ui.popupPositions[0], grid->mapToGlobal(QPoint(100, (4 + 1) * rowHeight + 16 + 3)));
    EXPECT_EQ(grid->cell(4, 1), "TEXT");
    EXPECT_EQ(log, QStringList({"PopupChanged(4,1,TEXT)"}));
}

TEST_F(GridKeysTest, DismissingReportsCancelledAndSeparatorsChangeNothing)
{
    grid->column[1]->vlist << "-----";
    grid->showPopup(2, 1);
    ScriptedUI::instance().popupChoices = {"-----"};
    grid->showPopup(2, 1);
    grid->column[1]->vlist.clear();
    grid->showPopup(2, 1);
    EXPECT_EQ(ScriptedUI::instance().popupMenus.size(), 2) << "an empty list shows no menu";
    EXPECT_EQ(grid->cell(2, 1), "r2c1");
    EXPECT_EQ(log, QStringList({"PopupChanged(2,1,cancelled)"}));
}

TEST_F(GridKeysTest, SpaceTogglesTheCurrentCheckBoxCell)
{
    grid->setcell(3, 2, "0");
    click(250, rowY(3));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->cell(3, 2), "1");
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->cell(3, 2), "0");
    grid->setcell(3, 2, "");
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->cell(3, 2), "0");

    // A read-only check-box column is left alone, as a click leaves it.
    grid->setcell(3, 3, "1");
    forgetClick();
    click(330, rowY(3));
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->cell(3, 3), "1");
    EXPECT_EQ(log.filter("Checkbox"),
              QStringList({"CheckboxChanged(3,2,1)", "CheckboxChanged(3,2,0)", "CheckboxChanged(3,2,0)"}));
}

} // namespace

// Left and Right move the current cell along the current row, passing over hidden columns and
// stopping at either end; F2 opens the current cell as a double click does, making its row
// the edit row and the only selected one. Without a current row the keys start at the first.
TEST_F(GridKeysTest, LeftRightAndF2WorkTheCurrentCell)
{
    struct Case {
        const char *what;
        int64_t current; // the current row, -1 for none
        int64_t hidden;  // a hidden column, -1 for none
        std::vector<Qt::Key> keys;
        int64_t column; // the current column afterwards
        QStringList raised;
    };
    const Case cases[] = {
        {"Right starts at the first column", 3, -1, {Qt::Key_Right}, 0, {}},
        {"Right and Left step", 3, -1, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Left}, 1, {}},
        {"the ends hold", 3, -1, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, 0, {}},
        {"the last column holds", 3, -1, std::vector<Qt::Key>(6, Qt::Key_Right), 3, {}},
        {"a hidden column is passed over", 3, 1, {Qt::Key_Right, Qt::Key_Right}, 2, {}},
        {"F2 opens the current cell", 5, -1, {Qt::Key_Right, Qt::Key_Right, Qt::Key_F2}, 1, {"DoubleClickedCell(5,1)"}},
        {"F2 alone opens the first column", 2, -1, {Qt::Key_F2}, 0, {"DoubleClickedCell(2,0)"}},
        {"no current row: the first row", -1, -1, {Qt::Key_Right, Qt::Key_F2}, 0, {"DoubleClickedCell(0,0)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        grid->listindex(-1);
        grid->editrow = grid->editcolumn = -1;
        for (int64_t col = 0; col < grid->columncount; ++col)
            grid->myfieldschema->idxfield[col + 1]->hide = col == c.hidden;
        if (c.current >= 0)
            grid->listindex(c.current);
        grid->SetFocus();
        log.clear();
        for (Qt::Key k : c.keys)
            QTest::keyClick(grid, k);
        EXPECT_EQ(grid->editcolumn, c.column);
        EXPECT_EQ(log, c.raised);
        const int64_t current = std::max<int64_t>(c.current, 0);
        EXPECT_EQ(grid->editrow, current);
        EXPECT_EQ(selectedRows(), std::vector<int64_t>{current});
    }
}

// The current cell is framed while the grid has the focus, so a keyboard user sees where
// F2 will open: a black line with a white one inside, which read on any fill; the frame goes
// with the focus.
TEST_F(GridKeysTest, TheCurrentCellIsFramedWhileTheGridHasTheFocus)
{
    grid->listindex(4);
    grid->editcolumn = -1;
    grid->SetFocus();
    QTest::keyClick(grid, Qt::Key_Right); // column 0, from x 0 to 100
    const auto lineOf = [this](int below, const QColor &colour) {
        const QImage shown = grid->grab().toImage();
        const int y = int(grid->rowtop(4)) + below;
        for (int x = 14; x < 96; ++x)
            if (shown.pixelColor(x, y) != colour)
                return false;
        return true;
    };
    EXPECT_TRUE(lineOf(1, Qt::black));
    EXPECT_TRUE(lineOf(2, Qt::white));
    grid->clearFocus();
    EXPECT_FALSE(lineOf(1, Qt::black));
    EXPECT_FALSE(lineOf(2, Qt::white));
}
