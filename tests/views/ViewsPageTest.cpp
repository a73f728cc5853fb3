// The views page in a real main window over a real SQLite file: the view list, running a view
// into the result list, a failing view, and adding, duplicating and dropping views through
// the create-view sheet and the confirmation.
#include "controls/ResultListbox.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ViewEditorListbox.h"
#include "core/FieldSchemaClass.h"
#include "core/Module1.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/GeneralApproval.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/ProgressWheel.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "prefs/Prefsmodule.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "views/NewViewEditorSheet.h"
#include "views/SHOWVIEWCOMPLETIONTIMER.h"
#include "views/ViewsPage.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

// Gives each test its own file of views and a window showing the views page. A view is run by
// choose(), which returns when the run has finished, so tests can read the result list directly
// afterwards. What was stored is checked through the file's path, what is shown through the page.
// The create sheet is found among the application's top-level widgets, and confirmations are
// answered from the shared ScriptedUI queue.
class ViewsPageOnFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        // This setting is shared by the whole program and decides how BOOLEAN values show, so it
        // is fixed here and does not depend on what ran earlier.
        Prefsmodule::BooleanFieldFormat = QStringLiteral("TRUE,FALSE");
        path = temp.path(QStringLiteral("views.sqlite"));
        // The rows mix a boolean stored as text and as numbers, NULLs and a text of blanks, each
        // of which has its own way of showing. One view name holds both kinds of quote. The table
        // gone is dropped after broken was created on it, so that view is still listed but fails
        // when run.
        SqlFixture::run(
            path,
            QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT, flag BOOLEAN, price REAL);"
                           "INSERT INTO t VALUES (1, 'one', 'TRUE', 2.5), (2, NULL, 0, 1.25), (3, '   ', 1, NULL);"
                           "CREATE VIEW alpha AS SELECT * FROM t;"
                           "CREATE VIEW \"Zeta\" AS SELECT a, b FROM t WHERE a > 1;"
                           "CREATE VIEW \"it's \"\"odd\"\"\" AS SELECT a FROM t WHERE a = 3;"
                           "CREATE TABLE gone (x);"
                           "CREATE VIEW broken AS SELECT x FROM gone;"
                           "DROP TABLE gone;"));
        window = SqlFixture::openWindowOn(path);
        ASSERT_TRUE(window);
        // The fixture opens the file without the opening's autocommit setting; the program
        // opens files in autocommit mode by default, so the checks through another
        // connection see each change at once.
        window->mySuperDb->setAUTOCOMMIT(true);
        window->ShowPage(1);
    }

    void TearDown() override
    {
        // A test that stops at a failed ASSERT can leave its sheet open. It is closed here, while
        // the window still exists, because the fixture's members are destroyed after TearDown.
        if (auto *sheet = openSheet())
            sheet->Close();
    }

    // Returns the first sheet that is not closed, or null. The IsClosed() test is needed because a
    // closed sheet can remain among the widgets until its deferred deletion is carried out.
    static NewViewEditorSheet *openSheet()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *sheet = qobject_cast<NewViewEditorSheet *>(widget); sheet && !sheet->IsClosed())
                return sheet;
        return nullptr;
    }

    ViewsPage &page() const { return ViewsPage::of(*window); }

    // Row 0 is the placeholder "Select View", so the views start at row 1.
    QStringList chooserRows() const
    {
        QStringList rows;
        for (int row = 0; row < page().PopupMenu6().ListCount(); ++row)
            rows << page().PopupMenu6().List(row);
        return rows;
    }

    // Chooses `name` in the view chooser and waits until its run has filled the page.
    void choose(const QString &name)
    {
        // indexOf gives -1 for a missing name. The ASSERT then leaves this helper only, and the
        // calling test goes on.
        const int row = int(chooserRows().indexOf(name));
        ASSERT_GE(row, 0) << name.toStdString();
        page().PopupMenu6().setListIndex(row);
        QElapsedTimer clock;
        clock.start();
        // Waits in slices of 20 ms for up to 10 seconds. QTest::qWait keeps handling events,
        // without which a run driven by a timer would not advance. The timer pointer is tested on
        // each pass, as it may be null.
        while (!(page().SVTaskTimer && page().SVTaskTimer->finished) && clock.elapsed() < 10000)
            QTest::qWait(20);
        // The loop also ends when the time is up, so the condition is checked again to tell a
        // finished run from a timeout.
        ASSERT_TRUE(page().SVTaskTimer && page().SVTaskTimer->finished) << "the view run did not complete";
    }

    // The cells as shown, after formatting, one for each column the list has at the moment.
    QStringList row(int index) const
    {
        QStringList cells;
        for (int column = 0; column < page().ListBox6().ColumnCount(); ++column)
            cells << page().ListBox6().Cell(index, column);
        return cells;
    }

    // Answers the next confirmation with its first ("DELETE") button.
    static void confirmNextQuestion()
    {
        // Only queues the answer, so it must be called before the button that raises the question.
        // The caption is checked first to make sure that the button pushed is the one that
        // deletes.
        ScriptedUI::instance().dialogActions.push_back([](QDialog *dialog) {
            auto *question = dynamic_cast<GeneralApproval *>(dialog);
            ASSERT_TRUE(question);
            EXPECT_EQ(question->PushButton1().Caption(), QStringLiteral("DELETE"));
            question->PushButton1().Push();
        });
    }

    QString viewCount(const QString &name) const
    {
        // Single quotes are doubled for the SQL literal: it's becomes it''s. replace() changes the
        // string in place, hence the copy of `name`.
        return SqlFixture::value(
            path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'view' AND name = '%1'")
                      .arg(QString(name).replace(QLatin1Char('\''), QLatin1String("''"))));
    }

    // Declared before the window so that it is destroyed after it; the directory must outlive the
    // open file.
    TempDir temp;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};

TEST_F(ViewsPageOnFile, ListsTheViewsInNameOrderUnderThePlaceholder)
{
    // The order goes by character code, with capitals before small letters, so Zeta comes ahead of
    // alpha.
    EXPECT_EQ(chooserRows(),
              (QStringList{QStringLiteral("Select View"), QStringLiteral("Zeta"), QStringLiteral("alpha"),
                           QStringLiteral("broken"), QStringLiteral("it's \"odd\"")}));
    EXPECT_EQ(page().PopupMenu6().ListIndex(), 0);
    EXPECT_TRUE(window->EditField5().Text().isEmpty());
}

TEST_F(ViewsPageOnFile, ChoosingAViewShowsItsSelectAndItsFormattedRows)
{
    choose(QStringLiteral("alpha"));
    EXPECT_EQ(window->EditField5().Text(), QStringLiteral("SELECT * FROM t"));
    ResultListbox &list = page().ListBox6();
    ASSERT_EQ(list.ColumnCount(), 4);
    EXPECT_EQ(list.Heading(0), QStringLiteral("a"));
    EXPECT_EQ(list.Heading(3), QStringLiteral("price"));
    ASSERT_EQ(list.ListCount(), 3);
    // The text 'TRUE' and, in the third row, the number 1 both show as True; the 0 of the second
    // row shows as False.
    EXPECT_EQ(row(0), (QStringList{"1", "one", "True", "2.5"}));
    EXPECT_EQ(row(1), (QStringList{"2", "null", "False", "1.25"}));
    // A text of blanks shows as an empty cell, which keeps it apart from NULL, shown as the word
    // null.
    EXPECT_EQ(row(2), (QStringList{"3", "", "True", "null"}));
    EXPECT_EQ(page().StaticText25().Text(), QStringLiteral("There were no errors"));
    // Only the start is compared, since the times that follow differ from run to run.
    EXPECT_TRUE(page().StaticText6().Text().startsWith(QStringLiteral("Records: 3   ")))
        << page().StaticText6().Text().toStdString();
    EXPECT_FALSE(page().ChasingArrows3().Visible());
    // idxfield counts from 1 and the list's columns from 0: entry 1 is a and entry 3 is flag,
    // which is column 2 in the list.
    EXPECT_TRUE(page().VIEWfieldschema->idxfield[1]->isnumeric);
    EXPECT_TRUE(page().VIEWfieldschema->idxfield[3]->isBoolean);
    saveScreenshot(window.get(), QStringLiteral("views_page_result"));

    // Back to the placeholder: the editor and the list are emptied.
    page().PopupMenu6().setListIndex(0);
    EXPECT_TRUE(window->EditField5().Text().isEmpty());
    EXPECT_EQ(page().ListBox6().ListCount(), 0);
}

TEST_F(ViewsPageOnFile, AViewNameWithQuotesIsLookedUpAndRun)
{
    // The name has to survive two kinds of quoting: as a text value its single quote must be
    // doubled, as an identifier its double quotes.
    choose(QStringLiteral("it's \"odd\""));
    ASSERT_EQ(page().ListBox6().ListCount(), 1);
    EXPECT_EQ(page().ListBox6().Cell(0, 0), QStringLiteral("3"));
}

TEST_F(ViewsPageOnFile, AFailingViewReportsTheDatabaseError)
{
    choose(QStringLiteral("broken"));
    EXPECT_TRUE(page().StaticText25().Text().startsWith(QStringLiteral("Last Error Message: ")));
    // The message must name the missing table, which shows that the database's own text is passed
    // on.
    EXPECT_TRUE(page().StaticText25().Text().contains(QStringLiteral("gone")))
        << page().StaticText25().Text().toStdString();
    EXPECT_TRUE(page().StaticText6().Text().startsWith(QStringLiteral("Records: 0   ")));
    EXPECT_EQ(page().ListBox6().ListCount(), 0);
}

TEST_F(ViewsPageOnFile, AFailingViewAfterAnotherLeavesNoneOfItsHeadings)
{
    // Run first so that there are headings to be left over; on a fresh page the check below could
    // pass for no reason.
    choose(QStringLiteral("alpha"));
    ASSERT_EQ(page().ListBox6().Heading(0), QStringLiteral("a"));
    choose(QStringLiteral("broken"));
    EXPECT_EQ(page().ListBox6().ListCount(), 0);
    QStringList headings;
    for (int column = 0; column < page().ListBox6().ColumnCount(); ++column)
        headings << page().ListBox6().Heading(column);
    // Joining without a separator gives an empty string exactly when every heading is empty,
    // however many columns the list still has.
    EXPECT_EQ(headings.join(QString()), QString()) << headings.join(QLatin1Char(',')).toStdString();
}

TEST_F(ViewsPageOnFile, SumRowsAddsATotalsRowWhoseStarsSumTheirColumn)
{
    choose(QStringLiteral("alpha"));
    page().Canvas634().push();
    ResultListbox &list = page().ListBox6();
    // Three rows of the view and the added one, which is row 3.
    ASSERT_EQ(list.ListCount(), 4);
    EXPECT_EQ(row(3), (QStringList{"Total", "*", "*", "*"}));
    // The sum is worked out when a star is clicked. For price it is 2.5 + 1.25, with the NULL left
    // out, which makes 3.75.
    page().ListBox6_CellClick(list, 3, 3, 0, 0);
    EXPECT_EQ(list.Cell(3, 3), QStringLiteral("3.75"));
    page().ListBox6_CellClick(list, 3, 1, 0, 0);
    EXPECT_EQ(list.Cell(3, 1), QStringLiteral("0.0")); // texts only: total()'s 0.0
    // The list remembers the cell clicked last, here the second click on column 1.
    EXPECT_EQ(list.editrow, 3);
    EXPECT_EQ(list.editcolumn, 1);
}

TEST_F(ViewsPageOnFile, AddViewThroughTheSheetCreatesAQuotedView)
{
    page().Canvas63().push();
    NewViewEditorSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    saveScreenshot(sheet, QStringLiteral("views_create_sheet"));
    // With its spaces, double quotes and semicolon, this name gives a valid statement only if it
    // is quoted and its inner quotes are doubled.
    const QString name = QStringLiteral("new \"v\"; x");
    // Typed key by key into the inner line edit, so a character refused during typing would show
    // in the comparison that follows.
    QTest::keyClicks(sheet->EditField2().findChild<QLineEdit *>(), name);
    ASSERT_EQ(sheet->EditField2().Text(), name);
    sheet->EditField1().setText(QStringLiteral("SELECT b FROM t WHERE a = 1"));
    sheet->PushButton1().Push();
    EXPECT_EQ(viewCount(name), QStringLiteral("1"));
    // Reading from the view proves that it was stored under exactly this name and with the given
    // SELECT: the row with a = 1 has b = 'one'.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT b FROM \"new \"\"v\"\"; x\"")), QStringLiteral("one"));
    // The new view stands directly under the placeholder, not at its place in the name order,
    // which would be after alpha. The chooser itself stays on the placeholder.
    EXPECT_EQ(page().PopupMenu6().List(1), name);
    EXPECT_EQ(page().PopupMenu6().ListIndex(), 0);
    EXPECT_EQ(ScriptedUI::instance().sounds.size(), 1);
    EXPECT_EQ(openSheet(), nullptr);
}

TEST_F(ViewsPageOnFile, TheSheetRefusesWhatCannotBeSavedAndStaysOpen)
{
    struct Case {
        const char *name;
        const char *select;
        const char *message;
    };
    // Names are compared without regard to case, and the placeholder's text is taken as well, so
    // ALPHA and select view are both refused. With both fields empty the name is complained about
    // first. VALUES (1) is stopped by the sheet's own check, while SELECT FROM passes it and fails
    // in the database.
    const Case cases[] = {
        {"ALPHA", "SELECT 1", "A VIEW by this name already exists.  Please provide a different name."},
        {"select view", "SELECT 1", "A VIEW by this name already exists.  Please provide a different name."},
        {"", "", "We need to do a better job with the name than that."},
        {"fresh", "VALUES (1)", "This Select string does not seem to be of proper form."},
        {"fresh", "SELECT FROM", nullptr}, // the database's own message
    };
    page().Canvas63().push();
    NewViewEditorSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    for (const Case &c : cases) {
        // Cleared for each case, so the single message counted below belongs to this attempt.
        ScriptedUI::instance().reset();
        sheet->EditField2().setText(QString::fromLatin1(c.name));
        sheet->EditField1().setText(QString::fromLatin1(c.select));
        sheet->PushButton1().Push();
        ASSERT_EQ(ScriptedUI::instance().messages.size(), 1) << c.name;
        if (c.message)
            EXPECT_EQ(ScriptedUI::instance().messages.front(), QString::fromLatin1(c.message));
        else
            EXPECT_TRUE(ScriptedUI::instance().messages.front().contains(QStringLiteral("syntax error")));
        EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
        // The same sheet must still be open, not a new one, since the loop goes on using this
        // pointer.
        EXPECT_EQ(openSheet(), sheet) << c.name;
    }
    EXPECT_EQ(viewCount(QStringLiteral("fresh")), QStringLiteral("0"));
    // The placeholder and the four views of the fixture; no refused name was added.
    EXPECT_EQ(chooserRows().size(), 5);
}

TEST_F(ViewsPageOnFile, DuplicateProposesTheStoredSelectUnderANewName)
{
    choose(QStringLiteral("Zeta"));
    page().Canvas632().push();
    NewViewEditorSheet *sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->EditField2().Text(), QStringLiteral("ZetaCopy"));
    // All eight characters of ZetaCopy are selected, so typing replaces the proposed name.
    EXPECT_EQ(sheet->EditField2().SelLength(), 8);
    EXPECT_EQ(sheet->EditField1().Text(), QStringLiteral("SELECT a, b FROM t WHERE a > 1"));
    sheet->PushButton1().Push();
    // Saved as proposed, the copy keeps the condition a > 1 and so returns 2 and 3.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT a FROM ZetaCopy")), (QStringList{"2", "3"}));
}

// The sheet starts with the text of the content grid's cell that the cell editor last worked
// on (a SELECT kept in a table can become a view); an edit position outside the grid is
// reported and the sheet still opens, empty.
TEST_F(ViewsPageOnFile, TheSheetStartsWithTheGridCellLastEdited)
{
    ASSERT_TRUE(SqlFixture::showTable(*window, QStringLiteral("t")));
    listboxcanvasClass &grid = window->Contentlistbox();
    int64_t b = -1;
    // The column is looked up by its heading, so the test does not depend on where the grid places
    // b.
    for (int64_t c = 0; c < grid.columncount; ++c)
        if (grid.heading[c] == QLatin1String("b"))
            b = c;
    ASSERT_GE(b, 0);
    // Showing the table has left the views page, so it is brought back before the sheet is opened.
    window->ShowPage(1);
    struct Case {
        const char *name;
        bool fromGrid;
        int64_t row;
        const char *statement;
        QStringList messages;
    };
    // Only the second case has an edited grid and a row within it; row 0 of column b holds 'one'.
    // The other three expect an empty statement, and all four expect no message.
    const Case cases[] = {
        {"no grid edited", false, 0, "", {}},
        {"a cell", true, 0, "one", {}},
        // An edit that has ended (-1) or a row gone with a reload gives no text and no error.
        {"an edit that has ended", true, -1, "", {}},
        {"an edit row past the grid's rows", true, 99, "", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUI::instance().reset();
        // The window's pointer says which grid was edited last, and the grid's own row and column
        // say which cell. The three are set by hand here in place of a real edit.
        window->editlistbox = c.fromGrid ? &grid : nullptr;
        grid.editrow = c.row;
        grid.editcolumn = b;
        Module1::pwindow = window.get();
        page().Canvas63().push();
        NewViewEditorSheet *sheet = openSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->EditField1().Text(), QString::fromLatin1(c.statement));
        EXPECT_EQ(sheet->EditField2().Text(), QString());
        EXPECT_EQ(ScriptedUI::instance().messages, c.messages);
        sheet->Close();
        // Deferred deletions otherwise wait for the event loop. Carrying them out now removes the
        // closed sheet before the next case opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ViewsPageOnFile, DeleteDropsTheChosenViewAfterConfirmation)
{
    choose(QStringLiteral("it's \"odd\""));
    // Queued before the push, because the question is asked and answered while push() runs.
    confirmNextQuestion();
    page().Canvas631().push();
    EXPECT_EQ(viewCount(QStringLiteral("it's \"odd\"")), QStringLiteral("0"));
    EXPECT_FALSE(chooserRows().contains(QStringLiteral("it's \"odd\"")));
    // With the chosen view gone, the page falls back to the placeholder and an empty editor.
    EXPECT_EQ(page().PopupMenu6().ListIndex(), 0);
    EXPECT_TRUE(window->EditField5().Text().isEmpty());
    EXPECT_EQ(ScriptedUI::instance().sounds.size(), 1);
}

TEST_F(ViewsPageOnFile, DeleteCancelledChangesNothing)
{
    choose(QStringLiteral("alpha"));
    page().Canvas631().push(); // no scripted answer: the close box, which cancels
    EXPECT_EQ(viewCount(QStringLiteral("alpha")), QStringLiteral("1"));
    // The choice is kept too, so the page still shows the view that was not deleted.
    EXPECT_EQ(page().PopupMenu6().Text(), QStringLiteral("alpha"));
}

TEST_F(ViewsPageOnFile, AFailedDropIsReportedAndKeepsEverything)
{
    // A chooser row naming a table: DROP VIEW refuses it, and the table must survive.
    page().PopupMenu6().AddRow(QStringLiteral("t"));
    // The row just added is the last one.
    page().PopupMenu6().setListIndex(page().PopupMenu6().ListCount() - 1);
    // Choosing the row may itself report something, so the record is cleared before the drop is
    // tried.
    ScriptedUI::instance().reset();
    confirmNextQuestion();
    page().Canvas631().push();
    ASSERT_FALSE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_TRUE(ScriptedUI::instance().messages.back().startsWith(QStringLiteral("You have an sql error: ")));
    EXPECT_TRUE(chooserRows().contains(QStringLiteral("t")));
    // All three rows of the table t are still there, so the refused drop did not touch it.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM t")), QStringLiteral("3"));
    EXPECT_TRUE(ScriptedUI::instance().sounds.isEmpty());
}

TEST_F(ViewsPageOnFile, ReloadSelectsThePlaceholderAndTheSplitterLaysOutThePage)
{
    choose(QStringLiteral("alpha"));
    page().Canvas21().push();
    EXPECT_EQ(page().PopupMenu6().ListIndex(), 0);
    EXPECT_EQ(page().ListBox6().ListCount(), 0);

    FooterBarCanvas &bar = window->Canvas62();
    // The bar is placed first and the move reported afterwards; the positions expected below
    // follow from its top of 169.
    bar.setTop(169);
    bar.movedthesplitter(50);
    EXPECT_EQ(window->EditField5().Height(), 106);
    // The list starts 24 pixels below the top of the bar, 169 + 24, and its lower edge stays 19
    // pixels above the status line.
    EXPECT_EQ(page().ListBox6().Top(), 193);
    EXPECT_EQ(page().ListBox6().Top() + page().ListBox6().Height(), page().StaticText6().Top() - 19);
    EXPECT_EQ(page().Canvas21().Top(), 169);
    EXPECT_EQ(page().Canvas60().Top(), 169);

    const double size = window->EditField5().TextSize();
    // Two pushes of one button and one of the other leave the text one point larger: up, up, down.
    page().Canvas61().push();
    page().Canvas61().push();
    page().Canvas60().push();
    EXPECT_DOUBLE_EQ(window->EditField5().TextSize(), size + 1);
}

} // namespace
