// The database facade of a window connected to a cubeSQL server (our loopback test server):
// the transaction mark follows the connection's AutoCommit for statements and the window's
// mode for inserts; failures are silent; no BEGIN is ever sent.
#include "core/SuperDatabaseClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "support/CubeSQLTestServer.h"
#include "support/ScriptedUI.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class FacadeServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        // The table is made straight in the server's database file through SQLite, and that handle
        // is closed before the client connects, so setting up the schema sends no request.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(server.addDatabase(QStringLiteral("main")).toUtf8().constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        auto connection = std::make_shared<platform::CubeSQLServer>();
        connection->Host = QStringLiteral("127.0.0.1");
        connection->Port = server.port();
        connection->UserName = QStringLiteral("admin");
        connection->Password = QStringLiteral("s3cret");
        connection->Intervals.timeoutSeconds = 5;
        ASSERT_TRUE(connection->Connect()) << connection->ErrorMessage().toStdString();
        // Chooses the database that the statements of the tests run in. SQLExecute hands back no
        // result here, so the error code is checked on its own.
        connection->SQLExecute(QStringLiteral("USE DATABASE main"));
        ASSERT_EQ(connection->ErrorCode(), 0);

        window.mySuperDb = std::make_shared<SuperDatabaseClass>();
        window.mySuperDb->parentwindow = &window;
        // The facade has no connection of its own: it reaches this one through parentwindow, so
        // the window needs both the handle and the flag that follows.
        window.myServerdb = connection;
        window.AMConnectedtoServer = true;
        ScriptedUI::instance().reset();
    }

    SuperDatabaseClass &facade() { return *window.mySuperDb; }

    TempDir dir;
    // Built from dir, so it has to be declared after it. The window comes last and is therefore
    // destroyed first, while the server and its directory still exist. The name and password have
    // to match those SetUp logs in with.
    CubeSQLTestServer server{dir.root(), QStringLiteral("admin"), QStringLiteral("s3cret")};
    TABLEBROWSER window;
};

struct ServerCase {
    const char *name;
    bool connectionAutoCommit;
    bool windowAutoCommit;
    bool insert;           // insertrecord instead of SQLExecute
    const char *statement; // for SQLExecute
    bool marked;
};

// Apart from the failing statement, each row sets the two flags to opposite values, so a mark that
// followed the wrong one would fail the row. With the connection's flag on and the window's off,
// the statement stays unmarked while the insert is marked.
const ServerCase kServerCases[] = {
    {"statement, connection autocommit off: marks", false, true, false, "INSERT INTO t VALUES(1)", true},
    {"failing statement: silent, not marked", false, false, false, "INSERT INTO nosuch VALUES(1)", false},
    {"statement, connection autocommit on: not marked", true, false, false, "INSERT INTO t VALUES(1)", false},
    {"insert, window autocommit off: marks", true, false, true, "", true},
    {"insert, window autocommit on: not marked", false, true, true, "", false},
};

TEST_F(FacadeServerTest, TransactionMarkFollowsTheRightAutocommitFlag)
{
    for (const ServerCase &c : kServerCases) {
        SCOPED_TRACE(c.name);
        window.myServerdb->AutoCommit = c.connectionAutoCommit;
        facade().setAUTOCOMMIT(c.windowAutoCommit);
        // The rows share one window, connection and server, so the mark, the request log and the
        // UI record are cleared each time. The mark left by the first row would otherwise fail a
        // later row that expects none.
        window.setINTRANSACTION(false);
        server.clearRequests();
        ScriptedUI::instance().reset();

        if (c.insert) {
            platform::DatabaseRecord record;
            record.IntegerColumn(QStringLiteral("x"), 1);
            facade().insertrecord(QStringLiteral("t"), record);
        } else {
            facade().SQLExecute(QString::fromUtf8(c.statement));
        }

        EXPECT_EQ(window.INTRANSACTION(), c.marked);
        EXPECT_EQ(ScriptedUI::instance().beeps, 0);
        EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
        for (const QString &sql : server.sqlTexts())
            EXPECT_FALSE(sql.contains(QStringLiteral("BEGIN"), Qt::CaseInsensitive)) << sql.toStdString();
    }
}

TEST_F(FacadeServerTest, LocalOnlyOperationsDoNothingOnAServer)
{
    // Both calls return without an error on a server connection instead of reporting that they do
    // not apply, so a caller cannot learn from errorcode() that nothing was encrypted.
    facade().encrypt(QStringLiteral("key"));
    facade().decrypt();
    EXPECT_EQ(facade().errorcode(), 0);
    EXPECT_FALSE(facade().Databasefile().IsValid());
    // The test server keeps no statistics: no "engine_version" row, so no version.
    EXPECT_EQ(facade().version(), QString());
    // Shows that version() did ask the server, so the empty version comes from the answer and not
    // from a skipped request.
    EXPECT_TRUE(server.sqlTexts().contains(QStringLiteral("Select detailed statistics")));
}

// The plain protocol cannot bind: the values travel as literals the server reads back as the
// same values, and a value without a parameter is refused before anything is sent.
TEST_F(FacadeServerTest, BoundValuesTravelAsLiterals)
{
    using platform::DatabaseValue;
    // The quotes and the semicolon would end the literal early if they were pasted in as they
    // stand. Each quote is doubled on the way, so It's' travels as It''s'' and the rest stays
    // inside the text.
    const QString text = QStringLiteral("It's'); DROP TABLE t; --");
    facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(?)"), {DatabaseValue::fromText(text)});
    EXPECT_EQ(facade().errorcode(), 0) << facade().errormessage().toStdString();
    EXPECT_TRUE(server.sqlTexts().contains(QStringLiteral("INSERT INTO t VALUES('It''s''); DROP TABLE t; --')")));
    // One above the smallest 64-bit integer, which C++ cannot write as a plain negated literal.
    facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(?)"), {DatabaseValue::fromInteger(-9223372036854775807)});
    EXPECT_EQ(facade().errorcode(), 0) << facade().errormessage().toStdString();

    // Column x has no declared type, so SQLite keeps text as text and integers as integers. A
    // count of 2 means that both values came back equal and of the same kind, and that table t is
    // still there.
    auto rows = facade().SQLSelect(QStringLiteral("SELECT count(*) FROM t WHERE x = ? OR x = ?"),
                                   {DatabaseValue::fromText(text), DatabaseValue::fromInteger(-9223372036854775807)});
    ASSERT_TRUE(rows) << facade().errormessage().toStdString();
    EXPECT_EQ(rows->IdxField(1).IntegerValue(), 2);

    // The number of requests so far; the same number at the end proves that neither refused call
    // reached the server.
    const qsizetype sent = server.sqlTexts().size();
    // Two values for one placeholder, and in the SELECT below one value for none. Both are refused
    // with the same code, and the SELECT gives no record set.
    facade().SQLExecute(QStringLiteral("INSERT INTO t VALUES(?)"), {DatabaseValue(), DatabaseValue()});
    EXPECT_EQ(facade().errorcode(), 25);
    EXPECT_FALSE(facade().SQLSelect(QStringLiteral("SELECT 1"), {DatabaseValue()}));
    EXPECT_EQ(facade().errorcode(), 25);
    EXPECT_EQ(server.sqlTexts().size(), sent);
    EXPECT_EQ(ScriptedUI::instance().beeps, 0); // server failures stay silent
}

} // namespace
