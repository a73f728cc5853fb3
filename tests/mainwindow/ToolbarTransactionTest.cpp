// The toolbar's transaction commands on a real database file: the mode, the window's flag,
// the connection's real state and the toolbar state after each command; what a second
// connection sees; the close question of a window with an open transaction.
#include "contentrows/ContentLoadState.h"
#include "core/Module1.h"
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "dialogs/SaveChangesModal.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowToolbar.h"
#include "mainwindow/ManualTransaction.h"
#include "mainwindow/MyToolbarPopup.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/PagePanel.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "prefs/Prefsmodule.h"
#include "resources/Pictures.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "contentrows/CONTENTCOMPLETIONTIMER.h"

#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtWidgets/QToolBar>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// What the toolbar shows, which is not the same as the mode: after BeginButton in autocommit mode
// AUTOCOMMIT() stays true while the toolbar is expected to show InTransaction.
enum class State { Autocommit, Manual, InTransaction };

const char *stateName(State state)
{
    return state == State::Autocommit ? "autocommit" : state == State::Manual ? "manual" : "in-transaction";
}

// Derives the state from the buttons' enabled flags and the mode button's icon alone, without
// asking the window or the connection, so the tests can compare the toolbar with both.
State shownState(Toolbar1 &bar)
{
    const bool iconOn = bar.AutoCommitButton->Icon() == acommiton();
    if (!bar.AutoCommitButton->Enabled() && bar.RollBackButton->Enabled() && bar.CommitButton->Enabled() &&
        !bar.BeginButton->Enabled() && !iconOn)
        return State::InTransaction;
    if (bar.AutoCommitButton->Enabled() && bar.BeginButton->Enabled() && !bar.RollBackButton->Enabled() &&
        !bar.CommitButton->Enabled() && !iconOn)
        return State::Manual;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value. An unknown mix of buttons is recorded as a failure and the caller still
    // gets Autocommit.
    EXPECT_TRUE(bar.AutoCommitButton->Enabled() && !bar.BeginButton->Enabled() && !bar.RollBackButton->Enabled() &&
                !bar.CommitButton->Enabled())
        << "the toolbar shows no known state";
    return State::Autocommit;
}

// Rows of table t as a second, independent connection sees them.
int rowsSeenElsewhere(const QString &path)
{
    sqlite3 *other = nullptr;
    // SQLite hides another connection's uncommitted rows, so an insert still in its transaction
    // counts as 0 here and as 1 only once it is committed.
    sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(other, "SELECT count(*) FROM t", -1, &statement, nullptr);
    // -1 stands for any failure and equals none of the expected counts, so an unreadable file or a
    // missing table cannot pass for an empty one. A failed prepare leaves the statement null, and
    // stepping that does not give SQLITE_ROW.
    const int rows = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    // Finalized before the close, since sqlite3_close refuses a connection that still has
    // statements.
    sqlite3_finalize(statement);
    sqlite3_close(other);
    return rows;
}

// Gives each test a shown window connected to its own file. Tests that run a table of cases call
// SetUp and TearDown themselves for each case, in addition to the calls googletest makes around
// the body, so both must bear being repeated on one fixture object.
class ToolbarTransactions : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The instance is shared across tests, and some of them compare the number of beeps or
        // messages exactly.
        ScriptedUI::instance().reset();
        // A fresh file for every case of a table, so no case sees another's rows.
        path = temp.path(QStringLiteral("tx%1.sqlite").arg(++files));
        // The table is made on a connection of its own that is closed before the window connects,
        // so the window starts with a committed table and no transaction.
        sqlite3 *setup = nullptr;
        sqlite3_open(path.toUtf8().constData(), &setup);
        sqlite3_exec(setup, "CREATE TABLE t(x INTEGER)", nullptr, nullptr, nullptr);
        sqlite3_close(setup);
        // In a repeated SetUp this assignment also destroys the window of the case before.
        window = std::make_unique<TABLEBROWSER>();
        window->Show();
        window->myrealdb = std::make_shared<SQLiteDatabaseClass>();
        window->myrealdb->DatabaseFile = path;
        // A failure here ends only SetUp. googletest then skips the body, but a loop that called
        // SetUp itself carries on with its case.
        ASSERT_TRUE(window->myrealdb->Connect());
    }
    void TearDown() override
    {
        // A window that a test has closed is left alone. After a loop's last case this runs a
        // second time on the same window.
        if (window && !window->IsClosed() && window->myrealdb)
            window->myrealdb->Close();
    }

    // Puts the window into the mode, with an uncommitted insert when `open` is set.
    void prepare(bool autocommit, bool open)
    {
        SuperDatabaseClass &db = *window->mySuperDb;
        db.setAUTOCOMMIT(autocommit);
        MainWindowToolbar &toolbar = MainWindowToolbar::of(*window);
        autocommit ? toolbar.SetToolbarToAutocommit() : toolbar.SetToolbarToBeginTransaction();
        if (open) {
            // In manual mode no BEGIN is sent: the insert itself has to open the transaction.
            // FailingBeginShowsTheDatabaseMessage relies on this, as its BEGIN must meet an open
            // one.
            if (autocommit)
                db.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
            db.SQLExecute(QStringLiteral("INSERT INTO t VALUES (1)"));
            // The flag and the toolbar are set by hand so that window, toolbar and connection
            // agree before the command under test runs.
            window->setINTRANSACTION(true);
            toolbar.SetToolbarToIntransaction();
        }
        ASSERT_EQ(db.errorcode(), 0) << db.errormessage().toStdString();
    }

    // Calls the toolbar's action handler directly, so a disabled button can be pressed too, as
    // BeginButton is during an open transaction. The name must be that of an existing item, as the
    // result is dereferenced.
    void press(const char *name)
    {
        Toolbar1 &bar = window->Toolbar11();
        MainWindowToolbar::of(*window).Toolbar11_Action(bar, *bar.Item(QString::fromLatin1(name)));
    }

    // SQLite's own answer, independent of the window's flag: sqlite3_get_autocommit returns 0
    // while a transaction is open.
    bool connectionInTransaction() const { return sqlite3_get_autocommit(window->myrealdb->handle()) == 0; }

    // Declared before the window and therefore destroyed after it.
    TempDir temp;
    int files = 0;
    QString path;
    std::unique_ptr<TABLEBROWSER> window;
};
} // namespace

TEST_F(ToolbarTransactions, CommandsSetModeFlagAndToolbarState)
{
    struct Case {
        bool autocommit, open;
        const char *command;
        bool autocommitAfter, openAfter;
        State state;
        int rowsElsewhere;
    };
    // Commit and rollback keep the mode they started in. In the third row the mode changes with an
    // insert open: autocommit comes on, the transaction ends and the other connection counts 0
    // rows, so the insert was rolled back, not committed.
    const Case cases[] = {
        {true, false, "AutoCommitButton", false, false, State::Manual, 0},
        {false, false, "AutoCommitButton", true, false, State::Autocommit, 0},
        {false, true, "AutoCommitButton", true, false, State::Autocommit, 0},
        {false, false, "BeginButton", false, true, State::InTransaction, 0},
        {true, false, "BeginButton", true, true, State::InTransaction, 0},
        {false, true, "CommitButton", false, false, State::Manual, 1},
        {false, true, "RollBackButton", false, false, State::Manual, 0},
        {true, true, "CommitButton", true, false, State::Autocommit, 1},
        {true, true, "RollBackButton", true, false, State::Autocommit, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.command) + (c.autocommit ? " autocommit" : " manual") + (c.open ? " open" : ""));
        SetUp();
        prepare(c.autocommit, c.open);
        press(c.command);
        EXPECT_EQ(window->mySuperDb->AUTOCOMMIT(), c.autocommitAfter);
        EXPECT_EQ(window->INTRANSACTION(), c.openAfter);
        EXPECT_EQ(connectionInTransaction(), window->INTRANSACTION());
        // Compared by name so that a failure prints words instead of enum numbers.
        EXPECT_STREQ(stateName(shownState(window->Toolbar11())), stateName(c.state));
        EXPECT_EQ(rowsSeenElsewhere(path), c.rowsElsewhere);
        EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty())
            << ScriptedUI::instance().messages.join(QLatin1Char('|')).toStdString();
        TearDown();
    }
}

// The grid shows the file on every page: a rollback reads it again whichever page is shown.
TEST_F(ToolbarTransactions, RollbackReloadsTheContentGridOnEveryPage)
{
    // False at once when no load has started; otherwise runs the event loop for up to ten seconds
    // until the load has finished.
    const auto loadEnded = [this] {
        const auto timer = ContentLoadState::of(*window).CLTaskTimer;
        return timer && QTest::qWaitFor([&] { return timer->finished; }, 10000);
    };
    for (const int page : {0, 1, 4}) {
        SCOPED_TRACE("page " + std::to_string(page));
        SetUp();
        prepare(false, true); // one uncommitted row in t
        auto &chooser = window->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
        chooser.DeleteAllRows();
        chooser.AddRow(QStringLiteral("t"));
        chooser.setListIndex(0);
        SqlFixture::loadTable(*window, QStringLiteral("t"));
        ASSERT_TRUE(loadEnded());
        // The window's own connection sees its uncommitted row. The count falls to 0 after the
        // rollback only if the grid is read again.
        ASSERT_EQ(window->Contentlistbox().listcount(), 1);
        window->ShowPage(page);
        // Drops the finished timer of the first load. Otherwise loadEnded() would be true straight
        // away, even if the rollback started no load.
        ContentLoadState::of(*window).CLTaskTimer.reset();
        press("RollBackButton");
        ASSERT_TRUE(loadEnded());
        EXPECT_EQ(window->Contentlistbox().listcount(), 0);
        EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty())
            << ScriptedUI::instance().messages.join(QLatin1Char('|')).toStdString();
        TearDown();
    }
}

TEST_F(ToolbarTransactions, FailingBeginShowsTheDatabaseMessage)
{
    prepare(false, true);
    ScriptedUI &ui = ScriptedUI::instance();
    // Clears what the preparation may have recorded, so the one message counted below comes from
    // the press.
    ui.reset();
    press("BeginButton");
    ASSERT_EQ(ui.messages.size(), 1);
    // SQLite's text with "Error: " before it and a full stop after it; the bare text is what
    // errormessage() gives.
    EXPECT_EQ(ui.messages.front(), QStringLiteral("Error: cannot start a transaction within a transaction."));
    EXPECT_GE(ui.beeps, 1);
    // The refused BEGIN must leave the transaction that was already open untouched.
    EXPECT_TRUE(window->INTRANSACTION());
    EXPECT_TRUE(connectionInTransaction());
    EXPECT_EQ(shownState(window->Toolbar11()), State::InTransaction);
}

// Every change made in manual mode opens the transaction through one step: the window is
// marked and the toolbar shows it; nothing is opened in autocommit mode or twice.
TEST_F(ToolbarTransactions, TheManualTransactionOpensThroughOneStepThatShowsItOnTheToolbar)
{
    SuperDatabaseClass &db = *window->mySuperDb;
    prepare(true, false);
    // In autocommit mode the step reports success without opening anything, so callers need not
    // check the mode first.
    EXPECT_TRUE(ManualTransaction::open(*window));
    EXPECT_FALSE(connectionInTransaction());
    EXPECT_FALSE(window->INTRANSACTION());

    prepare(false, false);
    // The second pass finds the transaction open and must still succeed; a second BEGIN would be
    // refused by SQLite.
    for (int again = 0; again < 2; ++again) {
        EXPECT_TRUE(ManualTransaction::open(*window));
        EXPECT_TRUE(connectionInTransaction());
        EXPECT_TRUE(window->INTRANSACTION());
        EXPECT_EQ(shownState(window->Toolbar11()), State::InTransaction);
        EXPECT_TRUE(window->Toolbar11().BeginButton->Pushed());
    }

    // A transaction the window does not know of: the step fails with the database's words.
    press("RollBackButton");
    // Sent straight to the handle, so the window's flag stays false and the step tries a BEGIN of
    // its own, which SQLite refuses.
    ASSERT_EQ(sqlite3_exec(window->myrealdb->handle(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(ManualTransaction::open(*window));
    EXPECT_EQ(db.errormessage(), QStringLiteral("cannot start a transaction within a transaction"));
}

TEST_F(ToolbarTransactions, SwitchingToManualIgnoresAnEarlierStatementsError)
{
    prepare(true, false);
    // Leaves an error code behind on purpose: the switch to manual mode must not report it as its
    // own failure.
    window->mySuperDb->SQLExecute(QStringLiteral("SELECT * FROM no_such_table"));
    ASSERT_NE(window->mySuperDb->errorcode(), 0);
    ScriptedUI::instance().reset();
    press("AutoCommitButton");
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    EXPECT_FALSE(window->mySuperDb->AUTOCOMMIT());
    EXPECT_EQ(shownState(window->Toolbar11()), State::Manual);
}

TEST_F(ToolbarTransactions, PageButtonsLeaveTheTransactionAlone)
{
    prepare(false, true);
    Toolbar1 &bar = window->Toolbar11();
    bar.Press(*bar.StructureButton);
    bar.Press(*bar.ToolItem10);
    EXPECT_TRUE(window->INTRANSACTION());
    EXPECT_EQ(shownState(bar), State::InTransaction);
    // Shows that the presses changed the page, so the checks above do not pass merely because
    // nothing happened.
    EXPECT_EQ(window->TabPanel1().Value(), 3);
}

TEST_F(ToolbarTransactions, WindowOpenedInManualModeShowsTheManualState)
{
    // The preference is global. It is put back as soon as the window is shown and before the
    // checks, so later tests do not inherit it.
    const bool saved = Prefsmodule::openfilesasautomcommit;
    Prefsmodule::openfilesasautomcommit = false;
    TABLEBROWSER manual;
    manual.Show();
    Prefsmodule::openfilesasautomcommit = saved;
    EXPECT_FALSE(manual.mySuperDb->AUTOCOMMIT());
    EXPECT_EQ(shownState(manual.Toolbar11()), State::Manual);
}

TEST_F(ToolbarTransactions, ScreenshotsOfTheThreeToolbarStates)
{
    // Each state shows its own buttons and looks different from the other two.
    QToolBar *bar = window->Toolbar11().qtToolBar();
    const std::pair<void (MainWindowToolbar::*)(), State> states[] = {
        {&MainWindowToolbar::SetToolbarToAutocommit, State::Autocommit},
        {&MainWindowToolbar::SetToolbarToBeginTransaction, State::Manual},
        {&MainWindowToolbar::SetToolbarToIntransaction, State::InTransaction},
    };
    std::vector<QImage> pictures;
    for (const auto &[set, state] : states) {
        SCOPED_TRACE(stateName(state));
        (MainWindowToolbar::of(*window).*set)();
        EXPECT_EQ(shownState(window->Toolbar11()), state);
        saveScreenshot(bar, QStringLiteral("toolbar_") + QString::fromLatin1(stateName(state)));
        pictures.push_back(bar->grab().toImage());
    }
    // All three pairs are compared, because the first differing from the second and the second
    // from the third would still allow the first and third to be alike.
    EXPECT_NE(pictures[0], pictures[1]);
    EXPECT_NE(pictures[1], pictures[2]);
    EXPECT_NE(pictures[0], pictures[2]);
}

TEST_F(ToolbarTransactions, ClosingWithAnOpenTransactionAsks)
{
    struct Case {
        const char *answer; // the dialog button the user clicks
        bool closed;
        int rowsElsewhere;
    };
    const Case cases[] = {{"save", true, 1}, {"dontsave", true, 0}, {"cancel", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        SetUp();
        prepare(false, true);
        QString question;
        // Queued before Close(), which returns only after the question is answered. The lambda
        // writes to `question` by reference, so that string must outlive the call; the answer is
        // copied.
        ScriptedUI::instance().dialogActions.push_back(
            [&question, answer = QString::fromLatin1(c.answer)](QDialog *dialog) {
                // The cast to a reference throws if some other dialog appears.
                auto &modal = dynamic_cast<SaveChangesModal &>(*dialog);
                question = modal.StaticText1().Text();
                if (answer == QLatin1String("save"))
                    modal.PushButton1().Push();
                else if (answer == QLatin1String("dontsave"))
                    modal.PushButton3().Push();
                else
                    modal.PushButton2().Push();
            });
        EXPECT_EQ(window->Close(), c.closed);
        // The string stays empty if no dialog came up, so this also proves that the question was
        // asked.
        EXPECT_EQ(question, QStringLiteral("Do you want to save changes to this database before closing?"));
        EXPECT_EQ(rowsSeenElsewhere(path), c.rowsElsewhere);
        // After a cancel the window must be as before: its transaction still open and no close
        // pending.
        if (!c.closed) {
            EXPECT_TRUE(window->INTRANSACTION());
            EXPECT_FALSE(window->windowclosing);
        }
        TearDown();
    }
}

TEST_F(ToolbarTransactions, ClosingWithoutATransactionDoesNotAsk)
{
    prepare(false, false);
    EXPECT_TRUE(window->Close());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}

TEST_F(ToolbarTransactions, CloseWaitsForRunningTasks)
{
    // Stands for one task in progress. The close is refused with a beep but remembered in
    // windowclosing, and TaskEnded() completes it without a second Close().
    window->runningtasks = 1;
    EXPECT_FALSE(window->Close());
    EXPECT_TRUE(window->windowclosing);
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);
    window->TaskEnded();
    EXPECT_TRUE(window->IsClosed());
}

TEST(MyToolbarPopupNames, UseDatabaseQuotesWhatNeedsIt)
{
    struct Case {
        const char *name, *statement;
    };
    // A plain name stays bare; others go in single quotes with each inner quote doubled, so the
    // two quotes in a''b become four. The word select has only letters but is an SQL keyword, so
    // it is quoted as well.
    const Case cases[] = {{"sales_2024", "USE DATABASE sales_2024"},
                          {"my db", "USE DATABASE 'my db'"},
                          {"O'Brien", "USE DATABASE 'O''Brien'"},
                          {"a''b", "USE DATABASE 'a''''b'"},
                          {"select", "USE DATABASE 'select'"}};
    for (const Case &c : cases)
        EXPECT_EQ(MyToolbarPopup::useDatabaseStatement(QString::fromLatin1(c.name)), QString::fromLatin1(c.statement))
            << c.name;
}
