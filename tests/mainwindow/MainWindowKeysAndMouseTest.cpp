// Keys and presses that reach the main window itself: Space and Tab work the Structure page's
// field grid on its check-box cells, Return runs the content page's default search button, and
// a press outside the content grid leaves it (writing back a pending row).
#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/PushButton.h"
#include "platform/system/Timer.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <gtest/gtest.h>

namespace {
const QString space(QChar(32));
const QString tab(QChar(9));
const QString returnKey(QChar(13));

class MainWindowKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        window.Timer1().setMode(platform::Timer::ModeOff);
        window.Open();
        QApplication::processEvents();
    }

    // One field row on the Structure page, the edit position on its column `col`.
    listboxcanvasClass &fieldGridAt(int64_t col, const QStringList &cells)
    {
        window.ShowPage(3);
        listboxcanvasClass &grid = window.Listbox4();
        grid.addrow(QString());
        for (int c = 0; c < cells.size(); ++c)
            grid.setcell(0, c, cells[c]);
        grid.CheckboxChanged = [this](listboxcanvasClass &, int64_t row, int64_t col, int64_t value) {
            raised.push_back({row, col, value});
        };
        grid.editrow = 0;
        grid.editcolumn = col;
        return grid;
    }

    TABLEBROWSER window;
    std::vector<std::array<int64_t, 3>> raised;
};

TEST_F(MainWindowKeys, SpaceTogglesAWritableCheckBoxCellAndRaisesItsChange)
{
    struct Case {
        int64_t col;
        const char *before;
        const char *after;
        bool raises;
    } const cases[] = {
        {3, "0", "1", true},              // Not Null ticked
        {3, "1", "0", true},              // and cleared
        {3, "", "0", true},               // an empty cell counts as ticked
        {5, "0", "0", false},             // FK is read-only
        {1, "INTEGER", "INTEGER", false}, // a popup cell takes no Space
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.col);
        listboxcanvasClass &grid = fieldGridAt(c.col, {"id", "INTEGER", "", "", "", "", "", ""});
        grid.setcell(0, c.col, QString::fromLatin1(c.before));
        raised.clear();
        EXPECT_TRUE(window.Event_KeyDown(space));
        EXPECT_EQ(grid.cell(0, c.col), QString::fromLatin1(c.after));
        EXPECT_EQ(raised.size(), c.raises ? 1u : 0u);
        if (c.raises && !raised.empty()) {
            EXPECT_EQ(raised[0][2], QString::fromLatin1(c.after).toLongLong());
        }
        grid.deleteallrows();
    }
}

TEST_F(MainWindowKeys, TabMovesRightAndEndsTheRowOnTheLastColumn)
{
    listboxcanvasClass &grid = fieldGridAt(5, {"id", "INTEGER", "", "0", "", "0", "0", "0"});
    EXPECT_TRUE(window.Event_KeyDown(tab));
    EXPECT_EQ(grid.editcolumn, 6); // FK -> Prim, no edit field
    EXPECT_TRUE(window.Event_KeyDown(tab));
    EXPECT_EQ(grid.editcolumn, 7);
    grid.listindex(0);
    EXPECT_TRUE(window.Event_KeyDown(tab)); // A_INC is the last column: the row ends
    EXPECT_EQ(grid.editrow, -1);
    EXPECT_EQ(grid.editcolumn, -1);
    EXPECT_EQ(grid.listindex(), -1);
    EXPECT_EQ(grid.selectedrows.Ubound(), 0);
    EXPECT_EQ(grid.selected.Ubound(), grid.listcount() - 1);
    // With no edit position the keys do nothing and are still reported handled.
    EXPECT_TRUE(window.Event_KeyDown(space));
    EXPECT_TRUE(raised.empty());
}

TEST_F(MainWindowKeys, ReturnPushesTheContentPagesDefaultSearchButton)
{
    window.ShowPage(0);
    int pushes = 0;
    auto &showAll = window.ControlAs<platform::PushButton>(QStringLiteral("PushButton3"));
    for (const char *name : {"PushButton1", "PushButton3", "PushButton5"})
        window.ControlAs<platform::PushButton>(QString::fromLatin1(name)).setDefault(false);
    showAll.setDefault(true);
    showAll.Action = [&pushes](platform::PushButton &) { ++pushes; };
    EXPECT_TRUE(window.Event_KeyDown(returnKey));
    EXPECT_EQ(pushes, 1);
    showAll.setDefault(false);
    EXPECT_TRUE(window.Event_KeyDown(returnKey));
    EXPECT_EQ(pushes, 1);
}

// A press outside the grid writes the pending row back; when the file refuses it, the user is
// told and what was typed stays in its row, marked, to be written again; the file is as it was.
TEST(MainWindowPress, PressOutsideTheContentGridKeepsWhatWasTypedInARowThatFailedToSave)
{
    ScriptedUI::instance().reset();
    TempDir temp;
    const QString path = temp.path(QStringLiteral("press.sqlite"));
    SqlFixture::run(path, QStringLiteral("CREATE TABLE t (qty INTEGER CHECK (qty >= 0)); INSERT INTO t VALUES (1);"));
    auto window = SqlFixture::openWindowOn(path);
    ASSERT_TRUE(window);
    ASSERT_TRUE(SqlFixture::showTable(*window, QStringLiteral("t")));
    listboxcanvasClass &grid = window->Contentlistbox();
    ASSERT_EQ(grid.listcount(), 1);

    // On the grid's bottom right corner: inside, nothing happens.
    EXPECT_FALSE(window->Event_MouseDown(grid.Left() + grid.Width(), grid.Top() + grid.Height()));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());

    grid.setcell(0, 0, QStringLiteral("-5"));
    grid.dirtycols.Append(0);
    grid.editrow = 0;
    grid.recordwasedited = true;
    EXPECT_FALSE(window->Event_MouseDown(grid.Left() + grid.Width() + 5, grid.Top()));
    const QStringList shown = ScriptedUI::instance().messages;
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_TRUE(shown.first().contains(QStringLiteral("CHECK constraint failed"))) << shown.first().toStdString();
    EXPECT_TRUE(shown.first().contains(QStringLiteral("What you typed stays in the row")))
        << shown.first().toStdString();
    EXPECT_EQ(grid.cell(0, 0), QStringLiteral("-5"));
    EXPECT_EQ(grid.refusedrow, 0);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT qty FROM t")), QStringLiteral("1"));

    window->runningadump = true;
    EXPECT_TRUE(window->Event_MouseDown(0, 0));
    window->runningadump = false;
    grid.recordwasedited = false;
    window->myrealdb->Close();
}
} // namespace
