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
