// The cubeSQL client against our loopback test server, backed by real SQLite files: logging in,
// choosing a database, statements, transactions and what the client keeps of a password.
#include "CubeSQLServerFixture.h"

// Drives the client end to end and compares two sides: what the client reports after a call, and
// what the server recorded of the requests. A test takes its client from client(), which has yet
// to log in, or from connected(), which is ready for statements. The outcome of a call is read
// from ErrorCode() and ErrorMessage(), which a later call replaces, so they are checked before
// anything else is sent. A failed SQLSelect gives a null RecordSetRef, hence the assertions before
// rows are read.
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
    // Fatal, because the two checks below index the first two requests.
    ASSERT_GE(requests.size(), 2u);
    // The NUL is added by hand: a QByteArray built from a literal leaves the terminator out of its
    // size.
    EXPECT_EQ(requests[0].fields.front(), QByteArray("d033e22ae348aeb5660fc2140aec35850c4da997") + '\0');
    EXPECT_EQ(requests[1].fields.front().size(), 20);
    EXPECT_EQ(server.sqlTexts(), QStringList({"SET AUTOCOMMIT TO ON", "SHOW DATABASES WITH DETAILS",
                                              "USE DATABASE main", "SHOW TABLES", "SELECT * FROM items ORDER BY id"}));
    for (const auto &r : requests) {
        if (r.command == 2 || r.command == 3) {
            EXPECT_TRUE(r.fields.front().endsWith('\0'));
        }
    }
}

TEST_F(CubeSQLServerTest, RefusedLoginReportsTheServersCodeAndText)
{
    // The first case differs from the accepted password only in the case of one letter, so a
    // comparison that ignored case would let it in.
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
        // The code and text are the same in all three cases, so the reply does not tell whether
        // the name or the password was wrong.
        EXPECT_EQ(db->ErrorCode(), 7056) << c.name;
        EXPECT_EQ(db->ErrorMessage(), QStringLiteral("Wrong user name or password.")) << c.name;
        EXPECT_FALSE(db->IsConnected()) << c.name;
        // A refused login must not leave a half-open connection behind: the next statement ends in
        // the client's own error.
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
    // Inside the quotes '' stands for one quote, so the server looks for o'brien db.
    c->SQLExecute(QStringLiteral("USE DATABASE 'o''brien db'"));
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    RecordSetRef rs = c->SQLSelect(QStringLiteral("SELECT x FROM other"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(column(rs, 1), QStringList({"7"}));

    // An unknown database is the server's error; the connection stays usable and on its database.
    c->SQLExecute(QStringLiteral("USE DATABASE nowhere"));
    EXPECT_EQ(c->ErrorCode(), 1);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("Database nowhere does not exist."));
    // The table other is read again without a new USE, which shows that the failed switch left the
    // database as it was.
    EXPECT_TRUE(c->SQLSelect(QStringLiteral("SELECT x FROM other")));
    EXPECT_EQ(c->ErrorCode(), 0);
}

TEST_F(CubeSQLServerTest, ServerErrorsKeepTheConnectionUsable)
{
    auto c = connected();
    EXPECT_FALSE(c->SQLSelect(QStringLiteral("SELECT * FROM missing")));
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("no such table: missing"));
    // Row 1 exists already, so the insert breaks the key's uniqueness.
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
    // Lower case and a trailing semicolon: the flag has to follow the statement however it is
    // spelled.
    c->SQLExecute(QStringLiteral("set autocommit to off;"));
    EXPECT_FALSE(c->AutoCommit);
    // A client that set the flag on sending, not on the server's acceptance, would end up with
    // AutoCommit true here.
    server.failStatement(QStringLiteral("SET AUTOCOMMIT TO ON"), 9, QStringLiteral("refused"));
    c->SQLExecute(QStringLiteral("SET AUTOCOMMIT TO ON"));
    EXPECT_EQ(c->ErrorCode(), 9);
    EXPECT_EQ(c->ErrorMessage(), QStringLiteral("refused"));
    EXPECT_FALSE(c->AutoCommit);
}

TEST_F(CubeSQLServerTest, InsertRecordRoundTripsEveryKindOfValue)
{
    auto c = connected();
    platform::DatabaseRecord record;
    record.IntegerColumn(QStringLiteral("id"), 10);
    // A whole number on purpose: sent as a plain 2 it could be stored as an integer, which
    // typeof(price) would show.
    record.DoubleColumn(QStringLiteral("price"), 2.0);
    // The length is given because the text holds a NUL: it's is 4 bytes, the NUL 1, the space 1
    // and the accented letter 2, together 8. Without it the text would end after it's.
    record.Column(QStringLiteral("name"), QString::fromUtf8("it's\0 \xC3\xA9", 8));
    // 0xFF never occurs in valid UTF-8, so a blob that passed through text on its way would come
    // back changed.
    record.BlobColumn(QStringLiteral("data"), QByteArray("\0\xFF'", 3));
    c->InsertRecord(QStringLiteral("items"), record);
    ASSERT_EQ(c->ErrorCode(), 0) << c->ErrorMessage().toStdString();
    EXPECT_EQ(c->LastRowID(), 10);

    RecordSetRef rs =
        c->SQLSelect(QStringLiteral("SELECT id, price, typeof(price), name, data FROM items WHERE id = 10"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    // Cells count from 0 here, while column() counts from 1: row[1] is the price.
    const auto row = rs->rows().front();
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
    // The three lists run in parallel, one entry for each column of the table: price is the
    // second, with 7 and 0.
    EXPECT_EQ(column(fields, 1), QStringList({"id", "price", "name", "data"}));
    EXPECT_EQ(column(fields, 2), QStringList({"3", "7", "5", "16"}));
    EXPECT_EQ(column(fields, 3), QStringList({"1", "0", "0", "0"}));
    // The name is passed as it is, with its bare quote; quoting it is the client's job.
    RecordSetRef odd = c->FieldSchema(QStringLiteral("odd \"name"));
    ASSERT_TRUE(odd);
    EXPECT_EQ(column(odd, 1), QStringList({"a"}));
}

TEST_F(CubeSQLServerTest, CommitKeepsAndRollbackDropsTheTransactionsRows)
{
    auto c = connected();
    // A failed query gives -1, so it cannot pass for an empty table's 0. The query also replaces
    // the error code, which is why the code is checked before count() is called.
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
    // With the transaction already ended by the first Commit, a second one has nothing to commit
    // and must report the server's error.
    c->Commit();
    EXPECT_EQ(c->ErrorCode(), SQLITE_ERROR);
    EXPECT_TRUE(c->ErrorMessage().contains(QStringLiteral("no transaction")));
}

// A server password keeps the process out of core dumps and attaches from its login on (in a
// child that starts dumpable), and the connection's copy of it is wiped when it closes.
TEST_F(CubeSQLServerTest, APasswordKeepsTheProcessOutOfDumpsAndIsWipedOnClose)
{
    // The dumpable mark belongs to the whole process, so a child is used to start from a known
    // state and leave the test process's own mark alone.
    const pid_t child = ::fork();
    // The alarm ends a child that hangs, so the parent's wait returns. _exit leaves at once,
    // without running the exit handlers or the remaining tests in the copy.
    if (child == 0) {
        ::alarm(20);
        ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
        CubeSQLServer login;
        login.Password = QStringLiteral("s3cret");
        login.Port = 0; // refused before any connection: the mark comes first
        login.Connect();
        ::_exit(platform::SecretMemory::Dumpable() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Exit code 0 means the mark was cleared. A child killed by a signal has no exit code, so
    // WIFEXITED is asked first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    auto c = client();
    ASSERT_TRUE(c->Connect());
    // Afterwards the object holds no password: a caller that wants to log in again has to set it
    // first.
    c->Close();
    EXPECT_TRUE(c->Password.isEmpty());
}
