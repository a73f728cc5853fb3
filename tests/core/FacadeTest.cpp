// The database facade on a real SQLite file in a temporary folder, owned by a real main
// window (constructed, not shown): routing, the implicit-transaction rule, commit and
// rollback with their messages, and per-thread error outcomes.
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "mainwindow/Toolbar1.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/system/RuntimeExceptions.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

class FacadeTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ui().reset();
        window.mySuperDb = std::make_shared<SuperDatabaseClass>();
        window.mySuperDb->parentwindow = &window;
    }

    static ScriptedUI &ui() { return ScriptedUI::instance(); }
    SuperDatabaseClass &facade() { return *window.mySuperDb; }

    // Creates a database file with the table t(x) and opens it in the window.
    SQLiteDatabaseClass &openFile(bool autoCommit, const QString &name = QStringLiteral("facade.sqlite"))
    {
        auto db = std::make_shared<SQLiteDatabaseClass>();
        db->DatabaseFile = dir.path(name);
        EXPECT_TRUE(db->CreateDatabaseFile()) << db->ErrorMessage().toStdString();
        db->SQLExecute(QStringLiteral("CREATE TABLE t(x)"));
        EXPECT_EQ(db->ErrorCode(), 0) << db->ErrorMessage().toStdString();
        db->AutoCommit = autoCommit;
        window.myrealdb = db;
        window.setINTRANSACTION(false);
        facade().setAUTOCOMMIT(autoCommit);
        return *db;
    }

    // Runs a statement on the connection itself, past the facade's rules.
    void direct(const char *statement) { window.myrealdb->SQLExecute(QString::fromUtf8(statement)); }

    bool connectionInTransaction() const { return sqlite3_get_autocommit(window.myrealdb->handle()) == 0; }
    // The toolbar's in-transaction look (Commit enabled) against its idle manual-commit look.
    bool toolbarShowsTransaction() const { return window.Toolbar11().CommitButton->Enabled(); }

    int64_t rowsOf(const char *table)
    {
        auto rows = window.myrealdb->SQLSelect(QStringLiteral("SELECT count(*) FROM ") + QString::fromUtf8(table));
        return rows ? rows->IdxField(1).IntegerValue() : -1;
    }

    TempDir dir;
    TABLEBROWSER window;
};

// One row of the implicit-transaction table: the state before, the statement sent through
// the facade, and what the window, the connection and the user see afterwards.
struct ExecuteCase {
    const char *name;
    bool autoCommit;
    const char *before; // run on the connection directly first ("" for nothing)
    bool windowMarked;  // window already marked as in a transaction
    const char *statement;
    int beeps;
    bool marked;           // INTRANSACTION afterwards
    bool open;             // the connection has a transaction open afterwards
    int64_t rows;          // rows of t afterwards (as the connection sees them)
    const char *errorText; // part of errormessage(), "" when the call succeeded
};

const ExecuteCase kExecuteCases[] = {
    {"autocommit, success", true, "", false, "INSERT INTO t VALUES(1)", 0, false, false, 1, ""},
    {"autocommit, failure beeps once", true, "", false, "INSERT INTO nosuch VALUES(1)", 1, false, false, 0,
     "no such table"},
    {"manual, first statement opens the transaction", false, "", false, "INSERT INTO t VALUES(1)", 0, true, true, 1,
     ""},
    {"manual, failure inside the new transaction keeps it", false, "", false, "INSERT INTO nosuch VALUES(1)", 1, true,
     true, 0, "no such table"},
    {"manual, transaction open: statement sent alone", false, "BEGIN", true, "INSERT INTO t VALUES(1)", 0, true, true,
     1, ""},
    {"manual, lower-case begin transaction is not preceded", false, "", false, "begin transaction", 0, true, true, 0,
     ""},
    {"manual, mixed-case Begin Transaction is not preceded", false, "", false, "Begin Transaction", 0, true, true, 0,
     ""},
    {"manual, BEGIN alone is preceded and fails inside", false, "", false, "BEGIN", 1, true, true, 0,
     "within a transaction"},
    {"manual, BEGIN TRANSACTION; is preceded and fails inside", false, "", false, "BEGIN TRANSACTION;", 1, true, true,
     0, "within a transaction"},
    {"manual, failing implicit BEGIN: statement not run", false, "BEGIN", false, "INSERT INTO t VALUES(1)", 1, false,
     true, 0, "within a transaction"},
    {"manual, stale error does not stop BEGIN TRANSACTION", false, "SELECT * FROM nosuch", false, "BEGIN TRANSACTION",
     0, true, true, 0, ""},
    {"manual, failing BEGIN TRANSACTION on an open connection marks it", false, "BEGIN", false, "BEGIN TRANSACTION", 1,
     true, true, 0, "within a transaction"},
};

TEST_F(FacadeTest, SQLExecuteFollowsTheTransactionRule)
{
    int fileNumber = 0;
    for (const ExecuteCase &c : kExecuteCases) {
        SCOPED_TRACE(c.name);
        openFile(c.autoCommit, QStringLiteral("case%1.sqlite").arg(++fileNumber));
        const QString before = QString::fromUtf8(c.before);
        if (before.startsWith(QStringLiteral("SELECT")))
            window.myrealdb->SQLSelect(before); // leaves its error code on the connection
        else if (!before.isEmpty())
            direct(c.before);
        window.setINTRANSACTION(c.windowMarked);
        ui().reset();

        facade().SQLExecute(QString::fromUtf8(c.statement));

        EXPECT_EQ(ui().beeps, c.beeps);
        EXPECT_TRUE(ui().messages.isEmpty());
        EXPECT_EQ(window.INTRANSACTION(), c.marked);
        if (!c.autoCommit) {
            EXPECT_EQ(toolbarShowsTransaction(), c.marked);
        }
        EXPECT_EQ(connectionInTransaction(), c.open);
        EXPECT_EQ(rowsOf("t"), c.rows);
        EXPECT_EQ(facade().errorcode() != 0, *c.errorText != 0);
        EXPECT_TRUE(facade().errormessage().contains(QString::fromUtf8(c.errorText)))
            << facade().errormessage().toStdString();
        window.myrealdb.reset();
    }
}

TEST_F(FacadeTest, SQLSelectNeverOpensATransaction)
{
    openFile(false);
    auto rows = facade().SQLSelect(QStringLiteral("SELECT count(*) FROM t"));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->IdxField(1).IntegerValue(), 0);
    EXPECT_FALSE(window.INTRANSACTION());
    EXPECT_FALSE(connectionInTransaction());

    EXPECT_FALSE(facade().SQLSelect(QStringLiteral("SELECT * FROM nosuch")));
    EXPECT_NE(facade().errorcode(), 0);
    EXPECT_EQ(ui().beeps, 0);
}

TEST_F(FacadeTest, AutocommitSetterFollowsTheOpenFileOnly)
{
    facade().setAUTOCOMMIT(true);
    EXPECT_TRUE(facade().AUTOCOMMIT());

    auto &db = openFile(false);
    facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(1)"));
    ASSERT_TRUE(window.INTRANSACTION());
    facade().setAUTOCOMMIT(true);
    EXPECT_TRUE(db.AutoCommit);
    EXPECT_TRUE(window.INTRANSACTION()); // the open transaction is the toolbar command's business
    EXPECT_TRUE(connectionInTransaction());
    facade().setAUTOCOMMIT(false);
    EXPECT_FALSE(db.AutoCommit);
}

class EndTransactionTest : public FacadeTest {
public:
    // A child row whose parent is missing, under a deferred foreign key: the commit fails and
    // the transaction stays open.
    void insertOrphan()
    {
        direct("PRAGMA foreign_keys=ON");
        direct("CREATE TABLE parent(id INTEGER PRIMARY KEY)");
        direct("CREATE TABLE child(pid REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)");
        facade().SQLExecute(QStringLiteral("INSERT INTO child VALUES(5)"));
    }
    void insertChild()
    {
        direct("CREATE TABLE child(pid)");
        facade().SQLExecute(QStringLiteral("INSERT INTO child VALUES(5)"));
    }
    void insertChildAndCommitBehindTheWindow()
    {
        insertChild();
        facade().SQLExecute(QStringLiteral("COMMIT")); // runs inside the open transaction and ends it
    }
};

// One row of the commit/rollback table, on a manual-commit file.
struct EndCase {
    const char *name;
    bool commit;
    bool suppress;
    void (EndTransactionTest::*prepare)(); // leaves the window marked as in a transaction
    QStringList messages;
    int beeps;
    bool marked;
    bool open;
    int64_t childRows; // rows of child afterwards
};

TEST_F(EndTransactionTest, CommitAndRollbackEndTheTransactionOrReport)
{
    const QString commitError = QStringLiteral("There was an error committing your changes.  Error: ");
    const QString rollbackError = QStringLiteral("There was an error rolling back your changes.  Error: ");
    const EndCase cases[] = {
        {"commit succeeds", true, false, &EndTransactionTest::insertChild, {}, 0, false, false, 1},
        {"rollback succeeds", false, false, &EndTransactionTest::insertChild, {}, 0, false, false, 0},
        {"commit fails: message, transaction kept",
         true,
         false,
         &EndTransactionTest::insertOrphan,
         {commitError + QStringLiteral("FOREIGN KEY constraint failed.  These rows point to no row of their parent "
                                       "table: row 1 of child (their key to parent).  The transaction is still "
                                       "open: its changes are kept, and none of them is committed.  Correct them "
                                       "and commit again, or roll back.")},
         1,
         true,
         true,
         1},
        {"commit fails silently with SuppressErrors",
         true,
         true,
         &EndTransactionTest::insertOrphan,
         {},
         0,
         true,
         true,
         1},
        {"rollback after a COMMIT behind the window: flag follows the connection",
         false,
         false,
         &EndTransactionTest::insertChildAndCommitBehindTheWindow,
         {rollbackError + QStringLiteral("cannot rollback - no transaction is active.")},
         1,
         false,
         false,
         1},
        {"rollback fails silently with SuppressErrors",
         false,
         true,
         &EndTransactionTest::insertChildAndCommitBehindTheWindow,
         {},
         0,
         false,
         false,
         1},
    };
    int fileNumber = 0;
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        openFile(false, QStringLiteral("end%1.sqlite").arg(++fileNumber));
        (this->*c.prepare)();
        ASSERT_TRUE(window.INTRANSACTION());
        ui().reset();
        facade().SuppressErrors = c.suppress;

        c.commit ? facade().commit() : facade().rollback();

        EXPECT_EQ(ui().messages, c.messages);
        EXPECT_EQ(ui().beeps, c.beeps);
        EXPECT_EQ(window.INTRANSACTION(), c.marked);
        EXPECT_EQ(toolbarShowsTransaction(), c.marked);
        EXPECT_EQ(connectionInTransaction(), c.open);
        EXPECT_EQ(rowsOf("child"), c.childRows);
        EXPECT_EQ(facade().errorcode() != 0, !c.messages.isEmpty() || c.suppress);
        window.myrealdb.reset();
    }
}

struct InsertCase {
    const char *name;
    bool autoCommit;
    bool suppress;
    const char *table;
    int beeps;
    QStringList messages;
    bool marked; // INTRANSACTION afterwards
    int64_t rows;
};

TEST_F(FacadeTest, InsertRecordMarksTheWindowOrReports)
{
    const QString insertError = QStringLiteral("There was an error inserting the record.  Error: ");
    const InsertCase cases[] = {
        {"autocommit: window not marked", true, false, "t", 0, {}, false, 1},
        {"manual: first insert marks the window", false, false, "t", 0, {}, true, 1},
        {"failure: beep and message, window not marked",
         false,
         false,
         "nosuch",
         1,
         {insertError + QStringLiteral("no such table: nosuch.")},
         false,
         0},
        {"failure with SuppressErrors: silent", false, true, "nosuch", 0, {}, false, 0},
    };
    int fileNumber = 0;
    for (const InsertCase &c : cases) {
        SCOPED_TRACE(c.name);
        openFile(c.autoCommit, QStringLiteral("insert%1.sqlite").arg(++fileNumber));
        ui().reset();
        facade().SuppressErrors = c.suppress;
        platform::DatabaseRecord record;
        record.IntegerColumn(QStringLiteral("x"), 42);

        facade().insertrecord(QString::fromUtf8(c.table), record);

        EXPECT_EQ(ui().beeps, c.beeps);
        EXPECT_EQ(ui().messages, c.messages);
        EXPECT_EQ(window.INTRANSACTION(), c.marked);
        EXPECT_EQ(rowsOf("t"), c.rows);
        EXPECT_EQ(facade().errorcode() != 0, QString::fromUtf8(c.table) == QStringLiteral("nosuch"));
        if (c.marked) { // a second insert changes nothing
            facade().insertrecord(QStringLiteral("t"), record);
            EXPECT_TRUE(window.INTRANSACTION());
            EXPECT_EQ(rowsOf("t"), 2);
        }
        window.myrealdb.reset();
    }
}

TEST_F(FacadeTest, WithoutADatabaseRoutedCallsDoNothing)
{
    // No file open; then a server window whose connection is missing while a file is open.
    for (bool serverWindow : {false, true}) {
        SCOPED_TRACE(serverWindow ? "server window without connection" : "no database");
        if (serverWindow) {
            openFile(false);
            window.AMConnectedtoServer = true;
        }
        facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(1)"));
        EXPECT_FALSE(facade().SQLSelect(QStringLiteral("SELECT 1")));
        EXPECT_EQ(facade().errorcode(), 0);
        EXPECT_EQ(facade().errormessage(), QString());
        EXPECT_FALSE(facade().fieldschema(QStringLiteral("t")));
        EXPECT_FALSE(facade().tableschema());
        facade().insertrecord(QStringLiteral("t"), platform::DatabaseRecord());
        EXPECT_EQ(facade().LastRowID(QString()), 0);
        EXPECT_EQ(facade().databasename(), QString());
        EXPECT_EQ(facade().version(), QString());
        EXPECT_FALSE(facade().Databasefile().IsValid());
        EXPECT_THROW(facade().commit(), platform::NilObjectException);
        EXPECT_THROW(facade().rollback(), platform::NilObjectException);
        EXPECT_THROW(facade().close(), platform::NilObjectException);
        EXPECT_FALSE(facade().connect());
        EXPECT_FALSE(facade().Createdatabasefile());
        EXPECT_FALSE(window.INTRANSACTION());
        EXPECT_EQ(ui().beeps, 0);
        EXPECT_TRUE(ui().messages.isEmpty());
    }
    EXPECT_FALSE(connectionInTransaction()); // the file was never touched through the facade
    EXPECT_EQ(rowsOf("t"), 0);
    window.AMConnectedtoServer = false;
    window.myrealdb.reset();
    EXPECT_THROW(facade().encrypt(QStringLiteral("key")), platform::NilObjectException);
    EXPECT_THROW(facade().decrypt(), platform::NilObjectException);
}

TEST_F(FacadeTest, AFacadeWithoutAWindowRaisesNilObject)
{
    SuperDatabaseClass orphan;
    const std::pair<const char *, std::function<void()>> calls[] = {
        {"SQLSelect", [&] { orphan.SQLSelect(QStringLiteral("SELECT 1")); }},
        {"SQLExecute", [&] { orphan.SQLExecute(QStringLiteral("SELECT 1")); }},
        {"errorcode", [&] { orphan.errorcode(); }},
        {"errormessage", [&] { orphan.errormessage(); }},
        {"fieldschema", [&] { orphan.fieldschema(QStringLiteral("t")); }},
        {"tableschema", [&] { orphan.tableschema(); }},
        {"commit", [&] { orphan.commit(); }},
        {"rollback", [&] { orphan.rollback(); }},
        {"LastRowID", [&] { orphan.LastRowID(QString()); }},
        {"databasename", [&] { orphan.databasename(); }},
        {"version", [&] { orphan.version(); }},
        {"Databasefile", [&] { orphan.Databasefile(); }},
        {"encrypt", [&] { orphan.encrypt(QStringLiteral("k")); }},
    };
    for (const auto &[name, call] : calls)
        EXPECT_THROW(call(), platform::NilObjectException) << name;
}

TEST_F(FacadeTest, IdentityOfTheOpenFile)
{
    openFile(true);
    EXPECT_EQ(facade().databasename(), QStringLiteral("facade.sqlite"));
    EXPECT_EQ(facade().Databasefile().NativePath(), dir.path(QStringLiteral("facade.sqlite")));
    EXPECT_EQ(facade().version(), QString::fromUtf8(sqlite3_libversion()));
    facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(7)"));
    const int64_t id = facade().LastRowID(QStringLiteral("other"));
    EXPECT_GT(id, 0);
    EXPECT_EQ(facade().LastRowID(QString()), id);
}

// A task's statement and the UI thread's statement interleave on one facade; each thread
// reads the outcome of its own statement.
TEST_F(FacadeTest, EachThreadReadsItsOwnErrorCode)
{
    openFile(true);
    direct("PRAGMA synchronous=OFF"); // many small commits; durability is not what is tested
    constexpr int kRounds = 300;
    std::atomic<bool> go{false};
    std::atomic<int> taskMismatches{0};
    std::thread task([&] {
        while (!go) {
        }
        for (int i = 0; i < kRounds; ++i) {
            facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(1)"));
            if (facade().errorcode() != 0 || !facade().errormessage().isEmpty())
                ++taskMismatches;
        }
    });
    int uiMismatches = 0;
    go = true;
    for (int i = 0; i < kRounds; ++i) {
        facade().SQLExecute(QStringLiteral("INSERT INTO nosuch VALUES(1)"));
        if (facade().errorcode() == 0 || !facade().errormessage().contains(QStringLiteral("no such table")))
            ++uiMismatches;
    }
    task.join();
    EXPECT_EQ(taskMismatches, 0);
    EXPECT_EQ(uiMismatches, 0);
    EXPECT_EQ(rowsOf("t"), kRounds);
}

// A task's long change holding the connection for `ms` on a thread of its own, as a user's
// query does; returns once the task holds it.
std::thread holdConnection(SuperDatabaseClass &facade, int ms)
{
    std::atomic<bool> held{false};
    std::thread task([&facade, &held, ms] {
        SuperDatabaseClass::Exclusive hold(facade);
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    });
    while (!held)
        std::this_thread::yield();
    return task;
}

// While a task holds the connection, the UI thread's calls answer at once: the commit mode
// changes without a statement, a transaction counts as still open (the safe answer), and a
// query is turned away.
TEST_F(FacadeTest, TheUiThreadNeverWaitsForTheConnectionATaskHolds)
{
    openFile(true);
    // A call that waits for the task waits the whole hold.
    std::thread task = holdConnection(facade(), 4500);
    QElapsedTimer clock;
    clock.start();
    facade().setAUTOCOMMIT(false);
    const bool stillOpen = facade().transactionStillOpen();
    const bool queried = facade().SQLSelect(QStringLiteral("SELECT 1")) != nullptr;
    const qint64 waited = clock.elapsed();
    task.join();
    EXPECT_LT(waited, 1500);
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(queried);
    EXPECT_EQ(facade().errorcode(), SQLITE_BUSY);
    EXPECT_FALSE(facade().AUTOCOMMIT());
    EXPECT_FALSE(window.myrealdb->AutoCommit);
    EXPECT_FALSE(facade().transactionStillOpen()) << "the connection's own state once it is free";
}

// Each spell of a held connection tells the user once, however often the window is turned away.
TEST_F(FacadeTest, TheUserIsToldTheDatabaseIsBusyOnceInEachBusySpell)
{
    openFile(true);
    for (int spell = 0; spell < 2; ++spell) {
        std::thread task = holdConnection(facade(), 300);
        EXPECT_EQ(facade().SQLSelect(QStringLiteral("SELECT 1")), nullptr);
        EXPECT_EQ(facade().SQLSelect(QStringLiteral("SELECT 2")), nullptr);
        task.join();
        EXPECT_NE(facade().SQLSelect(QStringLiteral("SELECT 3")), nullptr);
    }
    EXPECT_EQ(ui().messages.count(SuperDatabaseClass::busyMessage()), 2) << ui().messages.join(" | ").toStdString();
}

// What a task's thread asks of the user interface waits for the UI thread's event loop.
TEST_F(FacadeTest, ATaskThreadPostsItsBeepsAndMessages)
{
    openFile(false);
    std::thread([&] { facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(0)")); }).join();
    EXPECT_TRUE(window.INTRANSACTION()); // stored at once, so the task's next statement sees it
    EXPECT_FALSE(toolbarShowsTransaction());
    QCoreApplication::processEvents();
    EXPECT_TRUE(toolbarShowsTransaction());
    facade().rollback();

    std::thread task([&] {
        facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(1)"));
        facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(2)")); // no second BEGIN
        facade().SQLExecute(QStringLiteral("INSERT INTO nosuch VALUES(1)"));
        facade().rollback();
        facade().rollback(); // no transaction left: fails
    });
    task.join();
    EXPECT_EQ(ui().beeps, 0);
    EXPECT_TRUE(ui().messages.isEmpty());
    EXPECT_FALSE(window.INTRANSACTION());
    EXPECT_FALSE(connectionInTransaction());
    EXPECT_EQ(rowsOf("t"), 0);

    QCoreApplication::processEvents();
    EXPECT_FALSE(toolbarShowsTransaction());
    EXPECT_EQ(ui().beeps, 2);
    EXPECT_EQ(
        ui().messages,
        QStringList{QStringLiteral(
            "There was an error rolling back your changes.  Error: cannot rollback - no transaction is active.")});
}

// Values bound to a statement reach the file exactly, whatever they hold, under the same
// transaction rule, beep and error capture as a plain statement.
TEST_F(FacadeTest, BoundExecuteStoresValuesExactlyUnderTheTransactionRule)
{
    using platform::DatabaseValue;
    openFile(false);
    direct("CREATE TABLE v(a, b, c)");
    const QString text = QStringLiteral("It's \"odd\"'); DROP TABLE t; -- ?");
    const int64_t big = 9223372036854775807;

    facade().SQLExecute(QStringLiteral("INSERT INTO v VALUES(?, ?, ?)"),
                        {DatabaseValue::fromText(text), DatabaseValue(), DatabaseValue::fromInteger(big)});
    EXPECT_EQ(facade().errorcode(), 0) << facade().errormessage().toStdString();
    EXPECT_EQ(ui().beeps, 0);
    EXPECT_TRUE(window.INTRANSACTION()); // the facade opened the transaction first
    EXPECT_TRUE(connectionInTransaction());

    auto row = facade().SQLSelect(QStringLiteral("SELECT a, typeof(b), c, typeof(c) FROM v WHERE c = ?"),
                                  {DatabaseValue::fromInteger(big)});
    ASSERT_TRUE(row);
    ASSERT_FALSE(row->EOF_());
    EXPECT_EQ(row->IdxField(1).StringValue(), text);
    EXPECT_EQ(row->IdxField(2).StringValue(), QStringLiteral("null"));
    EXPECT_EQ(row->IdxField(3).IntegerValue(), big);
    EXPECT_EQ(row->IdxField(4).StringValue(), QStringLiteral("integer"));
    EXPECT_EQ(rowsOf("t"), 0); // the text stayed a value

    struct Failure {
        const char *statement;
        int values;
        const char *message;
    };
    const Failure failures[] = {
        {"INSERT INTO nosuch VALUES(?)", 1, "no such table"},
        {"INSERT INTO v VALUES(?, 2, 3); DROP TABLE t", 1, "Only one statement"},
        {"INSERT INTO v VALUES(?, 2, 3)", 2, "out of range"},
    };
    for (const Failure &f : failures) {
        SCOPED_TRACE(f.statement);
        ui().reset();
        facade().SQLExecute(QString::fromUtf8(f.statement),
                            std::vector<DatabaseValue>(size_t(f.values), DatabaseValue::fromInteger(1)));
        EXPECT_NE(facade().errorcode(), 0);
        EXPECT_TRUE(facade().errormessage().contains(QString::fromUtf8(f.message)))
            << facade().errormessage().toStdString();
        EXPECT_EQ(ui().beeps, 1);
    }
    EXPECT_EQ(rowsOf("v"), 1);
    EXPECT_EQ(rowsOf("t"), 0); // t still exists: the second statement never ran
    EXPECT_FALSE(facade().SQLSelect(QStringLiteral("SELECT * FROM nosuch WHERE x = ?"), {DatabaseValue()}));
    EXPECT_NE(facade().errorcode(), 0);
}

} // namespace
