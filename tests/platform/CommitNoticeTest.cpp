// The watch of a connection hears that a transaction ended committed exactly when SQLite
// committed it, whatever the words of the statement that ended it: the recovery record of what
// a manual transaction sent is dropped on a commit and kept for the next start otherwise.
#include "platform/sqlite/SqliteApi.h"
#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/StatementWatch.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <optional>

using namespace platform;

namespace {

class EndingWatch : public StatementWatch {
public:
    void sending(const QString &, const std::vector<DatabaseValue> &, bool) override {}
    void sent(int, bool) override {}
    void began() override {}
    void ended(bool committed) override { ending = committed; }
    std::optional<bool> ending;
};

struct Ending {
    const char *opening; // run first, leaves a transaction open
    const char *closing; // the statement that ends it
    bool committed;
};

} // namespace

TEST(CommitNotice, ATransactionEndsCommittedOnlyWhenSQLiteCommitsIt)
{
    const Ending endings[] = {
        {"BEGIN; INSERT INTO t VALUES (1)", "END", true},
        {"BEGIN; INSERT INTO t VALUES (1)", "end transaction", true},
        {"BEGIN; INSERT INTO t VALUES (1)", "COMMIT TRANSACTION", true},
        {"BEGIN; INSERT INTO t VALUES (1)", "/* the user's note */ COMMIT", true},
        {"BEGIN; INSERT INTO t VALUES (1)", "-- done\n  COMMIT", true},
        {"SAVEPOINT outer; INSERT INTO t VALUES (1)", "RELEASE outer", true},
        {"SAVEPOINT outer; SAVEPOINT inner; INSERT INTO t VALUES (1)", "RELEASE SAVEPOINT outer", true},
        {"BEGIN; INSERT INTO t VALUES (1)", "ROLLBACK", false},
        {"BEGIN; INSERT INTO t VALUES (1)", "/* no */ ROLLBACK TRANSACTION", false},
        // A conflict clause ends the transaction by rolling it back: the statement fails.
        {"BEGIN; INSERT INTO t VALUES (1)", "INSERT OR ROLLBACK INTO t VALUES (1)", false},
        {"SAVEPOINT outer; INSERT INTO t VALUES (1)", "UPDATE OR ROLLBACK t SET a = 1 WHERE a = 9", false},
    };
    for (const bool throughSelect : {false, true})
        for (const Ending &ending : endings) {
            SCOPED_TRACE(std::string(ending.closing) + (throughSelect ? " (select)" : " (execute)"));
            TempDir dir;
            SqliteConnection connection(SqliteApi::system());
            ASSERT_TRUE(connection.open(dir.path(QStringLiteral("t.sqlite")), {}, SqliteConnection::OpenMode::Create));
            ASSERT_TRUE(connection.execute(QStringLiteral("CREATE TABLE t(a UNIQUE); INSERT INTO t VALUES (9)")));
            EndingWatch watch;
            connection.setWatch(&watch);
            ASSERT_TRUE(connection.execute(QString::fromUtf8(ending.opening))) << connection.message().toStdString();
            ASSERT_FALSE(watch.ending.has_value());
            const QString closing = QString::fromUtf8(ending.closing);
            if (throughSelect)
                connection.select(closing);
            else
                connection.execute(closing);
            ASSERT_TRUE(watch.ending.has_value()) << "the transaction's end went unheard";
            EXPECT_EQ(*watch.ending, ending.committed);
            connection.setWatch(nullptr);
        }
}

// A COMMIT that SQLite refuses (a deferred foreign key still broken) leaves the transaction
// open: nothing ended, and the later ROLLBACK is no commit either.
TEST(CommitNotice, ARefusedCommitEndsNothing)
{
    TempDir dir;
    SqliteConnection connection(SqliteApi::system());
    ASSERT_TRUE(connection.open(dir.path(QStringLiteral("t.sqlite")), {}, SqliteConnection::OpenMode::Create));
    ASSERT_TRUE(connection.execute(QStringLiteral("PRAGMA foreign_keys = ON; CREATE TABLE p(id INTEGER PRIMARY KEY);"
                                                  "CREATE TABLE c(p REFERENCES p(id) DEFERRABLE INITIALLY DEFERRED)")));
    EndingWatch watch;
    connection.setWatch(&watch);
    ASSERT_TRUE(connection.execute(QStringLiteral("BEGIN; INSERT INTO c VALUES (5)")));
    EXPECT_FALSE(connection.execute(QStringLiteral("COMMIT")));
    EXPECT_FALSE(watch.ending.has_value());
    ASSERT_TRUE(connection.execute(QStringLiteral("ROLLBACK")));
    ASSERT_TRUE(watch.ending.has_value());
    EXPECT_FALSE(*watch.ending);
    connection.setWatch(nullptr);
}
