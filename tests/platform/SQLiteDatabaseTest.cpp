/*
 * Runs the SQLite wrapper against real database files and checks both its results and the error
 * code and text it leaves behind. The fixture gives each test a newly created, open database, and
 * its two helpers run statements that must succeed and collect a query's first column as text.
 * Errors are state on the database object, overwritten by the next call, so a test reads them
 * right after the call it checks. A few tests go round the wrapper, through a second SQLite
 * connection or the raw handle, to set up locking and sharing between threads.
 */
#include "platform/sqlite/DatabaseRecord.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/sqlite/RowSink.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/text/SqlText.h"

#include "support/TempDir.h"

#include <QtCore/QFile>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace platform;

namespace {

// GoogleTest builds a new fixture object for each test, so no table, row or error carries over
// from one test to the next.
class SQLiteDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.DatabaseFile = dir.path(QStringLiteral("test.sqlite"));
        // A fatal failure here makes GoogleTest skip the test body, so a body may take an open
        // database for granted.
        ASSERT_TRUE(db.CreateDatabaseFile()) << db.ErrorMessage().toStdString();
    }

    // Runs `sql` and fails the test when it reports an error.
    void exec(const QString &sql)
    {
        db.SQLExecute(sql);
        // The ASSERT leaves only this helper: after a failure the calling test is marked failed
        // but still goes on to its next line.
        ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    }

    // Field 1 of every row of `query`, as text.
    QStringList column(const QString &query)
    {
        QStringList values;
        RecordSetRef rs = db.SQLSelect(query);
        if (!rs) {
            // ASSERT macros need a function returning void, so a failed query is recorded with
            // ADD_FAILURE and an empty list returned. An empty list without a recorded failure
            // therefore means a query with no rows.
            ADD_FAILURE() << db.ErrorMessage().toStdString();
            return values;
        }
        for (; !rs->EOF_(); rs->MoveNext())
            values.append(rs->IdxField(1).StringValue());
        return values;
    }

    // Declared before db and so destroyed after it: the database object is gone before its folder
    // object is.
    TempDir dir;
    SQLiteDatabase db;
};

} // namespace

TEST_F(SQLiteDatabaseTest, ConnectRefusesMissingFilesAndFilesThatAreNoDatabase)
{
    SQLiteDatabase other;
    other.DatabaseFile = dir.path(QStringLiteral("missing.sqlite"));
    EXPECT_FALSE(other.Connect());
    EXPECT_EQ(other.ErrorCode(), SQLITE_CANTOPEN);
    EXPECT_FALSE(QFile::exists(other.DatabaseFile)); // never created by Connect

    QFile text(dir.path(QStringLiteral("notes.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The content matters: SQLite takes an empty file for an empty database, while 4096 bytes of
    // 'x' have no valid header. SQLite opens files lazily, so Connect can only report this if it
    // reads from the file.
    text.write(QByteArray(4096, 'x'));
    text.close();
    other.DatabaseFile = text.fileName();
    EXPECT_FALSE(other.Connect());
    EXPECT_EQ(other.ErrorCode(), SQLITE_NOTADB);
    EXPECT_FALSE(other.IsConnected());
    // After a failed Connect a select must give a null record set and an error, not run on a
    // half-open connection.
    EXPECT_EQ(other.SQLSelect(QStringLiteral("SELECT 1")), nullptr);
    EXPECT_NE(other.ErrorCode(), 0);
}

TEST_F(SQLiteDatabaseTest, CreateWritesADatabaseAndNeverErasesAnExistingFile)
{
    QFile file(db.DatabaseFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The header must be on disk although no table exists yet; SQLite alone writes nothing to a
    // new file until the first change.
    EXPECT_TRUE(file.read(16).startsWith("SQLite format 3"));
    file.close();

    exec(QStringLiteral("CREATE TABLE kept(a); INSERT INTO kept VALUES (1)"));
    db.Close();
    SQLiteDatabase again;
    again.DatabaseFile = db.DatabaseFile;
    // On an existing file the call succeeds and opens it; the count of 1 below shows that the row
    // written earlier survived.
    ASSERT_TRUE(again.CreateDatabaseFile());
    RecordSetRef rs = again.SQLSelect(QStringLiteral("SELECT count(*) FROM kept"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 1);
}

TEST_F(SQLiteDatabaseTest, ExecuteRunsEveryStatementAndStopsAtTheFirstFailure)
{
    // The semicolon inside '; 2' and the comment between statements would both trip code that
    // splits the text at semicolons.
    exec(QStringLiteral("CREATE TABLE a(x); INSERT INTO a VALUES (1); -- comment\n INSERT INTO a VALUES ('; 2');"));
    // No transaction encloses the batch, so the 3 stays committed when the second statement fails,
    // and the 4 is never reached.
    db.SQLExecute(QStringLiteral("INSERT INTO a VALUES (3); INSERT INTO nosuch VALUES (1); INSERT INTO a VALUES (4)"));
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR);
    EXPECT_EQ(db.ErrorMessage(), QStringLiteral("no such table: nosuch"));
    EXPECT_EQ(column(QStringLiteral("SELECT x FROM a")), QStringList({"1", "; 2", "3"}));
    EXPECT_EQ(db.ErrorCode(), 0); // the next successful call clears the error
}

TEST_F(SQLiteDatabaseTest, ErrorsReportPrimaryCodesAndTheEnginesText)
{
    exec(QStringLiteral("CREATE TABLE u(k TEXT UNIQUE NOT NULL)"));
    exec(QStringLiteral("INSERT INTO u VALUES ('a')"));
    // The primary code is the low byte of SQLite's extended one: 2067 is 8 * 256 + 19, and 19 is
    // SQLITE_CONSTRAINT. The cases cover failures while a statement is compiled (SELEC) and while
    // it runs (the constraints, COMMIT).
    struct Case {
        const char *sql;
        int code;
        const char *message;
    } cases[] = {
        {"INSERT INTO u VALUES ('a')", SQLITE_CONSTRAINT, "UNIQUE constraint failed: u.k"}, // extended 2067
        {"INSERT INTO u VALUES (NULL)", SQLITE_CONSTRAINT, "NOT NULL constraint failed: u.k"},
        {"SELEC 1", SQLITE_ERROR, "near \"SELEC\": syntax error"},
        {"COMMIT", SQLITE_ERROR, "cannot commit - no transaction is active"},
    };
    for (const Case &c : cases) {
        db.SQLExecute(QString::fromUtf8(c.sql));
        EXPECT_EQ(db.ErrorCode(), c.code) << c.sql;
        EXPECT_EQ(db.ErrorMessage(), QString::fromUtf8(c.message)) << c.sql;
    }
}

TEST_F(SQLiteDatabaseTest, SelectMaterialisesValuesWithTheirTypes)
{
    exec(QStringLiteral("CREATE TABLE v(i INTEGER, r REAL, t VARCHAR(10), b BLOB, n)"));
    // 9007199254740993 is 2^53 + 1; passed through a double it would come back as
    // 9007199254740992.
    exec(QStringLiteral("INSERT INTO v VALUES (9007199254740993, 1.5, 'O''Brien', x'00ff', NULL)"));
    // The comment after the semicolon must not count as a second statement, which SQLSelect
    // refuses.
    RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT i, r, t, b, n, i * 2 AS twice FROM v;  -- trailing note"));
    ASSERT_TRUE(rs) << db.ErrorMessage().toStdString();
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->IdxField(1).IntegerValue(), 9007199254740993LL); // beyond a double's exact range
    EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("9007199254740993"));
    EXPECT_EQ(rs->IdxField(2).StringValue(), QStringLiteral("1.5"));
    EXPECT_EQ(rs->IdxField(3).StringValue(), QStringLiteral("O'Brien"));
    // The length is given because the data starts with a zero byte; read as a C string it would be
    // empty.
    EXPECT_EQ(rs->IdxField(4).NativeValue(), QByteArray("\x00\xff", 2));
    EXPECT_EQ(rs->IdxField(4).Value().type, ValueType::Blob);
    EXPECT_TRUE(rs->IdxField(5).IsNull());
    EXPECT_EQ(rs->ColumnName(6), QStringLiteral("twice"));
    EXPECT_EQ(rs->ColumnDeclaredType(3), QStringLiteral("VARCHAR(10)"));
    // An expression has no declared type, so SQLite has none to give for it.
    EXPECT_EQ(rs->ColumnDeclaredType(6), QString());
    // ColumnType counts from 0, while IdxField, ColumnName and ColumnDeclaredType count from 1:
    // ColumnType(5) and ColumnName(6) both mean "twice".
    EXPECT_EQ(rs->ColumnType(0), FieldTypes::Integer);
    EXPECT_EQ(rs->ColumnType(5), FieldTypes::Int64);
}

// A streamed select hands the sink one row buffer again and again: every value must be the
// current row's, whatever the field held in the row before (a longer text, another kind).
TEST_F(SQLiteDatabaseTest, SelectEachGivesEveryRowItsOwnValues)
{
    class Recorder : public RowSink {
    public:
        void Columns(const QStringList &) override {}
        // Index 1 is x, as rowid comes first. The value is copied because the buffer is filled
        // again for the next row.
        void Row(std::vector<DatabaseValue> &values) override { rows.push_back(values[1]); }
        std::vector<DatabaseValue> rows;
    };
    // Members that a value's type does not use must be empty or zero, so a leftover from the row
    // before shows up as a difference.
    struct Expected {
        ValueType type;
        QByteArray bytes;
        int64_t integer;
        double real;
    };
    // The order is the test: "ab" after "abcdef" shows a stale length, 7 after "ab" stale bytes,
    // '' after 7 a stale integer, and the empty blob after 2.5 a stale real. The empty text and
    // empty blob must also keep their types and not turn into Null.
    const Expected expected[] = {
        {ValueType::Text, "abcdef", 0, 0},
        {ValueType::Text, "ab", 0, 0},
        {ValueType::Integer, "", 7, 0},
        {ValueType::Text, "", 0, 0},
        {ValueType::Blob, QByteArray("\x00\xff", 2), 0, 0},
        {ValueType::Null, "", 0, 0},
        {ValueType::Real, "", 0, 2.5},
        {ValueType::Blob, "", 0, 0},
        {ValueType::Text, "long text again", 0, 0},
    };
    exec(QStringLiteral("CREATE TABLE v(x)"));
    exec(QStringLiteral("INSERT INTO v VALUES ('abcdef'), ('ab'), (7), (''), (x'00ff'), (NULL), (2.5), (x''), "
                        "('long text again')"));
    Recorder recorder;
    ASSERT_TRUE(db.SQLSelectEach(QStringLiteral("SELECT rowid, x FROM v ORDER BY rowid"), recorder))
        << db.ErrorMessage().toStdString();
    // Fatal, since the loop below indexes the recorded rows by the expected count.
    ASSERT_EQ(recorder.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        const DatabaseValue &value = recorder.rows[i];
        EXPECT_EQ(value.type, expected[i].type);
        EXPECT_EQ(value.bytes, expected[i].bytes);
        EXPECT_EQ(value.integer, expected[i].integer);
        EXPECT_EQ(value.real, expected[i].real);
    }
}

// A long streamed result holds its connection only a run of rows at a time: a statement from
// another thread on the same handle (as the few users of the raw handle make one) runs while
// the rows still stream, not after the last of them.
TEST_F(SQLiteDatabaseTest, AStreamedResultLetsAnotherThreadUseTheConnectionBetweenRuns)
{
    exec(QStringLiteral("CREATE TABLE t(x)"));
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                        "INSERT INTO t SELECT i FROM n"));
    class SlowSink : public RowSink {
    public:
        void Columns(const QStringList &) override {}
        void Row(std::vector<DatabaseValue> &) override
        {
            // fetch_add returns the count before this row, so rows 1002 to 5000 sleep: 3999 times
            // at least 100 microseconds, about 0.4 seconds in which the other thread can get its
            // turn.
            if (rows.fetch_add(1) > 1000)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // Atomic because the other thread reads it while rows are still arriving.
        std::atomic<int> rows{0};
    };
    SlowSink sink;
    // Stays -1 until the other statement has ended, a value the lower bound below rejects.
    std::atomic<int> rowsWhenOtherEnded{-1};
    std::thread other([&] {
        // Waits until the select is well under way, so that the statement really competes with a
        // running stream.
        while (sink.rows.load() < 1000)
            std::this_thread::yield();
        sqlite3_exec(db.handle(), "SELECT count(*) FROM t", nullptr, nullptr, nullptr);
        rowsWhenOtherEnded = sink.rows.load();
    });
    ASSERT_TRUE(db.SQLSelectEach(QStringLiteral("SELECT x FROM t"), sink)) << db.ErrorMessage().toStdString();
    other.join();
    EXPECT_EQ(sink.rows.load(), 5000);
    EXPECT_GE(rowsWhenOtherEnded.load(), 1000);
    // If the connection were held to the end, the count would be about 5000; 3000 leaves slack for
    // thread scheduling.
    EXPECT_LT(rowsWhenOtherEnded.load(), 3000) << "the other statement waited for the whole result";
}

TEST_F(SQLiteDatabaseTest, SelectRefusesASecondStatementWithoutRunningAnything)
{
    exec(QStringLiteral("CREATE TABLE a(x)"));
    EXPECT_EQ(db.SQLSelect(QStringLiteral("SELECT * FROM a; DROP TABLE a")), nullptr);
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR);
    // SQLite compiles text without a statement successfully, to no statement at all, so the error
    // has to come from the wrapper.
    EXPECT_EQ(db.SQLSelect(QStringLiteral("  -- nothing\n")), nullptr);
    EXPECT_NE(db.ErrorCode(), 0);
    // Table a is still listed, so the DROP after the semicolon never ran.
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM sqlite_master")), QStringList({"a"}));
}

TEST_F(SQLiteDatabaseTest, InsertRecordQuotesHostileNamesAndBindsValues)
{
    // The names hold a double quote, an apostrophe, a space and a semicolon, so they work only if
    // each is quoted as an identifier wherever it enters the SQL.
    const QString table = QStringLiteral("we\"ird 'name; DROP TABLE x");
    const QString col = QStringLiteral("co\"l 1");
    exec(QStringLiteral("CREATE TABLE x(a); CREATE TABLE %1(id INTEGER PRIMARY KEY, %2 TEXT, b BLOB, d DEFAULT 'dflt')")
             .arg(quoteIdentifier(table), quoteIdentifier(col)));

    DatabaseRecord record;
    record.Column(col, QStringLiteral("O'Brien\"); DROP TABLE x; --"));
    // A default QByteArray is null, and SQLite binds a null blob pointer as NULL; the typeof check
    // below needs a zero-length blob instead.
    record.BlobColumn(QStringLiteral("b"), QByteArray());
    db.InsertRecord(table, record); // the bare name
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    EXPECT_EQ(db.LastRowID(), 1);
    // A name is used exactly as given: its quoted form names another (absent) table.
    db.InsertRecord(quoteIdentifier(table), DatabaseRecord());
    EXPECT_NE(db.ErrorCode(), 0);
    db.InsertRecord(table, DatabaseRecord()); // all defaults
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    // 2, not 3: the failed insert into the absent table added no row here.
    EXPECT_EQ(db.LastRowID(), 2);

    RecordSetRef rs = db.SQLSelect(QStringLiteral("SELECT %1, typeof(b), d FROM %2 ORDER BY id")
                                       .arg(quoteIdentifier(col), quoteIdentifier(table)));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->IdxField(1).StringValue(), QStringLiteral("O'Brien\"); DROP TABLE x; --"));
    EXPECT_EQ(rs->IdxField(2).StringValue(), QStringLiteral("blob")); // an empty blob is not NULL
    rs->MoveNext();
    EXPECT_TRUE(rs->IdxField(1).IsNull());
    EXPECT_EQ(rs->IdxField(3).StringValue(), QStringLiteral("dflt"));
    EXPECT_EQ(column(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'x'")), QStringList({"1"}));

    DatabaseRecord bad;
    bad.Column(QStringLiteral("nosuchcolumn"), QStringLiteral("1"));
    db.InsertRecord(table, bad);
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR);
    EXPECT_TRUE(db.ErrorMessage().contains(QStringLiteral("nosuchcolumn")));
}

TEST_F(SQLiteDatabaseTest, SchemasListUserTablesAndDescribeColumns)
{
    exec(QStringLiteral(
        "CREATE TABLE zeta(a); CREATE TABLE \"t x\"(id INTEGER PRIMARY KEY AUTOINCREMENT, "
        "name VARCHAR(30) NOT NULL, price DECIMAL(10,2), note); CREATE TABLE alpha(b);"
        "CREATE INDEX i ON alpha(b); CREATE VIEW v AS SELECT 1; INSERT INTO \"t x\"(name) VALUES ('n')"));
    // AUTOINCREMENT makes SQLite create sqlite_sequence; checking that it exists proves that
    // TableSchema has an internal table to leave out.
    EXPECT_EQ(column(QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'sqlite_sequence'")).size(), 1);
    RecordSetRef tables = db.TableSchema();
    ASSERT_TRUE(tables);
    QStringList names;
    for (; !tables->EOF_(); tables->MoveNext())
        names.append(tables->IdxField(1).StringValue());
    EXPECT_EQ(names, QStringList({"zeta", "t x", "alpha"})); // SQLite's order; no sqlite_ tables, views or indexes

    // The length is the first number in the declared type: 30 for VARCHAR(30), 10 for
    // DECIMAL(10,2), and 0 without one. The id is not NotNull because its declaration does not say
    // so, primary key or not.
    struct Row {
        const char *name;
        int type;
        bool primary, notNull;
        int64_t length;
    } expected[] = {
        {"id", FieldTypes::Integer, true, false, 0},
        {"name", FieldTypes::Text, false, true, 30},
        {"price", FieldTypes::Decimal, false, false, 10},
        {"note", FieldTypes::Unknown, false, false, 0},
    };
    // A name is used exactly as given: "t x" and [t x] would be tables of their own.
    for (const QString &other : {QStringLiteral("\"t x\""), QStringLiteral("[t x]")}) {
        RecordSetRef none = db.FieldSchema(other);
        // Either outcome will do for an absent table: no record set, or one without rows.
        EXPECT_TRUE(!none || none->RecordCount() == 0) << other.toStdString();
    }
    for (const QString &given : {QStringLiteral("t x")}) {
        RecordSetRef fields = db.FieldSchema(given);
        ASSERT_TRUE(fields) << db.ErrorMessage().toStdString();
        ASSERT_EQ(fields->RecordCount(), 4) << given.toStdString();
        for (const Row &row : expected) {
            EXPECT_EQ(fields->IdxField(1).StringValue(), QString::fromUtf8(row.name));
            EXPECT_EQ(fields->IdxField(2).IntegerValue(), row.type) << row.name;
            EXPECT_EQ(fields->IdxField(3).BooleanValue(), row.primary) << row.name;
            EXPECT_EQ(fields->Field(QStringLiteral("NotNull")).BooleanValue(), row.notNull) << row.name;
            EXPECT_EQ(fields->Field(QStringLiteral("Length")).IntegerValue(), row.length) << row.name;
            fields->MoveNext();
        }
    }
}

TEST_F(SQLiteDatabaseTest, RollbackUndoesAndCommitKeeps)
{
    exec(QStringLiteral("CREATE TABLE a(x)"));
    // The transaction stays open after the batch ends, so the next call on the same connection can
    // end it.
    exec(QStringLiteral("BEGIN TRANSACTION; INSERT INTO a VALUES (1)"));
    db.Rollback();
    EXPECT_EQ(db.ErrorCode(), 0);
    EXPECT_TRUE(column(QStringLiteral("SELECT x FROM a")).isEmpty());
    exec(QStringLiteral("BEGIN TRANSACTION; INSERT INTO a VALUES (2)"));
    db.Commit();
    EXPECT_EQ(db.ErrorCode(), 0);
    // Reopening makes the row come from the file, so the commit must have reached it.
    db.Close();
    ASSERT_TRUE(db.Connect());
    EXPECT_EQ(column(QStringLiteral("SELECT x FROM a")), QStringList({"2"}));
    db.Rollback();
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR); // no transaction is active
}

TEST_F(SQLiteDatabaseTest, ConnectionsAreDefensive)
{
    // trusted_schema stays as the library has it: off, the triggers that keep a file's
    // full-text tables are refused.
    EXPECT_EQ(column(QStringLiteral("PRAGMA trusted_schema")), QStringList({"1"}));
    db.SQLExecute(QStringLiteral("SELECT load_extension('/tmp/nothing')"));
    EXPECT_EQ(db.ErrorCode(), SQLITE_ERROR);
    EXPECT_EQ(db.ErrorMessage(), QStringLiteral("not authorized"));
    // Defensive mode ignores writable_schema, so the schema table cannot be edited.
    exec(QStringLiteral("CREATE TABLE a(x)"));
    db.SQLExecute(QStringLiteral("PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'junk'"));
    EXPECT_NE(db.ErrorCode(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT sql FROM sqlite_master")), QStringList({"CREATE TABLE a(x)"}));
}

TEST_F(SQLiteDatabaseTest, AStatementWaitsForAnotherConnectionsLock)
{
    exec(QStringLiteral("CREATE TABLE a(x)"));
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(db.DatabaseFile.toUtf8().constData(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once, not at the first write, so it is held before the insert
    // starts.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    });
    // Without a busy timeout this would fail immediately with SQLITE_BUSY; it has to keep trying
    // for the roughly 300 ms until the COMMIT.
    db.SQLExecute(QStringLiteral("INSERT INTO a VALUES (1)"));
    // Joined before the close, since the thread still uses the connection.
    release.join();
    sqlite3_close(other);
    EXPECT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
}

TEST_F(SQLiteDatabaseTest, CallsOnAClosedDatabaseFailWithoutCrashing)
{
    db.Close();
    EXPECT_FALSE(db.IsConnected());
    EXPECT_EQ(db.handle(), nullptr);
    db.SQLExecute(QStringLiteral("SELECT 1"));
    // With no connection to ask, the wrapper has to set the code itself.
    EXPECT_EQ(db.ErrorCode(), SQLITE_MISUSE);
    EXPECT_EQ(db.TableSchema(), nullptr);
    EXPECT_EQ(db.FieldSchema(QStringLiteral("a")), nullptr);
    EXPECT_EQ(db.LastRowID(), 0);
    db.InsertRecord(QStringLiteral("a"), DatabaseRecord());
    EXPECT_EQ(db.ErrorCode(), SQLITE_MISUSE);
    // A static call, so it works without an open database.
    EXPECT_EQ(SQLiteDatabase::LibraryVersion(), QString::fromLatin1(sqlite3_libversion()));
}
