// SQL Query page journeys of what SQLite says a statement is: the writing statements open the
// manual transaction, every statement SQLite accepts runs, a close interrupts a running query,
// and the other pages follow what a query changed.
#include "journeys/QueryJourney.h"

namespace {

// The SQL Query page asks SQLite what a statement is, and the page's batch follows what it says.
class QueryStatementJourney : public QueryJourney {
protected:
    // The toolbar in manual-commit mode, no transaction open.
    Toolbar1 &toManualCommit(TABLEBROWSER &window)
    {
        Toolbar1 &bar = window.Toolbar11();
        if (bar.CommitButton->Enabled() || !bar.BeginButton->Enabled())
            clickToolItem(bar.AutoCommitButton);
        EXPECT_TRUE(bar.BeginButton->Enabled());
        return bar;
    }

    QStringList note(int id) const
    {
        return FileCheck::rows(file, QStringLiteral("SELECT note FROM orders WHERE id = %1").arg(id));
    }

    // Starts a query that runs for many seconds and waits until it is under way.
    void startLongQuery(TABLEBROWSER &window, const QString &sql = longCount())
    {
        startQuery(window, sql);
        settle(300);
        ASSERT_FALSE(window.FindControl(runQueryButton())->isEnabled()) << "the query ended at once";
    }

    static QString longCount()
    {
        return QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 50000000) "
                              "SELECT count(*) FROM c");
    }
};

// A writing statement opens the manual transaction whatever stands before it: a comment, a
// WITH clause. Nothing is in the file before COMMIT, and ROLLBACK takes it back.
TEST_F(QueryStatementJourney, EveryWritingStatementOpensTheManualTransaction)
{
    TABLEBROWSER &window = openShop();
    Toolbar1 &bar = toManualCommit(window);

    runBatch(window, {QStringLiteral("/* fix */ UPDATE orders SET note = (SELECT 'q') WHERE id = 3")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_TRUE(bar.CommitButton->Enabled()) << "no transaction was opened for the update";
    EXPECT_TRUE(bar.RollBackButton->Enabled());
    EXPECT_EQ(note(3), QStringList({QStringLiteral("x")})) << "the update reached the file before COMMIT";
    clickToolItem(bar.RollBackButton);
    settle(200);
    EXPECT_FALSE(bar.CommitButton->Enabled());
    EXPECT_EQ(note(3), QStringList({QStringLiteral("x")}));

    runBatch(window,
             {QStringLiteral("-- the ink's note"),
              QStringLiteral("WITH n(v) AS (SELECT 'w') UPDATE orders SET note = (SELECT v FROM n) WHERE id = 2")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_TRUE(bar.CommitButton->Enabled()) << "no transaction was opened for the WITH update";
    EXPECT_EQ(note(2), QStringList({QStringLiteral("nul")}));
    clickToolItem(bar.CommitButton);
    settle(200);
    EXPECT_EQ(note(2), QStringList({QStringLiteral("w")}));
    EXPECT_FALSE(bar.CommitButton->Enabled());
    EXPECT_FILE_SOUND(file);
}

// Statements SQLite accepts run, alone or in a batch: a comment before a statement, a WITH query
// after an INSERT, ATTACH, SAVEPOINT and VALUES. A statement returning rows still ends a batch.
TEST_F(QueryStatementJourney, EveryStatementSQLiteAcceptsRuns)
{
    const QString other = path(QStringLiteral("other.sqlite"));
    SqlFixture::run(other, QStringLiteral("CREATE TABLE kept(k); INSERT INTO kept VALUES ('far');"));
    TABLEBROWSER &window = openShop();
    toManualCommit(window);
    auto &result = window.ControlAs<ResultListbox>(queryResultRows());

    runBatch(window, {QStringLiteral("ATTACH '%1' AS other").arg(other)});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    runBatch(window, {QStringLiteral("SELECT k FROM other.kept")});
    ASSERT_EQ(result.ListCount(), 1);
    EXPECT_EQ(result.Cell(0, 0), QStringLiteral("far"));

    runBatch(window, {QStringLiteral("-- a pad"), QStringLiteral("INSERT INTO orders(id, item) VALUES (4, 'pad');"),
                      QStringLiteral("WITH x AS (SELECT count(*) AS n FROM orders) SELECT n FROM x")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    ASSERT_EQ(result.ListCount(), 1);
    EXPECT_EQ(result.Cell(0, 0), QStringLiteral("4"));

    runBatch(window, {QStringLiteral("VALUES (1, 'a'), (2, 'b')")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(result.ListCount(), 2);

    runBatch(window, {QStringLiteral("COMMIT")});
    runBatch(window, {QStringLiteral("SAVEPOINT tidy")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    runBatch(window, {QStringLiteral("DELETE FROM orders WHERE id = 4;"), QStringLiteral("RELEASE tidy")});
    EXPECT_EQ(outcome(window), QStringLiteral("There were no errors"));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);

    runBatch(window, {QStringLiteral("VALUES (1);"), QStringLiteral("DELETE FROM orders")});
    EXPECT_EQ(
        outcome(window),
        QStringLiteral("Last Error Message: The VALUES statement returns rows, so it must be the last statement in a "
                       "batch. None of the batch's 2 statements ran."));
    runBatch(window,
             {QStringLiteral("INSERT INTO orders(id) VALUES (9) RETURNING id;"), QStringLiteral("DELETE FROM orders")});
    EXPECT_EQ(
        outcome(window),
        QStringLiteral("Last Error Message: The INSERT \u2026 RETURNING statement returns rows, so it must be the "
                       "last statement in a batch. None of the batch's 2 statements ran."));
    runBatch(window, {QStringLiteral("DELETE FROM orders;"), QStringLiteral("FROB orders")});
    EXPECT_TRUE(outcome(window).startsWith(QStringLiteral("Last Error Message: SQL Command number 2 failed: ")))
        << outcome(window).toStdString();
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);
    EXPECT_FILE_SOUND(file);
}

// Closing the window while a query runs ends the query at once: the window is gone at once,
// and a write the query had not finished is not in the file.
TEST_F(QueryStatementJourney, ClosingTheWindowInterruptsTheRunningQuery)
{
    TABLEBROWSER &window = openShop();
    toManualCommit(window);
    startLongQuery(window, QStringLiteral("INSERT INTO orders(item) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                          "SELECT x + 1 FROM c WHERE x < 50000000) SELECT 'n' || x FROM c"));
    const QStringList dialogsBefore = ui().modalTitles;
    QElapsedTimer closing;
    closing.start();
    ASSERT_TRUE(menu(window, {QStringLiteral("File"), QStringLiteral("Quit")}));
    ASSERT_TRUE(waitFor([] { return mainWindows().empty(); }, 20000));
    RecordProperty("closeMilliseconds", int(closing.elapsed()));
    // A close that waits for the query waits its tens of seconds.
    EXPECT_LT(closing.elapsed(), 3000) << "the close waited for the query";
    // Nothing is left on screen.
    for (QWidget *widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    EXPECT_EQ(ui().modalTitles, dialogsBefore) << "a question was asked on quitting";
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT id FROM orders")).size(), 3);
    EXPECT_FILE_SOUND(file);
}

// A cell edited while a query holds the connection is refused once, and the cell shows what the
// file holds; nothing else is said about it, then or later.
TEST_F(QueryStatementJourney, AnEditWhileAQueryRunsIsRefusedOnce)
{
    TABLEBROWSER &window = openShop();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("orders")));
    startLongQuery(window);
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle(100);
    listboxcanvasClass &grid = window.Contentlistbox();
    const QStringList before = ui().messages;
    const qsizetype soundsBefore = ui().sounds.size();
    typeOverCell(grid, 0, QStringLiteral("item"), QStringLiteral("pencil"));
    key(Qt::Key_Return);
    settle(200);
    clickCell(grid, 1, gridColumn(grid, QStringLiteral("item")));
    settle(200);
    EXPECT_EQ(ui().messages.mid(before.size()), QStringList({SuperDatabaseClass::busyMessage()}));
    EXPECT_EQ(ui().sounds.size(), soundsBefore) << "the refused edit sounded as written";
    // The same through the add button, which writes a pending edit first.
    typeOverCell(grid, 0, QStringLiteral("item"), QStringLiteral("pencil"));
    clickControl(window, QStringLiteral("Canvas6"));
    settle(200);
    EXPECT_EQ(ui().sounds.size(), soundsBefore) << "the refused edit sounded as written";
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("item"))), QStringLiteral("pen"));
    EXPECT_EQ(grid.cell(0, gridColumn(grid, QStringLiteral("item"))), QStringLiteral("pen"));

    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    ASSERT_TRUE(waitFor([&] { return window.FindControl(runQueryButton())->isEnabled(); }, 300000));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    settle(200);
    EXPECT_EQ(ui().messages.mid(before.size()), QStringList({SuperDatabaseClass::busyMessage()}));
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT item FROM orders WHERE id = 1")),
              QStringList({QStringLiteral("pen")}));
}

// A table created or dropped on the SQL page joins or leaves the Content page's chooser and the
// Structure page's list; a COMMIT pressed on the SQL page leaves the content grid showing the file.
TEST_F(QueryStatementJourney, ThePagesFollowWhatTheQueryPageChanged)
{
    TABLEBROWSER &window = openShop();
    auto &chooser = window.ControlAs<platform::PopupMenu>(tableChooser());
    const auto listed = [&](const QString &table) {
        bool inChooser = false;
        for (int row = 0; row < chooser.ListCount(); ++row)
            inChooser = inChooser || chooser.List(row) == table;
        const bool inStructure = listRowWithText(window.ListBox3(), table, 1) >= 0;
        EXPECT_EQ(inChooser, inStructure) << table.toStdString();
        return inChooser;
    };
    runBatch(window, {QStringLiteral("CREATE TABLE extra(a);")});
    EXPECT_TRUE(listed(QStringLiteral("extra")));
    runBatch(window, {QStringLiteral("DROP TABLE extra;")});
    EXPECT_FALSE(listed(QStringLiteral("extra")));

    Toolbar1 &bar = toManualCommit(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("orders")));
    listboxcanvasClass &grid = window.Contentlistbox();
    const int64_t item = gridColumn(grid, QStringLiteral("item"));
    ASSERT_EQ(grid.cell(0, item), QStringLiteral("pen"));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    runBatch(window, {QStringLiteral("UPDATE orders SET item = 'pencil' WHERE id = 1")});
    clickToolItem(bar.CommitButton);
    settle(300);
    EXPECT_EQ(FileCheck::rows(file, QStringLiteral("SELECT item FROM orders WHERE id = 1")),
              QStringList({QStringLiteral("pencil")}));
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Content")});
    ASSERT_TRUE(waitFor([&] { return grid.listcount() == 3 && grid.cell(0, item) == QStringLiteral("pencil"); }))
        << grid.cell(0, item).toStdString();
}

// A writing statement reports the rows it changed, statement numbers count statements only, and
// a press refused while a query runs is told in one sentence.
TEST_F(QueryStatementJourney, TheFiguresAndMessagesSayWhatHappened)
{
    TABLEBROWSER &window = openShop();
    runBatch(window, {QStringLiteral("UPDATE orders SET note = 'y' WHERE id > 1")});
    EXPECT_TRUE(window.ControlAs<platform::Label>(queryFigures()).Text().startsWith(QStringLiteral("Records: 2   ")))
        << window.ControlAs<platform::Label>(queryFigures()).Text().toStdString();
    runBatch(window, {QStringLiteral(";"), QStringLiteral(";"), QStringLiteral("UPDATE orders SET nosuch = 1")});
    EXPECT_TRUE(outcome(window).startsWith(QStringLiteral("Last Error Message: SQL Command number 1 failed: ")))
        << outcome(window).toStdString();

    Toolbar1 &bar = toManualCommit(window);
    startLongQuery(window);
    const QStringList before = ui().messages;
    clickToolItem(bar.BeginButton);
    settle(100);
    const QStringList said = ui().messages.mid(before.size());
    EXPECT_EQ(said, QStringList({SuperDatabaseClass::busyMessage()}));
    for (const QString &message : said)
        EXPECT_FALSE(message.endsWith(QStringLiteral(".."))) << message.toStdString();
    // The query is not waited out: the window's close at the end interrupts it at once
    // (ClosingTheWindowInterruptsTheRunningQuery).
}

} // namespace
