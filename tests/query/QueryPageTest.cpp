// The SQL Query page of a real main window over a real SQLite file: running batches through the
// Run Query button (results, status lines, a failing statement), the query tabs, Back and
// Forward over the editor's recorded texts, the history popup and the totals row.
#include "controls/FooterBarCanvas.h"
#include "controls/TabControlCanvas.h"
#include "controls/ResultListbox.h"
#include "controls/ViewEditorListbox.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/InputApprovalSheet.h"
#include "platform/Listbox.h"
#include "platform/PushButton.h"
#include "platform/TextField.h"
#include "query/EditFavorites.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/Label.h"
#include "platform/Picture.h"
#include "platform/Graphics.h"
#include "platform/PopupMenu.h"
#include "platform/ProgressWheel.h"
#include "platform/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "query/QueryPage.h"
#include "query/SPECIALQUERYCOMPLETIONTIMER.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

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
        window.reset();
        Prefsmodule::setapplicationdataoverride(QString());
        Prefsmodule::resetsettings();
    }

    // Types the batch into the editor, presses Run Query and waits for the completion.
    void run(const QString &batch)
    {
        window->EditField2().setText(batch);
        page().runquerybutton().push();
        ASSERT_TRUE(QTest::qWaitFor([&] { return page().runquerybutton().Enabled(); }, 10000));
    }

    QString cell(int row, int column) const { return page().ListBox2().Cell(row, column); }
    QueryPage &page() const { return QueryPage::of(*window); }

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
    EXPECT_TRUE(page().StaticText5().Text().startsWith(QStringLiteral("Records: 3   ")))
        << page().StaticText5().Text().toStdString();
    EXPECT_FALSE(page().ChasingArrows2().isVisible());
    saveScreenshot(window.get(), QStringLiteral("query_page_results"));
}

TEST_F(QueryPageTest, FailingStatementIsNamedAndLaterStatementsDoNotRun)
{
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
    run(QStringLiteral("DELETE FROM t;\nSELECT 1;\nSELECT 2"));
    EXPECT_EQ(page().StaticText4().Text(),
              "Last Error Message: There can be no more than 1 SELECT or PRAGMA statement in a batch.");
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), "3");
}

TEST_F(QueryPageTest, ManualCommitOpensOneTransactionThatStaysOpen)
{
    window->mySuperDb->setAUTOCOMMIT(false);
    run(QStringLiteral("DELETE FROM t WHERE id = 1;\nSELECT count(*) FROM t"));
    EXPECT_TRUE(window->INTRANSACTION());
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
    EXPECT_EQ(page().PopupMenu5().ListCount(), 1);
}

TEST_F(QueryPageTest, HistoryRecordsNewTextsAndMovesRepeatsToTheTop)
{
    run(QStringLiteral("SELECT 1"));
    run(QStringLiteral("SELECT 2"));
    run(QStringLiteral("select 1"));
    platform::PopupMenu &popup = page().PopupMenu5();
    ASSERT_EQ(popup.ListCount(), 3);
    EXPECT_EQ(popup.List(1), "select 1");
    EXPECT_EQ(popup.List(2), "SELECT 2");
    EXPECT_EQ(Prefsmodule::last20queries.Ubound(), 2);
    EXPECT_EQ(Prefsmodule::last20queries[1], "select 1");
    popup.setListIndex(2);
    EXPECT_EQ(window->EditField2().Text(), "SELECT 2");
}

TEST_F(QueryPageTest, TabsKeepTheirOwnText)
{
    TabControlCanvas &tabs = page().TabControlCanvas1();
    window->EditField2().setText(QStringLiteral("SELECT 'first'"));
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
    page().Canvas391().push();
    EXPECT_EQ(tabs.QueryStrings, QStringList({"", "", "", ""}));
}

TEST_F(QueryPageTest, BackAndForwardWalkTheRecordedTexts)
{
    platform::TextArea &editor = window->EditField2();
    for (const char *text : {"a", "ab", "abc"})
        editor.setText(QString::fromLatin1(text));
    page().Canvas68().push();
    EXPECT_EQ(editor.Text(), "ab");
    page().Canvas68().push();
    EXPECT_EQ(editor.Text(), "a");
    EXPECT_FALSE(page().Canvas68().Enabled());
    page().Canvas68().push();
    EXPECT_EQ(editor.Text(), "a");
    page().Canvas67().push();
    page().Canvas67().push();
    EXPECT_EQ(editor.Text(), "abc");
    EXPECT_FALSE(page().Canvas67().Enabled());
    EXPECT_EQ(page().customqueryundos.size(), 3);
}

TEST_F(QueryPageTest, TotalsRowSumsItsColumnOnClick)
{
    run(QStringLiteral("SELECT name, price FROM t ORDER BY id"));
    page().Canvas70().push();
    ResultListbox &list = page().ListBox2();
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(cell(3, 0), "Total");
    EXPECT_EQ(cell(3, 1), "*");
    page().ListBox2_CellClick(list, 3, 1, 0, 0);
    EXPECT_EQ(cell(3, 1), "3.85");
    page().ListBox2_CellClick(list, 3, 0, 0, 0);
    EXPECT_EQ(cell(3, 0), "Total");
}
// "Resize column widths": each column as wide as its heading or its widest cell (a NULL shows
// "null"), the scan of a column ending at its first cell wider than 500 pixels.
TEST_F(QueryPageTest, FittedColumnsTakeTheirWidestTextUpToTheFirstHugeCell)
{
    const QString huge(120, QLatin1Char('W'));
    run(QStringLiteral("SELECT 'a' AS x, NULL AS n, 'short' AS t UNION ALL SELECT 'a wider text', NULL, '%1' "
                       "UNION ALL SELECT 'b', NULL, 'a text much wider than short'")
            .arg(huge));
    ResultListbox &list = page().ListBox2();
    ASSERT_EQ(list.ListCount(), 3);
    platform::Picture scratch(1, 1);
    platform::Graphics &g = scratch.Graphics();
    g.TextFont = QStringLiteral("System");
    g.TextSize = list.TextSize();
    ASSERT_GT(g.StringWidth(huge), 500);
    const auto width = [&g](const char *text) {
        return QString::number(int(g.StringWidth(QString::fromLatin1(text))) + 13);
    };
    const QString before = list.ColumnWidths();
    page().Canvas701().push();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.ColumnWidths() != before; }, 10000));
    EXPECT_EQ(list.ColumnWidths(),
              QStringList({width("a wider text"), width("null"), width("short")}).join(QLatin1Char(',')));
}

TEST_F(QueryPageTest, SavedFavouriteComesBackWholeAndTheEditorWritesDeletionsOnClose)
{
    window->EditField2().setText(QStringLiteral("SELECT name || '|' || id FROM t"));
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
        editor->Canvas1_MouseUp(editor->Canvas1(), 0, 0);
        editor->PushButton1().Push();
    });
    favourites.setListIndex(2);
    EXPECT_EQ(Prefsmodule::customqueryfavs.Ubound(), 0);
    EXPECT_EQ(favourites.ListCount(), 4);
}

TEST_F(QueryPageTest, AFavouriteNamedLikeACommandRowLoadsItsOwnQuery)
{
    for (const char *name : {"Edit favorites...", "Save query to favorites...", "Select query from favorites..."})
        Prefsmodule::customqueryfavs.Append(QString::fromLatin1(name) + QStringLiteral("|SELECT ") +
                                            QString::number(Prefsmodule::customqueryfavs.Ubound() + 1));
    page().loadqueryfavorites();
    platform::PopupMenu &favourites = page().PopupMenu4();
    ASSERT_EQ(favourites.ListCount(), 7);
    for (int row = 4; row < 7; ++row) {
        window->EditField2().setText(QString());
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
    Prefsmodule::customqueryfavs.Redim(0);
}
} // namespace
