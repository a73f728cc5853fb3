// The Edit menu's commands on a real file: Revert Current Row brings the kept row back (NULL as
// NULL) and leaves nothing to write, Commit and Rollback do what the toolbar's buttons do, and
// Cut acts only on the fields it is for, leaving every other control to its own editing.
#include "journeys/ControlRoles.h"
#include "contentrows/ContentLoadState.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ToolItem.h"
#include "support/QStringPrinting.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/WindowOnFile.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"
#include "schema/StructureView.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Each test starts with a window on a fresh file whose table t has one row with a NULL note, so a
// test can tell NULL from text.
class EditCommands : public WindowOnFile {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on an
        // open window and one loaded row.
        ASSERT_TRUE(openOn(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, note TEXT);"
                                          "INSERT INTO t VALUES (1, 'tea', NULL);"),
                           QStringLiteral("t")));
        ASSERT_EQ(grid().listcount(), 1);
    }

    bool loadEnded()
    {
        // qWaitFor keeps events running, which the completion needs. Having no timer also counts
        // as ended, so a test that must see a load checks first that a timer exists.
        return QTest::qWaitFor(
            [this] {
                return !ContentLoadState::of(*window).CLTaskTimer ||
                       ContentLoadState::of(*window).CLTaskTimer->finished;
            },
            10000);
    }
    void press(const char *button)
    {
        // Calls the toolbar's action handler directly, without a mouse click. The name must match
        // an item, since the result of the lookup is dereferenced.
        Toolbar1 &bar = window->Toolbar11();
        MainWindowToolbar::of(*window).Toolbar11_Action(bar, *bar.Item(QString::fromLatin1(button)));
    }
};

TEST_F(EditCommands, RevertCurrentRowBringsBackTheKeptRowAndLeavesNothingToWrite)
{
    listboxcanvasClass &g = grid();
    const int64_t name = column("name"), note = column("note");
    ASSERT_TRUE(g.cellisnull(0, note));
    // The row has to be kept before the cells change, because this copy is what the revert
    // restores.
    g.keepreversion(0);
    g.editrow = 0;
    g.setcell(0, name, QStringLiteral("coffee"));
    g.setcell(0, note, QStringLiteral("nul"));
    // Both the changed columns and the edited flag are set by hand, so the row stands as an
    // unsaved edit that leaving the grid could write.
    g.dirtycols.Append(name);
    g.dirtycols.Append(note);
    g.recordwasedited = true;

    // The result is false even though the command acts, so the cells and the flag are what show
    // the revert.
    EXPECT_FALSE(window->HandleMenuItem(QStringLiteral("EditRevertCurrentRow")));
    EXPECT_EQ(g.cell(0, name), QStringLiteral("tea"));
    EXPECT_TRUE(g.cellisnull(0, note)); // NULL again, not the text "nul"
    EXPECT_FALSE(g.recordwasedited);

    // Leaving the grid now writes nothing.
    window->Event_MouseDown(g.Left() + g.Width() + 5, g.Top());
    // quote() gives NULL as the bare word and text in quotes, so 'tea'NULL proves a real NULL;
    // joining the raw columns would give NULL as a whole.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT quote(name) || quote(note) FROM t")),
              QStringLiteral("'tea'NULL"));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());

    // On a page without an editable grid the command does nothing.
    g.setcell(0, name, QStringLiteral("milk"));
    // With an edit pending again, only the change of page can be what stops the command.
    g.recordwasedited = true;
    window->ShowPage(1);
    window->HandleMenuItem(QStringLiteral("EditRevertCurrentRow"));
    EXPECT_EQ(g.cell(0, name), QStringLiteral("milk"));
    // Drops the pending mark, so that milk is not left as an edit when the window closes.
    g.recordwasedited = false;
}

TEST_F(EditCommands, RevertingANewFieldRowRestoresItsOwnStartingValues)
{
    platform::Listbox &tables = window->ListBox3();
    for (int row = 0; row < tables.ListCount(); ++row)
        if (tables.Cell(row, 1) == QLatin1String("t"))
            tables.setListIndex(row);
    StructureView::of(*window).showtable(QStringLiteral("t"));
    window->ShowPage(3);
    listboxcanvasClass &fields = window->Listbox4();
    // The fields are id, name and note, so the appended row lands at index 3.
    ASSERT_EQ(fields.listcount(), 3);
    StructureView::of(*window).appendnewfieldrow();
    const int64_t row = fields.listcount() - 1;
    // The starting values are read from the new row, not written out here, so the test holds
    // whatever defaults a new field gets.
    const QString name = fields.cell(row, 0), type = fields.cell(row, 1);
    fields.setcell(row, 0, QStringLiteral("typed"));
    fields.setcell(row, 1, QStringLiteral("TEXT"));
    fields.recordwasedited = true;

    // The test never calls keepreversion here: the values to restore must have been kept without
    // its help.
    window->HandleMenuItem(QStringLiteral("EditRevertCurrentRow"));
    EXPECT_EQ(fields.cell(row, 0), name);
    EXPECT_EQ(fields.cell(row, 1), type);
    EXPECT_FALSE(fields.recordwasedited);
}

TEST_F(EditCommands, CommitAndRollbackDoWhatTheToolbarDoes)
{
    press("AutoCommitButton"); // manual commit
    ASSERT_FALSE(window->mySuperDb->AUTOCOMMIT());
    press("BeginButton");
    ASSERT_TRUE(window->INTRANSACTION());
    // Runs on the window's own connection and so belongs to the open transaction.
    window->mySuperDb->SQLExecute(QStringLiteral("INSERT INTO t VALUES (2, 'jam', NULL)"));
    ContentLoadState::of(*window).startcontentload(QStringLiteral("Select rowid,* from t"));
    ASSERT_TRUE(loadEnded());
    // Two rows must show before the rollback, or the single row afterwards would not prove a
    // reload.
    ASSERT_EQ(grid().listcount(), 2);

    // Rollback undoes the insert and reloads the grid, as the ROLLBACK button does.
    ContentLoadState::of(*window).CLTaskTimer.reset();
    EXPECT_FALSE(window->HandleMenuItem(QStringLiteral("EditROLLBACKTRANSACTION")));
    EXPECT_FALSE(window->INTRANSACTION());
    // The timer was cleared before the command, so one here means that the rollback itself started
    // a load; the old finished timer would have satisfied loadEnded at once.
    ASSERT_TRUE(ContentLoadState::of(*window).CLTaskTimer);
    ASSERT_TRUE(loadEnded());
    EXPECT_EQ(grid().listcount(), 1);
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("1"));

    // Commit makes the change visible to another connection.
    press("BeginButton");
    window->mySuperDb->SQLExecute(QStringLiteral("INSERT INTO t VALUES (3, 'honey', NULL)"));
    EXPECT_FALSE(window->HandleMenuItem(QStringLiteral("EditCOMMITTRANSACTION")));
    EXPECT_FALSE(window->INTRANSACTION());
    // Tea and honey make 2; jam went with the rollback.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("2"));
    EXPECT_FALSE(window->Toolbar11().CommitButton->Enabled());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join('|').toStdString();
}

TEST_F(EditCommands, CutTakesAWholeSearchFieldAndLeavesOtherControlsToTheirOwnCut)
{
    window->activateWindow();
    // Keyboard focus is given only in an active window, and Cut depends on which field has it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto &search = window->ControlAs<platform::TextField>(ControlRoles::searchValueField(), 0);
    search.setText(QStringLiteral("Paris"));
    search.setFocus();
    QApplication::processEvents();
    // No text is selected, yet all of Paris goes to the clipboard: the command takes the whole
    // field. True reports that it acted.
    EXPECT_TRUE(window->HandleMenuItem(QStringLiteral("EditCut")));
    EXPECT_EQ(ScriptedUI::instance().clipboard, QStringLiteral("Paris"));
    EXPECT_EQ(search.Text(), QString());

    // The limit field is none of the command's fields: it reports that it did not act.
    auto &limit = window->ControlAs<platform::TextField>(QStringLiteral("EditField3"));
    limit.setText(QStringLiteral("500"));
    limit.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(window->HandleMenuItem(QStringLiteral("EditCut")));
    EXPECT_EQ(limit.Text(), QStringLiteral("500"));
}

} // namespace
