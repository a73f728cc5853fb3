// The Structure page's column rebuilds in a real window: the drop-field button and the field
// grid's row drag rebuild the table on a task, and the completion shows the result.
#include "controls/FooterBarCanvas.h"
#include "dialogs/GeneralApproval.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/StructuralTasks.h"
#include "schema/StructureView.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// Holds both quote characters, so the tests' SQL has to escape it two ways: as an identifier the
// double quotes are doubled ("it's ""t"""), as a string literal the single quote is ('it''s "t"').
const QString table = QStringLiteral("it's \"t\"");

class TableRebuildTaskTest : public ::testing::Test {
protected:
    TempDir temp;
    QString path = temp.path(QStringLiteral("rebuild.sqlite"));
    // Declared after temp, so it is destroyed first and the window is gone before the directory
    // holding its file.
    std::unique_ptr<TABLEBROWSER> window;

    void SetUp() override
    {
        // The scripted UI is one shared instance, so messages and queued answers from an earlier
        // test would otherwise leak into this one.
        ScriptedUI::instance().reset();
        // The rowids 3 and 8 leave gaps on purpose: a rebuild that numbered the rows afresh would
        // give 1 and 2 and fail the row checks.
        SqlFixture::run(
            path,
            QStringLiteral("CREATE TABLE \"it's \"\"t\"\"\" (a TEXT, b INTEGER, c TEXT);"
                           "INSERT INTO \"it's \"\"t\"\"\" (rowid, a, b, c) VALUES (3, 'x', 1, 'p'), (8, 'y', 2, 'q');"
                           "CREATE INDEX ib ON \"it's \"\"t\"\"\" (b); CREATE INDEX ic ON \"it's \"\"t\"\"\" (c);"));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        platform::Listbox &tables = window->ListBox3();
        for (int row = 0; row < tables.ListCount(); ++row)
            if (tables.Cell(row, 1) == table)
                tables.setListIndex(row);
        ASSERT_GE(tables.ListIndex(), 0);
        // Fills the field grid that the tests select from and drag in; the three rows expected
        // below are a, b and c.
        StructureView::of(*window).showtable(table);
        ASSERT_EQ(window->Listbox4().listcount(), 3);
    }

    // Pumps the event loop until the window's task counter is back to zero, giving up after ten
    // seconds so that a stuck task fails the test instead of hanging it. The ASSERT leaves just
    // this helper; the calling test carries on with its own checks.
    void waitForTasks()
    {
        QElapsedTimer clock;
        clock.start();
        while ((window->runningtasks.load() > 0) && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_EQ(window->runningtasks.load(), 0);
    }

    // Reads the field order from the file by its path, so it reports what was stored and not what
    // the grid shows.
    QStringList columns() const
    {
        return SqlFixture::column(path, QStringLiteral("SELECT name FROM pragma_table_info('it''s \"t\"')"));
    }
    // Gives one string per row, such as "3xp" for rowid 3, a = 'x', c = 'p'. Field b is left out
    // so that the same expectation holds after b is dropped. Without ifnull, a NULL in c would
    // turn the whole string into NULL.
    QStringList rows() const
    {
        return SqlFixture::column(
            path, QStringLiteral("SELECT rowid || a || ifnull(c, '') FROM \"it's \"\"t\"\"\" ORDER BY rowid"));
    }

    // The texts of the confirmation sheets answered so far.
    QStringList questions;

    // Queues the answer for a sheet that is not open yet, so call it before the push that opens
    // the sheet. The question's text is noted before the button is pushed. The action captures
    // this fixture and must run while the test is alive.
    void answerNextQuestion(bool confirm)
    {
        ScriptedUI::instance().dialogActions.push_back([this, confirm](QDialog *dialog) {
            auto *question = dynamic_cast<GeneralApproval *>(dialog);
            ASSERT_TRUE(question);
            questions << question->StaticText1().Text();
            (confirm ? question->PushButton1() : question->PushButton2()).Push();
        });
    }
};

TEST_F(TableRebuildTaskTest, DropFieldButtonRemovesTheSelectedFieldAndKeepsTheRest)
{
    // Rows count from 0, so this selects b, the field that index ib covers.
    window->Listbox4().listindex(1);
    answerNextQuestion(true);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("DeleteFieldButton")).push();
    // Checked before any events are pumped: the push has returned while the rebuild is still under
    // way, and the wheel shows it.
    EXPECT_TRUE(window->ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2")).Visible());
    waitForTasks();

    EXPECT_EQ(columns(), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("3xp"), QStringLiteral("8yq")}));
    // ib goes with its field b, while ic on the surviving field c has to be there after the
    // rebuild.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")),
              QStringList{QStringLiteral("ic")});
    // The confirmation is the sheet's question, not a message box; it names the index that goes.
    EXPECT_EQ(questions, QStringList{QStringLiteral("Permanently remove the field: b and the index ib?")});
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
    // The completion must also refresh the grid and hide the wheel, not just change the file.
    EXPECT_EQ(window->Listbox4().listcount(), 2);
    EXPECT_FALSE(window->ControlAs<platform::ProgressWheel>(QStringLiteral("ProgressWheel2")).Visible());
    saveScreenshot(window.get(), QStringLiteral("table_rebuild_after_drop"));
}

TEST_F(TableRebuildTaskTest, DropFieldGuardsAndDecliningChangeNothing)
{
    // With no row selected the push must end in a message. No answer is queued for it, because no
    // sheet is expected.
    window->Listbox4().listindex(-1);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("DeleteFieldButton")).push();
    window->Listbox4().listindex(0);
    answerNextQuestion(false);
    window->ControlAs<FooterBarCanvas>(QStringLiteral("DeleteFieldButton")).push();
    // Gives a task started by mistake the time to finish, so that its change would show up in the
    // columns below.
    waitForTasks();
    EXPECT_EQ(columns(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(ScriptedUI::instance().messages.contains(QStringLiteral("Please select a field to delete.")));
}

TEST_F(TableRebuildTaskTest, RowDragRebuildsTheTableInTheGridsNewOrder)
{
    listboxcanvasClass &grid = window->Listbox4();
    // The grid has already moved the dragged row (c) to the top when the drag ends.
    grid.setcell(0, 0, QStringLiteral("c"));
    grid.setcell(1, 0, QStringLiteral("a"));
    grid.setcell(2, 0, QStringLiteral("b"));
    // The handler runs after the move, so the names now in column 0 (c, a, b) are the order the
    // table has to take.
    grid.DragReorderRows(grid, 0, 2);
    waitForTasks();

    EXPECT_EQ(columns(), (QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")}));
    // Same strings as before the drag: the values followed their field names. A copy by position
    // would have put a's 'x' under c.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("3xp"), QStringLiteral("8yq")}));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index'")),
              QStringLiteral("2"));
    EXPECT_EQ(grid.list(0), QStringLiteral("c"));
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join(u'|').toStdString();
}

TEST_F(TableRebuildTaskTest, ASecondStructuralTaskWaitsForTheFirst)
{
    listboxcanvasClass &grid = window->Listbox4();
    // The grid still reads a, b, c, so this changes no order; it is here to have a rebuild in
    // progress.
    grid.DragReorderRows(grid, 0, 0);
    // Called without pumping events in between, so the first task's completion cannot have run yet
    // and the rename must be turned away with a message.
    StructuralTasks::of(*window).starttablerename(table, QStringLiteral("renamed"));
    waitForTasks();
    EXPECT_TRUE(ScriptedUI::instance().messages.contains(
        QStringLiteral("Please wait until the table change in progress has finished.")));

    // The same request goes through once the first task is done, so the refusal left nothing
    // blocked.
    StructuralTasks::of(*window).starttablerename(table, QStringLiteral("renamed"));
    waitForTasks();
    // The list of tables must be exactly this one name, which also rules out a leftover working
    // table from the rebuild.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")),
              QStringList{QStringLiteral("renamed")})
        << ScriptedUI::instance().messages.join(u'|').toStdString();
    EXPECT_FALSE(StructuralTasks::of(*window).changingbinarytablename);
}

} // namespace
