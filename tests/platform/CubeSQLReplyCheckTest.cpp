// The checks a server reply meets where it is read, each with a reply that only that check stops:
// a column list whose columns are not those of a table's info, and a result whose values alone
// cost more than the program may hold. The replies are the test server's own, made by SQLite.
#include "platform/cubesql/CubeSQLIdleWatch.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "platform/memory/MemoryBudget.h"
#include "platform/text/SqlText.h"
#include "support/CubeSQLTestServer.h"
#include "support/Eventually.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <mutex>

using platform::CubeSQLServer;
using platform::RecordSetRef;
namespace clienterror = platform::cubesql::clienterror;

namespace {

class CubeSQLReplyCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        SqlFixture::run(server.addDatabase(QStringLiteral("main")),
                        QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, name TEXT NOT NULL DEFAULT 'x');"
                                       "INSERT INTO items VALUES (1, 'pen');"));
    }

    std::unique_ptr<CubeSQLServer> connected()
    {
        auto c = std::make_unique<CubeSQLServer>();
        c->Host = QStringLiteral("127.0.0.1");
        c->Port = server.port();
        c->UserName = QStringLiteral("admin");
        c->Password = QStringLiteral("s3cret");
        c->Intervals.timeoutSeconds = 2;
        EXPECT_TRUE(c->Connect()) << c->ErrorMessage().toStdString();
        c->SQLExecute(QStringLiteral("USE DATABASE main"));
        EXPECT_FALSE(c->Error()) << c->ErrorMessage().toStdString();
        return c;
    }

    // The cursor packet the server sends for `query`, as it went out.
    QByteArray replyTo(CubeSQLServer &c, const QString &query)
    {
        EXPECT_TRUE(c.SQLSelect(query)) << c.ErrorMessage().toStdString();
        return server.replies().last();
    }

    TempDir dir;
    CubeSQLTestServer server{dir.root(), QStringLiteral("admin"), QStringLiteral("s3cret")};
};

// A table's info whose leading columns are not cid, name, type, notnull, dflt_value and pk
// (another query's answer come late, or a server of another make) is never read as one, even
// when it has as many columns: the columns would be taken for others by their place.
TEST_F(CubeSQLReplyCheckTest, ATableInfoReplyWithAColumnMissingIsRefused)
{
    const struct {
        const char *name;
        const char *columns;
    } cases[] = {
        {"notnull missing, another in its stead", "cid, name, type, dflt_value, pk, 0 AS hidden"},
        {"pk missing, another in its stead", "cid, name, type, \"notnull\", dflt_value, 0 AS hidden"},
        {"name missing", "cid, type, \"notnull\", dflt_value, pk, 0 AS hidden"},
    };
    for (const auto &shape : cases) {
        SCOPED_TRACE(shape.name);
        auto c = connected();
        const QByteArray reply =
            replyTo(*c, QStringLiteral("SELECT %1 FROM pragma_table_info('items')").arg(QLatin1String(shape.columns)));
        server.answerRawFor(platform::tableInfoQuery(QStringLiteral("items")), reply);
        EXPECT_FALSE(c->FieldSchema(QStringLiteral("items")));
        EXPECT_EQ(c->ErrorCode(), clienterror::UnexpectedReply) << c->ErrorMessage().toStdString();
        EXPECT_FALSE(c->IsConnected());
    }
    // The server's own table info is read as the local file's is.
    const RecordSetRef fields = connected()->FieldSchema(QStringLiteral("items"));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->RecordCount(), 2);
}

// 2,000 rows of one 16,000-character text: the rows themselves cost next to nothing, their
// values 32 MB, twice that once decoded and shown. Under a budget of 16 MB the reply is refused
// before any row is decoded, with the message of a load stopped at the budget; each value alone
// is far within it. Under a budget that holds it, it comes through whole.
TEST_F(CubeSQLReplyCheckTest, AReplyWhoseValuesAloneExceedTheBudgetIsRefused)
{
    constexpr int kRows = 2000;
    SqlFixture::run(server.addDatabase(QStringLiteral("wide")),
                    QStringLiteral("CREATE TABLE notes(body TEXT);"
                                   "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < %1) "
                                   "INSERT INTO notes SELECT replace(hex(zeroblob(8000)), '0', 'x') FROM k;")
                        .arg(kRows));
    const struct {
        const char *limit;
        bool refused;
    } cases[] = {{"16777216", true}, {"536870912", false}};
    for (const auto &budget : cases) {
        SCOPED_TRACE(budget.limit);
        auto c = connected();
        c->SQLExecute(QStringLiteral("USE DATABASE wide"));
        qputenv("QS_MEMORY_LIMIT", budget.limit);
        const RecordSetRef rows = c->SQLSelect(QStringLiteral("SELECT body FROM notes"));
        qunsetenv("QS_MEMORY_LIMIT");
        if (budget.refused) {
            EXPECT_FALSE(rows);
            EXPECT_EQ(c->ErrorCode(), clienterror::OutOfMemory) << c->ErrorMessage().toStdString();
            EXPECT_EQ(c->ErrorMessage(), platform::MemoryBudget::StoppedMessage(0, kRows));
        } else {
            ASSERT_TRUE(rows) << c->ErrorMessage().toStdString();
            EXPECT_EQ(rows->RecordCount(), kRows);
        }
    }
}

// A reply cut half-way ends the connection: each later call on it says that the server closed
// it, as the cut one did, not merely that there is no connection.
TEST_F(CubeSQLReplyCheckTest, CallsAfterACutReplySayTheServerClosedTheConnection)
{
    auto c = connected();
    server.setFault(CubeSQLTestServer::Fault::CutReply);
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT id, name FROM items")));
    const QString cut = c->ErrorMessage();
    EXPECT_EQ(cut, QStringLiteral("The server closed the connection.")) << cut.toStdString();
    for (const char *next : {"PRAGMA index_list('items')", "SELECT name FROM items"}) {
        SCOPED_TRACE(next);
        EXPECT_FALSE(c->SQLSelect(QString::fromLatin1(next)));
        EXPECT_EQ(c->ErrorCode(), clienterror::NotConnected);
        EXPECT_EQ(c->ErrorMessage(), cut);
    }
    // Connected again, a call no longer speaks of the old connection.
    ASSERT_TRUE(c->Connect());
    c->Close();
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT name FROM items")));
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("Not connected to a cubeSQL server."));
}

// The check of an idle connection answered with bytes that are no reply: the window is told
// its answer was not understood, not that the server did not answer; one left unanswered is.
TEST_F(CubeSQLReplyCheckTest, AnIdleCheckAnsweredWithGarbageIsToldAsNotUnderstood)
{
    const struct {
        const char *name;
        bool garbage; // else the server falls silent
        QString told;
    } cases[] = {
        {"garbage", true, platform::cubesql::idleCheckNotUnderstood()},
        {"no answer", false, platform::cubesql::idleCheckUnanswered()},
    };
    for (const auto &answer : cases) {
        SCOPED_TRACE(answer.name);
        std::mutex toldMutex;
        QStringList told;
        auto c = connected();
        c->Intervals.idleCheckMs = 300;
        c->Intervals.timeoutSeconds = 1;
        c->ConnectionLost = [&](const QString &text) {
            const std::lock_guard lock(toldMutex);
            told << text;
        };
        ASSERT_TRUE(c->Connect());
        if (answer.garbage)
            server.answerRawFor(
                QStringLiteral("PING"),
                QByteArray("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n"));
        else
            server.setSilent(true);
        ASSERT_TRUE(eventually([&] {
            const std::lock_guard lock(toldMutex);
            return !told.isEmpty();
        }));
        const std::lock_guard lock(toldMutex);
        EXPECT_EQ(told, QStringList{answer.told});
        server.setSilent(false);
    }
}

} // namespace
