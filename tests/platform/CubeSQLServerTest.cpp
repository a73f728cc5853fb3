// The cubeSQL client against our loopback test server, backed by real SQLite files.
#include "platform/DatabaseRecord.h"
#include "platform/cubesql/CubeSQLProtocol.h"
#include "platform/cubesql/CubeSQLServer.h"
#include "support/CubeSQLTestServer.h"
#include "support/TempDir.h"

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>
#include <sqlite3.h>

using platform::CubeSQLServer;
using platform::RecordSetRef;
using platform::ValueType;
namespace clienterror = platform::cubesql::clienterror;

namespace {

// Runs `sql` on the file in one transaction (one sync to disk, which keeps the fixture fast).
void runSql(const QString &file, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
    char *message = nullptr;
    const QByteArray script = QByteArray("BEGIN;") + sql + ";COMMIT;";
    EXPECT_EQ(sqlite3_exec(db, script.constData(), nullptr, nullptr, &message), SQLITE_OK) << message;
    sqlite3_free(message);
    sqlite3_close(db);
}

class CubeSQLServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        runSql(server.addDatabase(QStringLiteral("main")),
               "CREATE TABLE items(id INTEGER PRIMARY KEY, price REAL, name TEXT, data BLOB);"
               "INSERT INTO items VALUES (1, 2.5, 'caf\xC3\xA9', x'610062');"
               "INSERT INTO items VALUES (2, NULL, NULL, NULL);"
               "INSERT INTO items VALUES (3, -1e300, 'nul', x'');"
               "CREATE TABLE \"odd \"\"name\"(a);");
        runSql(server.addDatabase(QStringLiteral("o'brien db")), "CREATE TABLE other(x); INSERT INTO other VALUES(7);");
        server.addDatabase(QStringLiteral("empty"));
    }

    std::unique_ptr<CubeSQLServer> client(const QString &user = QStringLiteral("admin"),
                                          const QString &password = QStringLiteral("s3cret"))
    {
        auto c = std::make_unique<CubeSQLServer>();
        c->Host = QStringLiteral("127.0.0.1");
        c->Port = server.port();
        c->UserName = user;
        c->Password = password;
        c->TimeoutSeconds = 2;
        return c;
    }

    std::unique_ptr<CubeSQLServer> connected(const QString &database = QStringLiteral("main"))
    {
        auto c = client();
        EXPECT_TRUE(c->Connect()) << c->ErrorMessage().toStdString();
        c->SQLExecute(QStringLiteral("USE DATABASE ") + database);
        EXPECT_FALSE(c->Error()) << c->ErrorMessage().toStdString();
        return c;
    }

    static QStringList column(const RecordSetRef &rs, int field)
    {
        QStringList values;
        for (const auto &row : rs->rows())
            values.append(row[size_t(field - 1)].StringValue());
        return values;
    }

    TempDir dir;
    CubeSQLTestServer server{dir.root(), QStringLiteral("admin"), QStringLiteral("s3cret")};
};

// The rows of `SELECT * FROM items ORDER BY id` as the client must see them.
void expectItems(const RecordSetRef &rs)
{
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 3);
    ASSERT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(rs->ColumnName(1), QStringLiteral("id"));
    EXPECT_EQ(rs->ColumnName(4), QStringLiteral("data"));
    const auto &rows = rs->rows();
    EXPECT_EQ(rows[0][0].type, ValueType::Integer);
    EXPECT_EQ(rows[0][0].integer, 1);
    EXPECT_EQ(rows[0][1].type, ValueType::Real);
    EXPECT_DOUBLE_EQ(rows[0][1].real, 2.5);
    EXPECT_EQ(rows[0][2].type, ValueType::Text);
    EXPECT_EQ(rows[0][2].bytes, QByteArray("caf\xC3\xA9"));
    EXPECT_EQ(rows[0][3].type, ValueType::Blob);
    EXPECT_EQ(rows[0][3].bytes, QByteArray("a\0b", 3));
    for (size_t f = 1; f < rows[1].size(); ++f)
        EXPECT_TRUE(rows[1][f].IsNull()) << f;
    // The text "nul" is a value, not NULL.
    EXPECT_FALSE(rows[2][2].IsNull());
    EXPECT_EQ(rows[2][2].bytes, QByteArray("nul"));
    EXPECT_DOUBLE_EQ(rows[2][1].real, -1e300);
}

} // namespace

TEST_F(CubeSQLServerTest, ConnectListSwitchAndSelectRows)
{
    auto c = client();
    ASSERT_TRUE(c->Connect()) << c->ErrorMessage().toStdString();
    c->SQLExecute(QStringLiteral("SET AUTOCOMMIT TO ON"));
    EXPECT_EQ(c->ErrorCode(), 0);

    RecordSetRef databases = c->SQLSelect(QStringLiteral("SHOW DATABASES WITH DETAILS"));
    ASSERT_TRUE(databases);
    EXPECT_EQ(column(databases, 1), QStringList({"main", "o'brien db", "empty"}));

    c->SQLExecute(QStringLiteral("USE DATABASE main"));
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    RecordSetRef tables = c->SQLSelect(QStringLiteral("SHOW TABLES"));
    ASSERT_TRUE(tables);
    EXPECT_EQ(column(tables, 1), QStringList({"items", "odd \"name"}));
    expectItems(c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id")));

    // The server saw the hashed user name of the login, and every statement NUL-terminated.
    const auto requests = server.requests();
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests[0].fields.front(), QByteArray("d033e22ae348aeb5660fc2140aec35850c4da997") + '\0');
    EXPECT_EQ(requests[1].fields.front().size(), 20);
    EXPECT_EQ(server.sqlTexts(), QStringList({"SET AUTOCOMMIT TO ON", "SHOW DATABASES WITH DETAILS",
                                              "USE DATABASE main", "SHOW TABLES",
                                              "SELECT * FROM items ORDER BY id"}));
    for (const auto &r : requests) {
        if (r.command == 2 || r.command == 3) {
            EXPECT_TRUE(r.fields.front().endsWith('\0'));
        }
    }
}

TEST_F(CubeSQLServerTest, RefusedLoginReportsTheServersCodeAndText)
{
    const struct {
        const char *name;
        QString user, password;
    } cases[] = {
        {"wrong password", "admin", "S3cret"},
        {"wrong user", "root", "s3cret"},
        {"empty password", "admin", ""},
    };
    for (const auto &c : cases) {
        auto db = client(c.user, c.password);
        EXPECT_FALSE(db->Connect()) << c.name;
        EXPECT_EQ(db->ErrorCode(), 7056) << c.name;
        EXPECT_EQ(db->ErrorMessage(), QStringLiteral("Wrong user name or password.")) << c.name;
        EXPECT_FALSE(db->IsConnected()) << c.name;
        db->SQLExecute(QStringLiteral("PING"));
        EXPECT_EQ(db->ErrorCode(), clienterror::NotConnected) << c.name;
    }
    // The password itself never went over the wire.
    for (const auto &r : server.requests())
        EXPECT_FALSE(r.payload.contains("s3cret"));
    auto good = client();
    EXPECT_TRUE(good->Connect());
}

TEST_F(CubeSQLServerTest, DatabaseNamesWithQuotesSwitchWhenQuotedAndDoubled)
{
    auto c = client();
    ASSERT_TRUE(c->Connect());
    c->SQLExecute(QStringLiteral("USE DATABASE 'o''brien db'"));
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT x FROM other"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(column(rs, 1), QStringList({"7"}));

    // An unknown database is the server's error; the connection stays usable and on its database.
    c->SQLExecute(QStringLiteral("USE DATABASE nowhere"));
    EXPECT_EQ(c->ErrorCode(), 1);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("Database nowhere does not exist."));
    EXPECT_TRUE(c->SQLSelect(QStringLiteral("SELECT x FROM other")));
    EXPECT_EQ(c->ErrorCode(), 0);
}

TEST_F(CubeSQLServerTest, EveryReplyShapeDecodesToTheSameRows)
{
    const struct {
        const char *name;
        bool compress, rowid, tables, fragmented, nulText;
        int rowsPerPacket;
    } cases[] = {
        {"plain", false, false, false, false, false, 0},
        {"compressed", true, false, false, false, false, 0},
        {"chunked one row per packet", false, false, false, false, false, 1},
        {"chunked, two rows then one", false, false, false, false, false, 2},
        {"rowid column and table names", false, true, true, false, false, 0},
        {"written one byte at a time", false, false, false, true, false, 0},
        {"text with a terminating NUL", false, false, false, false, true, 0},
        {"everything at once", true, true, true, true, true, 2},
    };
    auto c = connected();
    for (const auto &shape : cases) {
        SCOPED_TRACE(shape.name);
        server.setCompressReplies(shape.compress);
        server.setRowidColumn(shape.rowid);
        server.setTableNames(shape.tables);
        server.setFragmentedWrites(shape.fragmented);
        server.setNulTerminatedText(shape.nulText);
        server.setRowsPerPacket(shape.rowsPerPacket);
        server.clearRequests();
        RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT * FROM items ORDER BY id"));
        EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
        expectItems(rs);
        // Each packet of a chunked cursor was acknowledged before the next one came.
        const int packets = shape.rowsPerPacket ? (3 + shape.rowsPerPacket - 1) / shape.rowsPerPacket : 1;
        const auto requests = server.requests();
        EXPECT_EQ(int(requests.size()), 1 + (packets > 1 ? packets : 0));
        // An empty result keeps its columns in every shape.
        RecordSetRef none = c->SQLSelect(QStringLiteral("SELECT id, name FROM items WHERE id > 99"));
        ASSERT_TRUE(none);
        EXPECT_EQ(none->RecordCount(), 0);
        EXPECT_EQ(none->FieldCount(), 2);
    }
}

TEST_F(CubeSQLServerTest, ServerErrorsKeepTheConnectionUsable)
{
    auto c = connected();
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM missing")));
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("no such table: missing"));
    c->SQLExecute(QStringLiteral("INSERT INTO items(id) VALUES (1)"));
    EXPECT_EQ(c->ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_TRUE(c->ErrorMessage().contains(QStringLiteral("UNIQUE")));
    EXPECT_TRUE(c->SQLSelect(QStringLiteral("SELECT 1")));
    EXPECT_EQ(c->ErrorCode(), 0);
    EXPECT_TRUE(c->IsConnected());
}

TEST_F(CubeSQLServerTest, AutoCommitFollowsTheStatementsTheServerAccepted)
{
    auto c = connected();
    EXPECT_TRUE(c->AutoCommit);
    c->SQLExecute(QStringLiteral("set autocommit to off;"));
    EXPECT_FALSE(c->AutoCommit);
    server.failStatement(QStringLiteral("SET AUTOCOMMIT TO ON"), 9, QStringLiteral("refused"));
    c->SQLExecute(QStringLiteral("SET AUTOCOMMIT TO ON"));
    EXPECT_EQ(c->ErrorCode(), 9);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("refused"));
    EXPECT_FALSE(c->AutoCommit);
}

TEST_F(CubeSQLServerTest, FaultsEndInAnErrorNotAHang)
{
    using Fault = CubeSQLTestServer::Fault;
    const struct {
        const char *name;
        Fault fault;
        int code;
    } cases[] = {
        {"no reply", Fault::NoReply, clienterror::Timeout},
        {"connection dropped", Fault::DropConnection, clienterror::ConnectionClosed},
        {"bad signature", Fault::BadSignature, clienterror::BadSignature},
        {"reply cut in half", Fault::CutReply, clienterror::ConnectionClosed},
    };
    for (const auto &f : cases) {
        SCOPED_TRACE(f.name);
        auto c = connected();
        c->TimeoutSeconds = 1;
        server.setFault(f.fault);
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM items")));
        EXPECT_LT(timer.elapsed(), 3000);
        EXPECT_EQ(c->ErrorCode(), f.code);
        EXPECT_FALSE(c->ErrorMessage().isEmpty());
        // The stream is out of step: the client stops using it.
        EXPECT_FALSE(c->IsConnected());
        c->SQLExecute(QStringLiteral("PING"));
        EXPECT_EQ(c->ErrorCode(), clienterror::NotConnected);
    }
}

TEST_F(CubeSQLServerTest, ServerGoneOrAbsentIsAnError)
{
    auto c = connected();
    server.stop();
    QElapsedTimer timer;
    timer.start();
    c->SQLExecute(QStringLiteral("PING"));
    EXPECT_EQ(c->ErrorCode(), clienterror::ConnectionClosed);
    EXPECT_LT(timer.elapsed(), 1000);

    // Nobody listens on the port any more; a port out of range is refused before connecting.
    auto refused = client();
    EXPECT_FALSE(refused->Connect());
    EXPECT_EQ(refused->ErrorCode(), clienterror::ConnectFailed);
    EXPECT_TRUE(refused->ErrorMessage().startsWith(QStringLiteral("Unable to connect to 127.0.0.1:")));
    for (int64_t port : {int64_t(0), int64_t(70000)}) {
        refused->Port = port;
        EXPECT_FALSE(refused->Connect());
        EXPECT_EQ(refused->ErrorCode(), clienterror::ConnectFailed);
    }
}

TEST_F(CubeSQLServerTest, InsertRecordRoundTripsEveryKindOfValue)
{
    auto c = connected();
    platform::DatabaseRecord record;
    record.IntegerColumn(QStringLiteral("id"), 10);
    record.DoubleColumn(QStringLiteral("price"), 2.0);
    record.Column(QStringLiteral("name"), QString::fromUtf8("it's\0 \xC3\xA9", 8));
    record.BlobColumn(QStringLiteral("data"), QByteArray("\0\xFF'", 3));
    c->InsertRecord(QStringLiteral("items"), record);
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    EXPECT_EQ(c->LastRowID(), 10);

    RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT id, price, typeof(price), name, data FROM items WHERE id = 10"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    const auto &row = rs->rows().front();
    EXPECT_EQ(row[1].real, 2.0);
    EXPECT_EQ(row[2].bytes, QByteArray("real"));
    EXPECT_EQ(row[3].bytes, QByteArray("it's\0 \xC3\xA9", 8));
    EXPECT_EQ(row[4].bytes, QByteArray("\0\xFF'", 3));

    // A hostile table name is quoted; an empty record inserts the defaults.
    c->InsertRecord(QStringLiteral("odd \"name"), platform::DatabaseRecord());
    EXPECT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    c->InsertRecord(QStringLiteral("missing"), record);
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
}

TEST_F(CubeSQLServerTest, SchemasHaveTheLocalDatabasesShape)
{
    auto c = connected();
    RecordSetRef tables = c->TableSchema();
    ASSERT_TRUE(tables);
    EXPECT_EQ(column(tables, 1), QStringList({"items", "odd \"name"}));

    RecordSetRef fields = c->FieldSchema(QStringLiteral("items"));
    ASSERT_TRUE(fields);
    EXPECT_EQ(column(fields, 1), QStringList({"id", "price", "name", "data"}));
    EXPECT_EQ(column(fields, 2), QStringList({"3", "7", "5", "16"}));
    EXPECT_EQ(column(fields, 3), QStringList({"1", "0", "0", "0"}));
    RecordSetRef odd = c->FieldSchema(QStringLiteral("odd \"name"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(column(odd, 1), QStringList({"a"}));
}

TEST_F(CubeSQLServerTest, CommitKeepsAndRollbackDropsTheTransactionsRows)
{
    auto c = connected();
    const auto count = [&] {
        RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT count(*) FROM items"));
        return rs ? rs->rows().front().front().integer : -1;
    };
    c->SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
    c->SQLExecute(QStringLiteral("DELETE FROM items"));
    c->Rollback();
    EXPECT_EQ(c->ErrorCode(), 0);
    EXPECT_EQ(count(), 3);
    c->SQLExecute(QStringLiteral("BEGIN TRANSACTION"));
    c->SQLExecute(QStringLiteral("DELETE FROM items WHERE id = 1"));
    c->Commit();
    EXPECT_EQ(c->ErrorCode(), 0);
    EXPECT_EQ(count(), 2);
    c->Commit();
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
    EXPECT_TRUE(c->ErrorMessage().contains(QStringLiteral("no transaction")));
}
