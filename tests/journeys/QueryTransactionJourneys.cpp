// The SQL Query page and the file's real transaction: the toolbar follows what the connection
// reports after a typed BEGIN, COMMIT, ROLLBACK or SAVEPOINT in either commit mode, statements
// SQLite refuses inside a transaction run outside the manual one, and a statement with a
// parameter nobody gave a value is refused before anything runs.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "core/SQLiteDatabaseClass.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/ToolItem.h"
#include "support/SqlFixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolBar>

#include <sqlite3.h>

namespace {

// What another program's write gets while the window holds the file: SQLITE_OK or SQLITE_BUSY.
int secondConnectionWrite(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(db, 0);
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc;
}

class QueryTransactionJourney : public Journey {
protected:
    TABLEBROWSER &openShop()
    {
        file = path(QStringLiteral("shop.sqlite"));
        SqlFixture::run(file, QStringLiteral("CREATE TABLE orders(id INTEGER PRIMARY KEY, item TEXT, note TEXT);"
                                             "INSERT INTO orders VALUES (1, 'pen', NULL), (2, 'ink', 'x');"));
        launch({file});
        TABLEBROWSER &window = front();
        menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
        settle();
        return window;
    }

    void runBatch(TABLEBROWSER &window, const QString &sql)
    {
        startQuery(window, sql);
        settle(100);
        ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }));
        settle(200);
    }

    static QString outcome(TABLEBROWSER &window) { return window.ControlAs<platform::Label>(queryErrorLine()).Text(); }

    static void clickToolItem(platform::ToolItem *item)
    {
        Journey::clickToolItem(front(), item);
        settle(200);
    }

    // The toolbar's transaction items as they stand: "open" when ROLLBACK and COMMIT are
    // enabled and BEGIN and AutoCommit are not, "closed" when ROLLBACK and COMMIT are grey.
    static QString toolbarShows(TABLEBROWSER &window)
    {
        Toolbar1 &bar = window.Toolbar11();
        const bool ends = bar.CommitButton->Enabled() && bar.RollBackButton->Enabled();
        if (ends && !bar.BeginButton->Enabled() && !bar.AutoCommitButton->Enabled())
            return QStringLiteral("open");
        if (!bar.CommitButton->Enabled() && !bar.RollBackButton->Enabled())
            return QStringLiteral("closed");
        return QStringLiteral("mixed");
    }

    static QString connectionHas(TABLEBROWSER &window)
    {
        return window.myrealdb->InTransaction() ? QStringLiteral("open") : QStringLiteral("closed");
    }

    QString file;
};

// In both commit modes, each typed statement leaves the toolbar where the connection is; while
// it shows a transaction, another program cannot write, and after the typed end it can.
TEST_F(QueryTransactionJourney, TheToolbarFollowsTheTransactionsTypedOnThePage)
{
    TABLEBROWSER &window = openShop();
    Toolbar1 &bar = window.Toolbar11();
    ASSERT_FALSE(bar.BeginButton->Enabled()) << "a new profile opens files in autocommit mode";
    const struct {
        const char *sql;
        const char *state;
    } steps[] = {
        {"BEGIN", "open"},
        {"UPDATE orders SET note = 'a' WHERE id = 1", "open"},
        {"COMMIT", "closed"},
        {"SAVEPOINT s1", "open"},
        {"DELETE FROM orders WHERE id = 2", "open"},
        {"RELEASE s1", "closed"},
        {"BEGIN; UPDATE orders SET note = 'b' WHERE id = 1", "open"},
        {"ROLLBACK", "closed"},
        {"BEGIN IMMEDIATE", "open"},
        {"END", "closed"},
    };
    for (bool manual : {false, true}) {
        if (manual) {
            clickToolItem(bar.AutoCommitButton);
            ASSERT_TRUE(bar.BeginButton->Enabled());
            SqlFixture::run(file, QStringLiteral("INSERT OR IGNORE INTO orders VALUES (2, 'ink', 'x')"));
        }
        for (const auto &step : steps) {
            SCOPED_TRACE(std::string(manual ? "manual: " : "autocommit: ") + step.sql);
            runBatch(window, QString::fromLatin1(step.sql));
            EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
            EXPECT_EQ(connectionHas(window), QString::fromLatin1(step.state));
            EXPECT_EQ(toolbarShows(window), QString::fromLatin1(step.state));
            const int write = secondConnectionWrite(file, "UPDATE orders SET item = item WHERE 0");
            if (QLatin1String(step.sql).startsWith(QLatin1String("UPDATE")) ||
                QLatin1String(step.sql).startsWith(QLatin1String("DELETE"))) {
                EXPECT_EQ(write, SQLITE_BUSY) << "the toolbar shows a transaction another program's write meets";
            }
            if (QLatin1String(step.state) == QLatin1String("closed")) {
                EXPECT_EQ(write, SQLITE_OK);
            }
        }
        EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, note FROM orders ORDER BY id")),
                  (QStringList{QStringLiteral("1|a")}));
    }

    // The toolbar's own COMMIT ends a transaction typed in autocommit mode and gives back the mode.
    clickToolItem(bar.AutoCommitButton);
    ASSERT_FALSE(bar.BeginButton->Enabled());
    runBatch(window, QStringLiteral("BEGIN; UPDATE orders SET note = 'c' WHERE id = 1"));
    ASSERT_EQ(toolbarShows(window), QStringLiteral("open"));
    clickToolItem(bar.CommitButton);
    EXPECT_EQ(connectionHas(window), QStringLiteral("closed"));
    EXPECT_EQ(toolbarShows(window), QStringLiteral("closed"));
    EXPECT_TRUE(bar.AutoCommitButton->Enabled());
    EXPECT_FALSE(bar.BeginButton->Enabled()) << "the mode is still autocommit";
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT note FROM orders WHERE id = 1")),
              QStringList{QStringLiteral("c")});
    EXPECT_FILE_SOUND(file);
}

// In manual mode, VACUUM and a change of the journal mode run when no transaction is open; with
// one open, the message says to end it first and the pending change stays pending.
TEST_F(QueryTransactionJourney, StatementsRefusedInsideATransactionRunOutsideTheManualOne)
{
    TABLEBROWSER &window = openShop();
    Toolbar1 &bar = window.Toolbar11();
    clickToolItem(bar.AutoCommitButton);
    ASSERT_TRUE(bar.BeginButton->Enabled());

    runBatch(window, QStringLiteral("VACUUM"));
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(toolbarShows(window), QStringLiteral("closed"));
    runBatch(window, QStringLiteral("PRAGMA journal_mode = WAL"));
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
    EXPECT_EQ(connectionHas(window), QStringLiteral("closed"));

    runBatch(window, QStringLiteral("UPDATE orders SET note = 'p' WHERE id = 1"));
    ASSERT_EQ(toolbarShows(window), QStringLiteral("open"));
    runBatch(window, QStringLiteral("VACUUM"));
    EXPECT_TRUE(outcome(window).contains(QStringLiteral("commit or roll back the open transaction first")))
        << outcome(window).toStdString();
    EXPECT_EQ(toolbarShows(window), QStringLiteral("open"));
    clickToolItem(bar.CommitButton);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT note FROM orders WHERE id = 1")),
              QStringList{QStringLiteral("p")});
    EXPECT_FILE_SOUND(file);
}

// A parameter of any form with no value is refused before any statement of the batch runs,
// and the message names it; the file keeps every value.
TEST_F(QueryTransactionJourney, AStatementWithAnUnboundParameterIsRefusedBeforeAnythingRuns)
{
    TABLEBROWSER &window = openShop();
    const QStringList before = FileCheck::typedRows(file, QStringLiteral("orders"));
    const struct {
        const char *sql;
        const char *named;
    } cases[] = {
        {"UPDATE orders SET note = :name", ":name"},
        {"DELETE FROM orders; UPDATE orders SET note = ?", "?"},
        {"UPDATE orders SET note = 'z'; UPDATE orders SET note = @x WHERE id = 2", "@x"},
        {"SELECT * FROM orders WHERE id = $x", "$x"},
        {"INSERT INTO orders(item) VALUES (?2)", "?2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        runBatch(window, QString::fromLatin1(c.sql));
        EXPECT_TRUE(outcome(window).startsWith(QStringLiteral("Last Error Message: ")));
        EXPECT_TRUE(outcome(window).contains(QStringLiteral(" ") + QString::fromLatin1(c.named) + QStringLiteral(" ")))
            << outcome(window).toStdString();
        EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("orders")), before);
        EXPECT_EQ(connectionHas(window), QStringLiteral("closed"));
    }
    EXPECT_FILE_SOUND(file);
}

// Tab types a tab into the SQL editor (it never reaches the "+" of the query tabs); Ctrl+Tab and
// Ctrl+Shift+Tab leave the editor, forward and back, and type nothing.
TEST_F(QueryTransactionJourney, TabTypesATabInTheEditorAndCtrlTabLeavesIt)
{
    TABLEBROWSER &window = openShop();
    platform::TextArea &editor = window.EditField2();
    click(&editor);
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_Delete);
    type(QStringLiteral("SELECT"));
    key(Qt::Key_Tab);
    type(QStringLiteral("1 AS x"));
    EXPECT_EQ(editor.Text(), QStringLiteral("SELECT\t1 AS x"));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(editor.textEdit()));
    runBatch(window, editor.Text());
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));

    click(&editor);
    key(Qt::Key_Tab, Qt::ControlModifier);
    QWidget *left = QApplication::focusWidget();
    EXPECT_NE(left, static_cast<QWidget *>(editor.textEdit())) << "Ctrl+Tab kept the focus in the editor";
    EXPECT_TRUE(editor.Text().endsWith(QStringLiteral("1 AS x")));
    click(&editor);
    key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QWidget *before = QApplication::focusWidget();
    EXPECT_NE(before, static_cast<QWidget *>(editor.textEdit())) << "Ctrl+Shift+Tab kept the focus in the editor";
    EXPECT_NE(before, left) << "Ctrl+Shift+Tab went the way Ctrl+Tab goes";
    EXPECT_EQ(editor.Text(), QStringLiteral("SELECT\t1 AS x"));
}

// A failed statement in a manual-mode batch says that the statements before it are pending and
// the ones after it did not run; the pending change is in the file only after COMMIT.
TEST_F(QueryTransactionJourney, AFailedStatementSaysWhatTheRestOfTheBatchDid)
{
    TABLEBROWSER &window = openShop();
    Toolbar1 &bar = window.Toolbar11();
    clickToolItem(bar.AutoCommitButton);
    runBatch(window, QStringLiteral("UPDATE orders SET note = 'q' WHERE id = 1;"
                                    "INSERT INTO orders(id, item) VALUES (1, 'twice');"
                                    "DELETE FROM orders;"));
    const QString said = outcome(window);
    EXPECT_TRUE(said.contains(QStringLiteral("SQL Command number 2 failed: "))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("SQL Command 1 ran and is pending in the open transaction.")))
        << said.toStdString();
    EXPECT_TRUE(said.endsWith(QStringLiteral("SQL Command 3 did not run."))) << said.toStdString();
    EXPECT_EQ(toolbarShows(window), QStringLiteral("open"));
    clickToolItem(bar.CommitButton);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id, note FROM orders ORDER BY id")),
              (QStringList{QStringLiteral("1|q"), QStringLiteral("2|x")}));
}

// While a batch runs, the page does not read as the last run ended.
TEST_F(QueryTransactionJourney, ARunningQueryShowsNoEarlierOutcome)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, QStringLiteral("SELECT 1"));
    ASSERT_EQ(outcome(window), QStringLiteral("There were no errors"));
    startQuery(window,
               QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 20000000) "
                              "SELECT count(*) FROM c"));
    // Once the run is under way (its button off), its page no longer reads as the last run ended.
    ASSERT_TRUE(waitFor([&] { return !window.FindControl(runQueryButton())->isEnabled(); }, 3000))
        << "the query did not start";
    EXPECT_NE(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }, 120000));
    settle(100);
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
}

// A column added on the SQL Query page shows in the Content grid of its table at once.
TEST_F(QueryTransactionJourney, AColumnAddedOnTheQueryPageShowsInTheContentGrid)
{
    TABLEBROWSER &window = openShop();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("orders")));
    runBatch(window, QStringLiteral("ALTER TABLE orders ADD COLUMN price REAL DEFAULT 1.5"));
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    listboxcanvasClass &grid = window.Contentlistbox();
    ASSERT_TRUE(waitFor([&] { return grid.columncount == 4 && grid.listcount() == 2; }))
        << "the grid kept the table's old columns: " << grid.columncount << " columns, " << grid.listcount() << " rows";
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("price"))), QStringLiteral("1.5"));
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("item"))), QStringLiteral("pen"));
    EXPECT_FILE_SOUND(file);
}

} // namespace
