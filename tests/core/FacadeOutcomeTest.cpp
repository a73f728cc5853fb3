// The outcome an operation of the database facade hands back to its caller: the statement's
// own code, message and changed rows, whatever another thread ran meanwhile, and the busy
// outcome for a call turned away while a task holds the connection.
#include "core/SQLiteDatabaseClass.h"
#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/DatabaseValue.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class FacadeOutcome : public ::testing::Test {
public:
    void SetUp() override
    {
        ScriptedUI::instance().reset();
        window.mySuperDb = std::make_shared<SuperDatabaseClass>();
        // A plain pointer back to the window that owns the facade; both live in this fixture.
        window.mySuperDb->parentwindow = &window;
        auto db = std::make_shared<SQLiteDatabaseClass>();
        db->DatabaseFile = dir.path(QStringLiteral("outcome.sqlite"));
        ASSERT_TRUE(db->CreateDatabaseFile());
        db->SQLExecute(QStringLiteral("CREATE TABLE t(x)"));
        db->SQLExecute(QStringLiteral("INSERT INTO t VALUES (1), (2), (3)"));
        db->AutoCommit = true;
        window.myrealdb = db;
        facade().setAUTOCOMMIT(true);
    }
    SuperDatabaseClass &facade() { return *window.mySuperDb; }

    // Members are destroyed in reverse order, so the directory outlives the window and the
    // database file the window holds open in it.
    TempDir dir;
    TABLEBROWSER window;
};

TEST_F(FacadeOutcome, AStatementHandsBackItsOwnOutcome)
{
    struct Case {
        const char *statement;
        std::vector<platform::DatabaseValue> values;
        bool failed;
        const char *message; // contained in the outcome's message
        int64_t changes;
    };
    // The cases share one table and depend on their order. From 1, 2, 3 the first makes 11, 12, 3
    // and reports 2 changes; the second deletes the 3; the third matches no row, which is a
    // success with 0 changes, not a failure.
    const Case cases[] = {
        {"UPDATE t SET x = x + 10 WHERE x < 3", {}, false, "", 2},
        {"DELETE FROM t WHERE x = ?", {platform::DatabaseValue::fromInteger(3)}, false, "", 1},
        {"UPDATE t SET x = 0 WHERE x = ?", {platform::DatabaseValue::fromInteger(99)}, false, "", 0},
        {"INSERT INTO nosuch VALUES (1)", {}, true, "no such table", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.statement);
        const QString statement = QString::fromLatin1(c.statement);
        const SuperDatabaseClass::Outcome outcome = c.values.empty() ? facade().SQLRun(statement)
                                                                     : facade().SQLRun(statement, c.values);
        EXPECT_EQ(outcome.failed(), c.failed);
        EXPECT_TRUE(outcome.message.contains(QString::fromLatin1(c.message))) << outcome.message.toStdString();
        EXPECT_EQ(outcome.failure().isEmpty(), !c.failed);
        EXPECT_EQ(outcome.changes, c.changes);
        EXPECT_EQ(facade().errorcode(), outcome.code) << "errorcode() reports the same outcome";
    }
    // One object serves both selects, so the second also shows that a success overwrites the code
    // and message the failed one left.
    SuperDatabaseClass::Outcome selected;
    EXPECT_EQ(facade().SQLSelect(QStringLiteral("SELECT nosuch FROM t"), {}, selected), nullptr);
    EXPECT_TRUE(selected.message.contains(QStringLiteral("no such column")));
    EXPECT_NE(facade().SQLSelect(QStringLiteral("SELECT x FROM t WHERE x > ?"),
                                 {platform::DatabaseValue::fromInteger(0)}, selected),
              nullptr);
    EXPECT_FALSE(selected.failed()) << "a later success hands a clean outcome";
}

// A task's statements and the UI thread's failing ones interleave: each outcome is its caller's.
TEST_F(FacadeOutcome, EachCallerGetsItsOwnOutcomeAcrossThreads)
{
    constexpr int kRounds = 200;
    std::atomic<int> taskMismatches{0};
    // Setting x to itself keeps the data the same but still counts all three rows as changed, so
    // each round expects 3. An outcome mixed up with the UI thread's failing INSERT would show as
    // a failure or another count.
    std::thread task([&] {
        for (int i = 0; i < kRounds; ++i) {
            const SuperDatabaseClass::Outcome outcome = facade().SQLRun(QStringLiteral("UPDATE t SET x = x"));
            // Mismatches are counted here and checked on the main thread. The counter is atomic,
            // while uiMismatches can be a plain int because just one thread touches it.
            if (outcome.failed() || outcome.changes != 3)
                ++taskMismatches;
        }
    });
    int uiMismatches = 0;
    for (int i = 0; i < kRounds; ++i)
        if (!facade().SQLRun(QStringLiteral("INSERT INTO nosuch VALUES (1)")).failed())
            ++uiMismatches;
    // The task has to be joined before its counter is read, and before the std::thread is
    // destroyed, which would otherwise end the program.
    task.join();
    EXPECT_EQ(taskMismatches, 0);
    EXPECT_EQ(uiMismatches, 0);
}

// While a task holds the connection, the UI thread's call is turned away with the busy outcome.
TEST_F(FacadeOutcome, ACallTurnedAwayHandsTheBusyOutcome)
{
    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    std::thread task([&] {
        // Held until the lambda returns. The held flag is set only after this line, so the main
        // thread's call is sure to meet a connection already taken.
        SuperDatabaseClass::Exclusive hold(facade());
        held = true;
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    while (!held)
        std::this_thread::yield();
    // Has to return without waiting for the connection: the task lets go only after release is set
    // on the next line, so a call that waited would hang the test.
    const SuperDatabaseClass::Outcome outcome = facade().SQLRun(QStringLiteral("UPDATE t SET x = 0"));
    release = true;
    task.join();
    EXPECT_EQ(outcome.code, SQLITE_BUSY);
    EXPECT_EQ(outcome.message, SuperDatabaseClass::busyMessage());
    // Asked after the join, when the connection is free again. The rows hold 1, 2 and 3, so a
    // count of 0 for x = 0 proves that the UPDATE did not run.
    const platform::RecordSetRef zeros = facade().SQLSelect(QStringLiteral("SELECT count(*) FROM t WHERE x = 0"));
    ASSERT_NE(zeros, nullptr);
    EXPECT_EQ(zeros->IdxField(1).IntegerValue(), 0) << "the refused statement changed nothing";
}

} // namespace
