// A transaction open on a server connection goes with the connection: the client says when it
// was begun and which statements it held, whether the connection went idle (the server gone or
// fallen silent) or under a statement (a COMMIT whose reply was cut: then whether it was
// committed is unknown). A connection with no transaction open keeps its words.
#include "platform/cubesql/CubeSQLIdleWatch.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/cubesql/CubeSQLTransactionLog.h"
#include "support/CubeSQLTestServer.h"
#include "support/Eventually.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <mutex>

using platform::CubeSQLServer;
using platform::cubesql::CubeSQLTransactionLog;
namespace clienterror = platform::cubesql::clienterror;

namespace {

class CubeSQLTransactionLossTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        SqlFixture::run(server.addDatabase(QStringLiteral("main")),
                        QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, n INTEGER);"
                                       "INSERT INTO t VALUES (3, 5555);"));
    }

    // Connected to "main", what ConnectionLost tells collected.
    std::unique_ptr<CubeSQLServer> connected()
    {
        platform::cubesql::CubeSQLIntervals quick;
        quick.timeoutSeconds = 1;
        quick.idleCheckMs = 500;
        auto c = std::make_unique<CubeSQLServer>(quick);
        c->Host = QStringLiteral("127.0.0.1");
        c->Port = server.port();
        c->UserName = QStringLiteral("admin");
        c->Password = QStringLiteral("s3cret");
        c->ConnectionLost = [this](const QString &told) {
            const std::lock_guard lock(toldMutex);
            told_ << told;
        };
        EXPECT_TRUE(c->Connect()) << c->ErrorMessage().toStdString();
        c->SQLExecute(QStringLiteral("USE DATABASE main"));
        return c;
    }

    QStringList told()
    {
        const std::lock_guard lock(toldMutex);
        return told_;
    }

    // A transaction begun and a change sent in it, at hh:mm.
    static QString beginAndUpdate(CubeSQLServer &c)
    {
        const QString at = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm"));
        c.SQLExecute(QStringLiteral("SET AUTOCOMMIT TO OFF"));
        c.SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
        c.SQLExecute(QStringLiteral("UPDATE t SET n = 7777 WHERE id = 3"));
        EXPECT_TRUE(c.InTransaction());
        return at;
    }

    TempDir dir;
    CubeSQLTestServer server{dir.root(), QStringLiteral("admin"), QStringLiteral("s3cret")};
    std::mutex toldMutex;
    QStringList told_;
};

TEST_F(CubeSQLTransactionLossTest, AnIdleConnectionLostWithATransactionSaysWhatWentWithIt)
{
    const struct {
        const char *name;
        bool silent; // the server falls silent, else it goes (its sockets closed)
        QString idleText;
    } cases[] = {
        {"the server gone", false, platform::cubesql::idleConnectionLost()},
        {"the server fallen silent", true, platform::cubesql::idleCheckUnanswered()},
    };
    for (const auto &loss : cases) {
        SCOPED_TRACE(loss.name);
        told_.clear();
        auto c = connected();
        const QString at = beginAndUpdate(*c);
        if (loss.silent)
            server.setSilent(true);
        else
            server.stop();
        ASSERT_TRUE(eventually([&] { return !told().isEmpty(); }));
        const QString text = told().front();
        EXPECT_TRUE(text.startsWith(loss.idleText)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("The transaction begun at %1 was not committed").arg(at)))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("UPDATE t SET n = 7777 WHERE id = 3"))) << text.toStdString();
        EXPECT_FALSE(c->InTransaction());
        server.setSilent(false);
        server.stop();
        ASSERT_TRUE(server.start());
    }
    // Without a transaction, the loss is told in the words of any idle loss.
    told_.clear();
    auto c = connected();
    server.stop();
    ASSERT_TRUE(eventually([&] { return !told().isEmpty(); }));
    EXPECT_EQ(told(), QStringList{platform::cubesql::idleConnectionLost()});
}

TEST_F(CubeSQLTransactionLossTest, ACommitWhoseReplyIsCutSaysWhetherItWasCommittedIsUnknown)
{
    auto c = connected();
    const QString at = beginAndUpdate(*c);
    server.setFault(CubeSQLTestServer::Fault::CutReply);
    c->Commit();
    EXPECT_EQ(c->ErrorCode(), clienterror::OutcomeUnknown);
    EXPECT_TRUE(c->ErrorMessage().contains(
        QStringLiteral("during the COMMIT of the transaction begun at %1: whether it was committed is unknown")
            .arg(at)))
        << c->ErrorMessage().toStdString();
    EXPECT_TRUE(c->ErrorMessage().contains(QStringLiteral("UPDATE t SET n = 7777"))) << c->ErrorMessage().toStdString();
    EXPECT_FALSE(c->InTransaction());
}

// Which statements open, keep and end the transaction, typed in any case with comments before them.
TEST(CubeSQLTransactionLog, StatementsOpenKeepAndEndTheTransaction)
{
    const struct {
        QStringList statements;
        bool open;
        int listed; // statements the lost text lists
    } cases[] = {
        {{"BEGIN", "UPDATE t SET n = 1"}, true, 1},
        {{"/* mine */ begin immediate", "DELETE FROM t", "INSERT INTO t VALUES (9, 9)"}, true, 2},
        {{"BEGIN", "UPDATE t SET n = 1", "COMMIT"}, false, 0},
        {{"BEGIN", "UPDATE t SET n = 1", "end transaction"}, false, 0},
        {{"BEGIN", "UPDATE t SET n = 1", "ROLLBACK"}, false, 0},
        {{"SAVEPOINT a", "UPDATE t SET n = 1", "ROLLBACK TO a"}, true, 2},
        {{"SAVEPOINT a", "SAVEPOINT \"B\"", "DELETE FROM t", "RELEASE b"}, true, 1},
        {{"SAVEPOINT a", "SAVEPOINT b", "DELETE FROM t", "release savepoint A"}, false, 0},
        {{"BEGIN", "SAVEPOINT a", "DELETE FROM t", "RELEASE a"}, true, 1},
        {{"UPDATE t SET n = 1"}, false, 0},
        {{"SET AUTOCOMMIT TO ON", "USE DATABASE main"}, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.statements.join(QStringLiteral("; ")).toStdString());
        CubeSQLTransactionLog log;
        for (const QString &statement : c.statements)
            log.accepted(statement, QDateTime(QDate(2026, 12, 30), QTime(13, 5)));
        EXPECT_EQ(log.isOpen(), c.open);
        const QString lost = log.lostText(false);
        EXPECT_EQ(lost.isEmpty(), !c.open);
        if (c.open) {
            EXPECT_TRUE(lost.startsWith(QStringLiteral("The transaction begun at 13:05 was not committed")));
            EXPECT_EQ(lost.count(QLatin1Char('\n')), c.listed) << lost.toStdString();
        }
    }
}

} // namespace
