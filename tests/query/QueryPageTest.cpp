// The SQL Query page of a real main window over a real SQLite file: running batches through the
// Run Query button (results, status lines, a failing statement), the query tabs, Back and
// Forward over the editor's recorded texts, the history popup and the totals row.
#include "controls/FooterBarCanvas.h"
#include "controls/TabControlCanvas.h"
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/InputApprovalSheet.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextField.h"
#include "query/EditFavorites.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "platform/memory/SecretMemory.h"
#include "sqltext/SqlKeyMask.h"
#include "query/QueryPage.h"
#include "query/SPECIALQUERYCOMPLETIONTIMER.h"
#include "support/Screenshot.h"
#include "support/DiskSyncHold.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "support/WritingProgram.h"
#include "facadework/CompletionTimerThreadRB.h"

#include <QtCore/QDirIterator>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Each test opens a main window on a fresh SQLite file holding three rows in table t, shows the
// query page and works its controls as a user would. Most go through run(), which fills the
// editor, presses the button and waits, after which the result list, the status lines, the history
// and the file itself are checked. Reading the file with SqlFixture::value shows what was
// committed, whatever the window's own transaction sees. Preferences are shared by the whole
// process, so they are reset around each test and kept in the temporary folder. Dialogs are
// answered by actions queued in ScriptedUI before the control that opens them is used.
class QueryPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefsmodule::resetsettings();
        Prefsmodule::setapplicationdataoverride(temp.root());
        ScriptedUI::instance().reset();
        path = temp.path(QStringLiteral("query.sqlite"));
        SqlFixture::run(path,
                        QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, price REAL);"
                                       "INSERT INTO t VALUES (1, 'one', 1.5), (2, 'two', 2.25), (3, NULL, 0.1);"));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        window->ShowPage(2);
    }
    void TearDown() override
    {
        // The window goes first, while the preferences still point into the temporary folder:
        // whatever it saves as it closes must not reach the real settings.
        window.reset();
        Prefsmodule::setapplicationdataoverride(QString());
        Prefsmodule::resetsettings();
    }

    // Types the batch into the editor, presses Run Query and waits for the completion.
    void run(const QString &batch)
    {
        window->EditField2().setText(batch);
        page().runquerybutton().push();
        // The button is disabled while a batch runs, so its being enabled again marks the end. A
        // timeout fails the test but returns only from this helper; the caller's next lines still
        // run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return page().runquerybutton().Enabled(); }, 10000));
    }

    QString cell(int row, int column) const { return page().ListBox2().Cell(row, column); }
    QueryPage &page() const { return QueryPage::of(*window); }

    // Members are destroyed in reverse order, so the folder outlives a window that still has a
    // file open in it.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(QueryPageTest, SelectFillsTheResultListAndStatusLines)
{
    run(QStringLiteral("SELECT id, name, price FROM t ORDER BY id"));
    ResultListbox &list = page().ListBox2();
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.Heading(1), "name");
    EXPECT_EQ(cell(0, 2), "1.5");
    EXPECT_EQ(cell(2, 1), "null");
    EXPECT_EQ(cell(2, 2), "0.1");
    EXPECT_EQ(page().StaticText4().Text(), "There were no errors");
    // The spaces after the number are part of the check: without them "Records: 30" would pass as
    // well.
    EXPECT_TRUE(page().StaticText5().Text().startsWith(QStringLiteral("Records: 3   ")))
        << page().StaticText5().Text().toStdString();
    EXPECT_FALSE(page().ChasingArrows2().isVisible());
    saveScreenshot(window.get(), QStringLiteral("query_page_results"));
}

TEST_F(QueryPageTest, FailingStatementIsNamedAndLaterStatementsDoNotRun)
{
    // With automatic commit the first insert stands by itself, although the second statement
    // fails. The file then counts 3 + 1 = 4 rows; had the DELETE run, it would count 0.
    window->mySuperDb->setAUTOCOMMIT(true);
    run(QStringLiteral("INSERT INTO t VALUES (4, 'four', 4);\nINSERT INTO nowhere VALUES (1);\nDELETE FROM t;\n"));
    const QString outcome = page().StaticText4().Text();
    EXPECT_TRUE(outcome.startsWith(QStringLiteral("Last Error Message: SQL Command number 2 failed: ")))
        << outcome.toStdString();
    EXPECT_TRUE(outcome.contains(QStringLiteral("no such table"))) << outcome.toStdString();
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), "4");
    EXPECT_TRUE(page().StaticText5().Text().startsWith(QStringLiteral("Records: 1   "))); // the committed insert
}

TEST_F(QueryPageTest, RefusedBatchSendsNothing)
{
    // The DELETE comes first on purpose of the check: three rows left in the file prove that the
    // batch was refused before its first statement, not when the second SELECT was reached.
    run(QStringLiteral("DELETE FROM t;\nSELECT 1;\nSELECT 2"));
    EXPECT_EQ(page().StaticText4().Text(),
              "Last Error Message: There can be no more than 1 SELECT or PRAGMA statement in a batch. None of the "
              "batch's 3 statements ran.");
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), "3");
}

// SQLite's refusals come with what they mean: who holds a locked file, a schema DETACH cannot
// let go inside the open transaction, a function only the file's views call; a batch refused
// before it runs says none of it ran. The file is left as it was.
TEST_F(QueryPageTest, RefusalsSayWhatTheyMeanAndWhatRan)
{
    const QString other = temp.path(QStringLiteral("other.sqlite"));
    SqlFixture::run(other, QStringLiteral("CREATE TABLE o(a);"));
    // SQLite accepts a view that calls an unknown function and complains only when the view is
    // used, so the file can be prepared this way.
    SqlFixture::run(path, QStringLiteral("CREATE VIEW joined AS SELECT sortconcat(name) FROM t;"));
    // Manual commit keeps one transaction open from batch to batch. The DETACH case needs that:
    // its insert into o.o must still be uncommitted when DETACH runs.
    window->mySuperDb->setAUTOCOMMIT(false);
    // The batches of a case run in order. In the first case the misspelt VALUS is the third of
    // five statements, yet none may run, so the mistake has to be found before the first insert is
    // sent.
    const struct {
        QStringList batches; // the last one's outcome is checked
        const char *says;
    } cases[] = {
        {{"INSERT INTO t VALUES (5, 'a', 1); INSERT INTO t VALUES (6, 'b', 1); INSERT INTO t VALUS (7);"
          " DELETE FROM t; SELECT 1"},
         "None of the batch's 5 statements ran."},
        {{"DELETE FROM t; SELECT * FROM t WHERE id = :id"},
         "SQL Command number 2 was not run: its parameter :id has no value. None of the batch's 2 statements ran."},
        {{"SELECT * FROM joined"},
         "The file's views or triggers use sortconcat, a function of the program that made the file, which this "
         "program does not have. SQL Command number 1 did not run."},
        {{"ATTACH '" + other + "' AS o", "INSERT INTO o.o VALUES (1)", "DETACH o"},
         "SQL Command number 1 failed: database o is locked. The open transaction still uses o: commit or roll back "
         "first, then run it again. SQL Command number 1 did not run."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says);
        for (const QString &batch : c.batches)
            run(batch);
        // Only the ending is compared, because the text before it carries the fixed prefix and, in
        // some cases, SQLite's own wording.
        const QString outcome = page().StaticText4().Text();
        EXPECT_TRUE(outcome.endsWith(QString::fromUtf8(c.says))) << outcome.toStdString();
    }
    // Ends the transaction that manual commit left open, which also drops the insert into o.o and
    // lets go of the locks before another writer comes in below.
    run(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), "3");

    // A function the statement calls itself is the user's own to mend.
    run(QStringLiteral("SELECT sortconcat(name) FROM t"));
    EXPECT_TRUE(page().StaticText4().Text().endsWith(QStringLiteral("no such function: sortconcat")))
        << page().StaticText4().Text().toStdString();

    window->mySuperDb->setAUTOCOMMIT(true);
    // The second writer has to hold its lock before the DELETE is tried, hence the check of
    // writing(); otherwise the DELETE could simply succeed.
    WritingProgram writer(path, "INSERT INTO t VALUES (8, 'eight', 8)");
    ASSERT_TRUE(writer.writing());
    run(QStringLiteral("DELETE FROM t"));
    EXPECT_TRUE(page().StaticText4().Text().endsWith(
        QStringLiteral("Another program holds the file: run it again once that program has let the file go. SQL "
                       "Command number 1 did not run.")))
        << page().StaticText4().Text().toStdString();
}

TEST_F(QueryPageTest, ManualCommitOpensOneTransactionThatStaysOpen)
{
    window->mySuperDb->setAUTOCOMMIT(false);
    run(QStringLiteral("DELETE FROM t WHERE id = 1;\nSELECT count(*) FROM t"));
    EXPECT_TRUE(window->INTRANSACTION());
    // The window's own connection sees its uncommitted DELETE and counts 2, while the file read
    // from outside still counts 3. Both numbers together show that the two statements shared one
    // transaction and that nothing committed it.
    EXPECT_EQ(cell(0, 0), "2");
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), "3"); // not committed yet
}

TEST_F(QueryPageTest, BlankEditorOnlyBeeps)
{
    const int beeps = ScriptedUI::instance().beeps;
    window->EditField2().setText(QStringLiteral(" \n\t"));
    page().runquerybutton().push();
    EXPECT_EQ(ScriptedUI::instance().beeps, beeps + 1);
    EXPECT_TRUE(page().runquerybutton().Enabled());
    EXPECT_EQ(page().StaticText5().Text(), "Affected Rows");
    // Row 0 of the popup is there without any history, so a count of 1 means that the blank text
    // was not recorded.
    EXPECT_EQ(page().PopupMenu5().ListCount(), 1);
}

TEST_F(QueryPageTest, HistoryRecordsNewTextsAndMovesRepeatsToTheTop)
{
    run(QStringLiteral("SELECT 1"));
    run(QStringLiteral("SELECT 2"));
    // Differs from the first statement only in letter case, so it counts as a repeat: the older
    // entry goes and the new spelling takes the top. The popup then has its fixed row and two
    // texts.
    run(QStringLiteral("select 1"));
    platform::PopupMenu &popup = page().PopupMenu5();
    ASSERT_EQ(popup.ListCount(), 3);
    EXPECT_EQ(popup.List(1), "select 1");
    EXPECT_EQ(popup.List(2), "SELECT 2");
    EXPECT_EQ(Prefsmodule::last20queries.Ubound(), 2);
    // The stored list counts from 1 and the popup has one fixed row, so both use the same index
    // for the same text.
    EXPECT_EQ(Prefsmodule::last20queries[1], "select 1");
    popup.setListIndex(2);
    EXPECT_EQ(window->EditField2().Text(), "SELECT 2");
}

// Each new statement is saved with the history, and the disk of a busy machine takes its time
// over the file: the save's sync waits on a thread of its own, so the run ends and shows its
// rows while the disk still holds the file. Once the disk lets go the file holds the statement.
TEST_F(QueryPageTest, ARunEndsWhileTheDiskStillHoldsTheSaveOfItsHistory)
{
    // The hold has to exist before the run starts, or the save could reach the disk before
    // anything stops it.
    DiskSyncHold disk;
    window->EditField2().setText(QStringLiteral("SELECT 42 AS answer"));
    page().runquerybutton().push();
    // All three must be true at the same moment: the sync is being held, the run is over and its
    // row is shown. Checked one after another, they would not prove that the run ended during the
    // hold.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return disk.holding() && page().runquerybutton().Enabled() && page().ListBox2().ListCount() == 1; },
        10000))
        << "the run waited for the disk";
    EXPECT_EQ(cell(0, 0), "42");
    // The test runs on the interface's thread, so a sync made there would freeze the window for as
    // long as the disk takes.
    EXPECT_NE(disk.lastThread(), std::this_thread::get_id());
    // The hold is lifted before the pending save is waited for, since that save cannot end while
    // its sync is held.
    disk.release();
    Prefsmodule::finishsavingpreferences();
    QFile saved(Prefsmodule::prefsfile().NativePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Splitting at line ends makes the entry match as a whole line, not as a piece of a longer
    // one.
    EXPECT_TRUE(saved.readAll().split('\n').contains("Last 20 Query: SELECT 42 AS answer"));
}

// A key typed in a statement reaches neither the history nor the preferences file, and no core
// file can hold it once it was typed.
TEST_F(QueryPageTest, AKeyTypedInAStatementIsKeptOnlyAsAMark)
{
    const QString other = temp.path(QStringLiteral("other.sqlite"));
    SqlFixture::run(other, QStringLiteral("CREATE TABLE o(a);"));
    // This statement is only put in the editor and never run. Dumps must be off from that moment,
    // and the history below must not list it.
    window->EditField2().setText(QStringLiteral("PRAGMA rekey = 'TypedKey44'"));
    EXPECT_FALSE(platform::SecretMemory::Dumpable());
    run(QStringLiteral("ATTACH DATABASE '%1' AS x KEY 'AttachKey55'").arg(other));
    run(QStringLiteral("SELECT count(*) FROM x.o; PRAGMA key = 'PragmaKey66'"));
    // SQLite's error text names the key it could not read; what is shown does not.
    run(QStringLiteral("ATTACH DATABASE '%1' AS y KEY ErrorKey77.col").arg(other));
    // SQLite takes the unquoted key for a column reference and would repeat it in its message. The
    // reason must stay readable while the key's text is gone.
    EXPECT_TRUE(page().StaticText4().Text().contains(QStringLiteral("no such column")))
        << page().StaticText4().Text().toStdString();
    EXPECT_FALSE(page().StaticText4().Text().contains(QStringLiteral("ErrorKey77")));
    platform::PopupMenu &popup = page().PopupMenu5();
    ASSERT_EQ(popup.ListCount(), 4);
    EXPECT_EQ(popup.List(3), QStringLiteral("ATTACH DATABASE '%1' AS x KEY %2").arg(other, SqlKeyMask::mark()));
    EXPECT_EQ(Prefsmodule::last20queries[2],
              QStringLiteral("SELECT count(*) FROM x.o; PRAGMA key = ") + SqlKeyMask::mark());
    Prefsmodule::finishsavingpreferences();
    QDirIterator files(temp.root(), QDir::Files, QDirIterator::Subdirectories);
    // Counts the files that hold the unmasked part of a recorded batch. Without it, the search for
    // keys would also pass if the history had never been written.
    int written = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        written += bytes.contains("SELECT count(*) FROM x.o");
        for (const char *key : {"AttachKey55", "PragmaKey66", "TypedKey44", "ErrorKey77"})
            EXPECT_FALSE(bytes.contains(key)) << file.fileName().toStdString() << " holds " << key;
    }
    EXPECT_GT(written, 0) << "no preferences file holds the history";
}

TEST_F(QueryPageTest, TabsKeepTheirOwnText)
{
    TabControlCanvas &tabs = page().TabControlCanvas1();
    window->EditField2().setText(QStringLiteral("SELECT 'first'"));
    // The change handler is called directly after SetTab. It stores the editor's text under the
    // tab being left and loads the text of the one now chosen, which is empty for a tab not used
    // yet.
    tabs.SetTab(1);
    page().TabControlCanvas1_Change(tabs);
    EXPECT_EQ(window->EditField2().Text(), "");
    window->EditField2().setText(QStringLiteral("SELECT 'second'"));
    tabs.SetTab(0);
    page().TabControlCanvas1_Change(tabs);
    EXPECT_EQ(window->EditField2().Text(), "SELECT 'first'");
    EXPECT_EQ(tabs.QueryStrings[1], "SELECT 'second'");
    page().Canvas39().push();
    EXPECT_EQ(tabs.TabTitles.last(), "Tab 4");
    EXPECT_EQ(tabs.QueryStrings.size(), 4);
    // Empties the text of every tab, the current one included, but removes none: four empty
    // strings remain.
    page().Canvas391().push();
    EXPECT_EQ(tabs.QueryStrings, QStringList({"", "", "", ""}));
}

TEST_F(QueryPageTest, BackAndForwardWalkTheRecordedTexts)
{
    platform::TextArea &editor = window->EditField2();
    // Each setText is recorded as one step, giving the three texts that Canvas68 walks back
    // through and Canvas67 walks forward through.
    for (const char *text : {"a", "ab", "abc"})
        editor.setText(QString::fromLatin1(text));
    page().Canvas68().push();
    EXPECT_EQ(editor.Text(), "ab");
    page().Canvas68().push();
    EXPECT_EQ(editor.Text(), "a");
    // At the oldest text the button is disabled, and one more push leaves the editor as it is
    // instead of stepping past the start.
    EXPECT_FALSE(page().Canvas68().Enabled());
    page().Canvas68().push();
    EXPECT_EQ(editor.Text(), "a");
    page().Canvas67().push();
    page().Canvas67().push();
    EXPECT_EQ(editor.Text(), "abc");
    EXPECT_FALSE(page().Canvas67().Enabled());
    // Back and Forward also change the editor's text, but those changes must not be recorded as
    // new steps, so the count stays at three.
    EXPECT_EQ(page().customqueryundos.size(), 3);
}

TEST_F(QueryPageTest, TotalsRowSumsItsColumnOnClick)
{
    run(QStringLiteral("SELECT name, price FROM t ORDER BY id"));
    page().Canvas70().push();
    ResultListbox &list = page().ListBox2();
    // The totals row is appended after the three data rows, so it is row 3. A column shows a star
    // there until it is clicked.
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(cell(3, 0), "Total");
    EXPECT_EQ(cell(3, 1), "*");
    page().ListBox2_CellClick(list, 3, 1, 0, 0);
    // 1.5 + 2.25 + 0.1, the three prices of the table.
    EXPECT_EQ(cell(3, 1), "3.85");
    // The first column holds the row's caption, and a click on it must not replace that with a
    // sum.
    page().ListBox2_CellClick(list, 3, 0, 0, 0);
    EXPECT_EQ(cell(3, 0), "Total");
}
// A view made on the page shows in the Views chooser at once and goes with its drop; the totals
// rows of both pages add integers exactly, beyond a double's 53 bits.
TEST_F(QueryPageTest, AViewMadeHereIsOfferedAtOnceAndTotalsAddIntegersExactly)
{
    window->mySuperDb->setAUTOCOMMIT(true);
    auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu6"));
    // Reads the chooser from row 1, leaving out the fixed row 0, so the result lists only the
    // views.
    const auto offered = [&] {
        QStringList rows;
        for (int row = 1; row < chooser.ListCount(); ++row)
            rows << chooser.List(row);
        return rows;
    };
    // The sum is 132463988267086600 + 70 - 1 = 132463988267086669. Doubles of this size lie 16
    // apart, so an odd number cannot be held by one, and adding as doubles would show a different
    // figure.
    run(QStringLiteral("CREATE VIEW big AS SELECT 132463988267086600 AS n UNION ALL SELECT 70 UNION ALL SELECT -1"));
    EXPECT_EQ(offered(), QStringList{QStringLiteral("big")});

    run(QStringLiteral("SELECT * FROM big"));
    page().Canvas70().push();
    page().ListBox2_CellClick(page().ListBox2(), 3, 0, 0, 0);
    EXPECT_EQ(cell(3, 0), QStringLiteral("Total")); // the row's own caption
    // The extra column z takes the place of the caption, which moves the integers to column 1,
    // where a click sums them.
    run(QStringLiteral("SELECT 0 AS z, * FROM big"));
    page().Canvas70().push();
    page().ListBox2_CellClick(page().ListBox2(), 3, 1, 0, 0);
    EXPECT_EQ(cell(3, 1), QStringLiteral("132463988267086669")) << "SQL page";

    window->ShowPage(1);
    chooser.setListIndex(1);
    auto &viewRows = window->ControlAs<ResultListbox>(QStringLiteral("ListBox6"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewRows.ListCount() == 3; }, 10000));
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas634")).push();
    ASSERT_EQ(viewRows.ListCount(), 4);
    viewRows.CellClick(viewRows, 3, 0, 0, 0);
    EXPECT_EQ(viewRows.Cell(3, 0), QStringLiteral("Total"));
    window->ShowPage(2);
    run(QStringLiteral("CREATE VIEW big2 AS SELECT 0 AS z, n FROM big"));
    window->ShowPage(1);
    chooser.setListIndex(2);
    // Both views have three rows, so the row count alone cannot tell whose rows are shown. Two
    // columns can only be those of big2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewRows.ListCount() == 3 && viewRows.ColumnCount() == 2; }, 10000));
    window->ControlAs<FooterBarCanvas>(QStringLiteral("Canvas634")).push();
    viewRows.CellClick(viewRows, 3, 1, 0, 0);
    EXPECT_EQ(viewRows.Cell(3, 1), QStringLiteral("132463988267086669")) << "Views page";

    window->ShowPage(2);
    // SQLite drops a view even if another one reads from it, so big2 stays in the file and in the
    // chooser. Its row moves from 2 to 1, and the choice has to follow it.
    run(QStringLiteral("DROP VIEW big"));
    EXPECT_EQ(offered(), QStringList{QStringLiteral("big2")});
    EXPECT_EQ(chooser.Text(), QStringLiteral("big2")) << "the view shown is no longer chosen";
    // Choosing it again runs it again: the window goes only once that run has ended.
    EXPECT_TRUE(QTest::qWaitFor([] { return CompletionTimerThreadRB::pendingCount() == 0; }, 10000));
}

// "Resize column widths": each column as wide as its heading or its widest cell (a NULL shows
// "null"), the scan of a column ending at its first cell wider than 500 pixels.
TEST_F(QueryPageTest, FittedColumnsTakeTheirWidestTextUpToTheFirstHugeCell)
{
    const QString huge(120, QLatin1Char('W'));
    // In column t the huge text stands between a short one and a medium one. The scan stops at the
    // huge cell without counting it, so the width is that of "short" and the third row is never
    // measured.
    run(QStringLiteral("SELECT 'a' AS x, NULL AS n, 'short' AS t UNION ALL SELECT 'a wider text', NULL, '%1' "
                       "UNION ALL SELECT 'b', NULL, 'a text much wider than short'")
            .arg(huge));
    ResultListbox &list = page().ListBox2();
    ASSERT_EQ(list.ListCount(), 3);
    // A picture of one pixel is enough, as it is only used to measure text. Font and size must
    // match the list's, or the expected widths would differ from the fitted ones.
    platform::Picture scratch(1, 1);
    platform::Graphics &g = scratch.Graphics();
    g.TextFont = QStringLiteral("System");
    g.TextSize = list.TextSize();
    // Guards the premise: with a narrow font the huge text might stay within 500 pixels, and the
    // scan would not stop at it.
    ASSERT_GT(g.StringWidth(huge), 500);
    const auto width = [&g](const char *text) {
        return QString::number(int(g.StringWidth(QString::fromLatin1(text))) + 13);
    };
    const QString before = list.ColumnWidths();
    page().Canvas701().push();
    // The widths may change after the push has returned, so the test waits for a change from the
    // widths noted before.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.ColumnWidths() != before; }, 10000));
    EXPECT_EQ(list.ColumnWidths(),
              QStringList({width("a wider text"), width("null"), width("short")}).join(QLatin1Char(',')));
}

TEST_F(QueryPageTest, SavedFavouriteComesBackWholeAndTheEditorWritesDeletionsOnClose)
{
    // The query contains the same bar that separates name and query in a stored favourite. Only
    // the first bar may split the entry, or the query would come back cut off.
    window->EditField2().setText(QStringLiteral("SELECT name || '|' || id FROM t"));
    // Queued before the popup is used, because the sheet opens and is answered while
    // setListIndex(1) is still running.
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        auto *sheet = dynamic_cast<InputApprovalSheet *>(dialog);
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->StaticText1().Text(), "What would you like to name this query?");
        sheet->EditField1().setText(QStringLiteral("joined"));
        sheet->PushButton3().Push();
    });
    platform::PopupMenu &favourites = page().PopupMenu4();
    favourites.setListIndex(1);
    EXPECT_EQ(favourites.ListIndex(), 0);
    // Rows 0 to 3 are fixed, so the first favourite is row 4.
    ASSERT_EQ(favourites.ListCount(), 5);
    EXPECT_EQ(favourites.List(4), "joined");
    EXPECT_EQ(Prefsmodule::customqueryfavs[1], "joined|SELECT name || '|' || id FROM t");
    window->EditField2().setText(QString());
    favourites.setListIndex(4);
    EXPECT_EQ(window->EditField2().Text(), "SELECT name || '|' || id FROM t");

    // The editor: deleting the only row and closing leaves no favourite and the fixed rows.
    ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
        auto *editor = dynamic_cast<EditFavorites *>(dialog);
        ASSERT_TRUE(editor);
        ASSERT_EQ(editor->ListBox1().ListCount(), 1);
        EXPECT_EQ(editor->ListBox1().Cell(0, 1), "SELECT name || '|' || id FROM t");
        editor->ListBox1().setListIndex(0);
        // Deletes the selected row, which is why the row is selected just before. The stored list
        // is checked only after the editor has closed.
        editor->Canvas1_MouseUp(editor->Canvas1(), 0, 0);
        editor->PushButton1().Push();
    });
    favourites.setListIndex(2);
    EXPECT_EQ(Prefsmodule::customqueryfavs.Ubound(), 0);
    EXPECT_EQ(favourites.ListCount(), 4);
}

// Every door that stores a favourite keeps a key typed in it only as the mark, in the list and in
// the preferences file at once: Save, Update (before and after Close) and a rename.
TEST_F(QueryPageTest, EveryFavouriteDoorKeepsAKeyOnlyAsAMark)
{
    const QString typed = QStringLiteral("PRAGMA \"key\" = 'FavKey77'");
    const QString kept = QStringLiteral("fav|PRAGMA \"key\" = ") + SqlKeyMask::mark();
    const auto fileHoldsKey = [] {
        Prefsmodule::finishsavingpreferences();
        QFile saved(Prefsmodule::prefsfile().NativePath());
        return saved.open(QIODevice::ReadOnly) && saved.readAll().contains("FavKey77");
    };
    const auto editor = [](QDialog *dialog) { return dynamic_cast<EditFavorites *>(dialog); };
    // Each act stores a favourite in one way and leaves exactly one entry, which the loop below
    // compares with the masked form.
    const struct {
        const char *door;
        std::function<void()> act;
    } doors[] = {
        {"Save",
         [&] {
             window->EditField2().setText(typed);
             ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
                 auto *sheet = dynamic_cast<InputApprovalSheet *>(dialog);
                 sheet->EditField1().setText(QStringLiteral("fav"));
                 sheet->PushButton3().Push();
             });
             page().PopupMenu4().setListIndex(1);
         }},
        {"Update",
         [&] {
             ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
                 editor(dialog)->ListBox1().setListIndex(0);
                 editor(dialog)->EditField1().setText(typed);
                 editor(dialog)->PushButton3().Push();
                 // Checked while the editor is still open: the key must be masked when Update
                 // stores the query, not only once Close is pressed.
                 EXPECT_EQ(Prefsmodule::customqueryfavs[1], kept) << "stored at once";
                 EXPECT_FALSE(fileHoldsKey()) << "in the file at once";
                 editor(dialog)->PushButton1().Push();
             });
             page().PopupMenu4().setListIndex(2);
         }},
        {"rename",
         [&] {
             // Puts the unmasked key straight into the list, past every door. The rename changes
             // only the name, yet it writes the whole entry again and so has to mask the query
             // part as well.
             Prefsmodule::customqueryfavs[1] = QStringLiteral("old|") + typed; // as an earlier version kept it
             ScriptedUI::instance().dialogActions.push_back([&](QDialog *dialog) {
                 platform::Listbox &list = editor(dialog)->ListBox1();
                 list.setCell(0, 0, QStringLiteral("fav"));
                 // Setting the cell only changes its text; the handler called here is what takes
                 // the new name over into the favourite.
                 editor(dialog)->ListBox1_CellLostFocus(list, 0, 0);
                 editor(dialog)->PushButton1().Push();
             });
             page().PopupMenu4().setListIndex(2);
         }},
    };
    for (const auto &d : doors) {
        SCOPED_TRACE(d.door);
        Prefsmodule::customqueryfavs.Redim(0);
        // Save adds its own entry and starts from an empty list, while the other two need a
        // favourite to work on.
        if (std::string(d.door) != "Save")
            Prefsmodule::customqueryfavs.Append(QStringLiteral("fav|SELECT 1"));
        // The popup is not tied to the list, so its rows are rebuilt after the list was changed
        // directly.
        page().loadqueryfavorites();
        d.act();
        ASSERT_EQ(Prefsmodule::customqueryfavs.Ubound(), 1);
        EXPECT_EQ(Prefsmodule::customqueryfavs[1], kept);
        EXPECT_FALSE(fileHoldsKey());
    }
    Prefsmodule::customqueryfavs.Redim(0);
}

TEST_F(QueryPageTest, AFavouriteNamedLikeACommandRowLoadsItsOwnQuery)
{
    // The names equal the captions of command rows, so a choice has to be told apart by its row
    // and not by its text. The queries are numbered from the list's length: SELECT 1, SELECT 2,
    // SELECT 3.
    for (const char *name : {"Edit favorites...", "Save query to favorites...", "Select query from favorites..."})
        Prefsmodule::customqueryfavs.Append(QString::fromLatin1(name) + QStringLiteral("|SELECT ") +
                                            QString::number(Prefsmodule::customqueryfavs.Ubound() + 1));
    page().loadqueryfavorites();
    platform::PopupMenu &favourites = page().PopupMenu4();
    ASSERT_EQ(favourites.ListCount(), 7);
    for (int row = 4; row < 7; ++row) {
        window->EditField2().setText(QString());
        // Going back to row 0 makes the next choice a real change, and the cleared editor shows
        // that the text comes from this choice.
        favourites.setListIndex(0);
        favourites.setListIndex(row);
        EXPECT_EQ(window->EditField2().Text(), QStringLiteral("SELECT ") + QString::number(row - 3)) << row;
        EXPECT_TRUE(ScriptedUI::instance().modalTitles.isEmpty()) << "no editor or name sheet opens";
    }
    Prefsmodule::customqueryfavs.Redim(0);
}

TEST_F(QueryPageTest, TheFavouritesEditorKeepsAMultiLineQueryAsWritten)
{
    Prefsmodule::customqueryfavs.Append(QStringLiteral("two lines|SELECT 1"));
    page().loadqueryfavorites();
    // The line break must survive the editor's field, the stored entry and the way back into the
    // query editor, without becoming a space or ending the query early.
    const QString written = QStringLiteral("SELECT a\nFROM t");
    ScriptedUI::instance().dialogActions.push_back([written](QDialog *dialog) {
        auto *editor = dynamic_cast<EditFavorites *>(dialog);
        ASSERT_TRUE(editor);
        editor->ListBox1().setListIndex(0);
        editor->EditField1().setText(written);
        editor->PushButton3().Push();
        editor->PushButton1().Push();
    });
    page().PopupMenu4().setListIndex(2);
    ASSERT_EQ(Prefsmodule::customqueryfavs.Ubound(), 1);
    EXPECT_EQ(Prefsmodule::customqueryfavs[1], QStringLiteral("two lines|") + written);
    page().PopupMenu4().setListIndex(4);
    EXPECT_EQ(window->EditField2().Text(), written);
    // The favourites belong to the whole process, so the entry is removed before another test
    // reads the list.
    Prefsmodule::customqueryfavs.Redim(0);
}
} // namespace
