// The shared table rebuild on real files: rows keep their rowids, indexes and triggers
// survive, and a rebuild that fails anywhere leaves schema and rows exactly as they were.
#include "platform/sqlite/SQLiteDatabase.h"
#include "platform/text/StoredText.h"
#include "support/FullDisk.h"
#include "support/QStringPrinting.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"
#include "schema/DatabaseRebuildConnection.h"
#include "schema/TableRebuild.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

namespace {

// Fails the first statement that starts with `prefix`, as a full disk or a lock would.
class FailingConnection : public DatabaseRebuildConnection {
public:
    // An empty prefix switches the forced failure off, and the object then behaves like a plain
    // connection.
    FailingConnection(platform::Database &db, QString prefix)
        : DatabaseRebuildConnection(db), prefix_(std::move(prefix))
    {
    }
    // Works once: the prefix is cleared on the first match, so the statements that undo the
    // rebuild afterwards reach the database. The matching statement itself is never run. Case is
    // ignored in the comparison.
    bool execute(const QString &statement) override
    {
        if (!prefix_.isEmpty() && statement.startsWith(prefix_, Qt::CaseInsensitive)) {
            prefix_.clear();
            failed = true;
            return false;
        }
        return DatabaseRebuildConnection::execute(statement);
    }
    // Once the failure has been forced, this text is returned for the rest of the object's life,
    // in place of the database's own error.
    QString error() override { return failed ? QStringLiteral("forced failure") : DatabaseRebuildConnection::error(); }
    bool failed = false;

private:
    QString prefix_;
};

// Each test builds a file with open(), runs the rebuild through db or a connection wrapped around
// it, and then reads the file back by path. The helpers therefore see what was really stored,
// independent of what the rebuild's own connection reports.
class TableRebuildTest : public ::testing::Test {
protected:
    TempDir dir;
    QString path = dir.path(QStringLiteral("rebuild.sqlite"));
    platform::SQLiteDatabase db;

    // Runs the script on the file first and connects db afterwards. The ASSERT ends this function
    // alone, not the test that called it.
    void open(const QString &script)
    {
        SqlFixture::run(path, script);
        db.DatabaseFile = path;
        ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    }
    // One line per schema entry, as type:name:sql, so comparing two results also catches a changed
    // definition text. The indexes SQLite makes for UNIQUE have a NULL sql, which would blank the
    // whole line without ifnull. Sorting by name keeps the result independent of the order in
    // which entries were recreated.
    QStringList schema() const
    {
        return SqlFixture::column(path, QStringLiteral("SELECT type || ':' || name || ':' || ifnull(sql, '') FROM "
                                                       "sqlite_master ORDER BY name"));
    }
    // The table name goes into the statement as given, so a name that needs quoting must arrive
    // quoted. quote() keeps types apart: the text x gives 'x', the number 1 gives 1, and a missing
    // value gives NULL instead of blanking the line. The table must have fields a and b.
    QStringList rows(const QString &table) const
    {
        return SqlFixture::column(path, QStringLiteral("SELECT rowid || '|' || quote(a) || '|' || quote(b) FROM ") +
                                            table + QStringLiteral(" ORDER BY rowid"));
    }
};

// Commas stand inside a field name, a type and a default, and a quote inside the table and index
// names, so code that splits the definition at every comma or forgets to double a quote breaks
// here. The trigger is created after the rows are inserted, so log starts empty. The DELETE
// matches no row; 7 and 9 remain.
const char *const hostile = R"(
CREATE TABLE "we""ird t" (a TEXT, b INTEGER CHECK (b >= 0), "c, d" DECIMAL(10,2) DEFAULT 'x,y');
INSERT INTO "we""ird t" (rowid, a, b, "c, d") VALUES (7, 'one', 1, 1.5), (9, 'two', 2, 2.5);
DELETE FROM "we""ird t" WHERE rowid = 0;
CREATE INDEX "ix ""b""" ON "we""ird t" (b);
CREATE TABLE log (msg);
CREATE TRIGGER "tr" AFTER INSERT ON "we""ird t" BEGIN INSERT INTO log VALUES (new.a); END;
)";

TEST_F(TableRebuildTest, ReorderKeepsRowidsIndexesAndTriggersOnAHostileName)
{
    open(QString::fromUtf8(hostile));
    const QString table = QStringLiteral("we\"ird t");
    // Moves the last field to the front and keeps each definition word for word.
    const QString body = QStringLiteral("(\"c, d\" DECIMAL(10,2) DEFAULT 'x,y', a TEXT, b INTEGER CHECK (b >= 0))");
    DatabaseRebuildConnection connection(db);
    // An empty string means success; on failure the returned text is the message for the user.
    ASSERT_EQ(TableRebuild::run(connection, {table, body}), QString());

    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM pragma_table_info('we\"ird t')")),
              (QStringList{QStringLiteral("c, d"), QStringLiteral("a"), QStringLiteral("b")}));
    // Rowids 7 and 9 must survive the copy. Renumbered rows would start at 1.
    EXPECT_EQ(rows(QStringLiteral("\"we\"\"ird t\"")),
              (QStringList{QStringLiteral("7|'one'|1"), QStringLiteral("9|'two'|2")}));
    // Checks tbl_name as well, since the index and the trigger must belong to the table under its
    // own name and not to a working copy.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN ('ix \"b\"', "
                                                     "'tr') AND tbl_name = 'we\"ird t'")),
              QStringLiteral("2"));
    // A new row shows that the trigger really fires after the rebuild. It also shows that the
    // copying did not fire it, for then log would hold one and two as well.
    SqlFixture::run(path, QStringLiteral("INSERT INTO \"we\"\"ird t\" (a, b) VALUES ('three', 3);"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT msg FROM log")), QStringLiteral("three"));
    // No working table or other helper entry with this name prefix may stay behind in the schema.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name LIKE "
                                                     "'quorsqlite%'")),
              QStringLiteral("0"));
}

TEST_F(TableRebuildTest, RejectedRowsOrAnyFailedStepLeaveTheFileAsItWas)
{
    struct Case {
        const char *failAt; // statement prefix to fail; empty: the new definition itself fails
        const char *body;
        // The opening words expected of the message; the cases that force a statement to fail
        // leave this default in place.
        const char *says = "An error occurred when trying to";
    };
    // The forced failures follow the rebuild from dropping the old table to the final RELEASE,
    // where all the work is done but not yet kept. The first case needs no forced failure: its row
    // with b = 1 fails b > 1, while the row with b = 5 would pass.
    const Case cases[] = {
        // row b=1 is rejected while copying: the CHECK is named
        {"", "(a TEXT, b INTEGER NOT NULL CHECK (b > 1))",
         "The table t cannot be changed: a row would fail the CHECK constraint b > 1."},
        {"DROP TABLE", "(b INTEGER, a TEXT)"},
        {"ALTER TABLE", "(b INTEGER, a TEXT)"},
        {"CREATE INDEX", "(b INTEGER, a TEXT)"},
        {"CREATE TRIGGER", "(b INTEGER, a TEXT)"},
        {"RELEASE", "(b INTEGER, a TEXT)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failAt);
        TempDir caseDir;
        // schema(), rows() and open() all go through path, so pointing it at the new file moves
        // every helper to this case.
        path = caseDir.path(QStringLiteral("case.sqlite"));
        // db is still connected to the previous case's file and has to let go of it before open()
        // connects again.
        db.Close();
        open(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('x', 1), (NULL, 5);"
                            "CREATE INDEX ib ON t(b); CREATE TABLE log(m);"
                            "CREATE TRIGGER tt AFTER DELETE ON t BEGIN INSERT INTO log VALUES (old.a); END;"));
        // Taken before the rebuild and compared afterwards, so the promise in the message is
        // checked against the file itself.
        const QStringList schemaBefore = schema();
        const QStringList rowsBefore = rows(QStringLiteral("t"));

        FailingConnection connection(db, QString::fromLatin1(c.failAt));
        const QString message = TableRebuild::run(
            connection, {QStringLiteral("t"), QString::fromLatin1(c.body), TableRebuildPlan::Copy::ByPosition});
        EXPECT_TRUE(message.startsWith(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("The table was left unchanged."))) << message.toStdString();
        EXPECT_EQ(schema(), schemaBefore);
        EXPECT_EQ(rows(QStringLiteral("t")), rowsBefore);
    }
}

// Plans that would leave a field's values behind: a body that lacks a field it does not drop, or
// names read with replacement characters where the stored names hold bytes that are no UTF-8
// (the field meant cannot be told). Each is refused and the file keeps every field.
TEST_F(TableRebuildTest, APlanThatWouldLoseAFieldIsRefused)
{
    open(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('x', 1), ('y', 2);"));
    // Names in Latin-1 bytes, as the statement carries them.
    db.SQLExecute(platform::storedText("CREATE TABLE m (id INTEGER PRIMARY KEY, \"Gr\xF6\xDF"
                                       "e\" TEXT, \"Gr\xFC\xDF"
                                       "e\" TEXT)"));
    // Inserts by position, which avoids spelling the two field names that hold Latin-1 bytes.
    db.SQLExecute(QStringLiteral("INSERT INTO m VALUES (1, 'big', 'green')"));
    ASSERT_FALSE(db.Error()) << db.ErrorMessage().toStdString();
    // Each of the two odd bytes in a name becomes one replacement character, so both stored names
    // read as this same string. A plan to drop the field of this name could therefore mean either
    // of them.
    const QString lossy = QStringLiteral("Gr\uFFFD\uFFFDe");
    // The first plan leaves out b without naming it as the dropped field, so it looks like an
    // oversight. The second does name its dropped field, but by the ambiguous name.
    const struct {
        const char *name;
        TableRebuildPlan plan;
        // A part of the message that must occur, wherever it stands in the text.
        const char *says;
    } cases[] = {
        {"a field left out",
         {QStringLiteral("t"), QStringLiteral("(a TEXT)"), TableRebuildPlan::Copy::ByName},
         "The new definition of the table t has no field b, so its values would be lost."},
        {"a name read with replacement characters",
         {QStringLiteral("m"), QStringLiteral("(id INTEGER PRIMARY KEY, \"") + lossy + QStringLiteral("\" TEXT)"),
          TableRebuildPlan::Copy::ByName, lossy},
         "cannot be told apart from the others for certain.  Nothing was changed."},
    };
    // Read once for both cases, since neither of them may change the file.
    const QStringList schemaBefore = schema();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DatabaseRebuildConnection connection(db);
        const QString message = TableRebuild::run(connection, c.plan);
        EXPECT_TRUE(message.contains(QString::fromLatin1(c.says))) << message.toStdString();
        EXPECT_EQ(schema(), schemaBefore);
    }
    EXPECT_EQ(rows(QStringLiteral("t")), QStringList({QStringLiteral("1|'x'|1"), QStringLiteral("2|'y'|2")}));
    // Three fields means id and both text fields are still there.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM pragma_table_info('m')")),
              QStringLiteral("3"));
}

// Several tables and the statements before them change as one: a refusal in the last table's
// rebuild undoes the first table's rebuild and the statements too.
TEST_F(TableRebuildTest, TablesRebuiltTogetherAreUndoneTogether)
{
    // The row in u has b = 0, which will fail the new CHECK (b > 0). Nothing in t stands in the
    // way of its own rebuild.
    open(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('x', 1);"
                        "CREATE TABLE u (a TEXT, b INTEGER); INSERT INTO u VALUES ('y', 0);"
                        "CREATE TABLE log(m);"
                        "CREATE TRIGGER tt AFTER DELETE ON t BEGIN INSERT INTO log VALUES (old.a); END;"));
    const QStringList schemaBefore = schema();
    DatabaseRebuildConnection connection(db);
    // The order matters: t is rebuilt successfully first, so the refusal of u has finished work to
    // undo.
    const std::vector<TableRebuildPlan> plans = {
        {QStringLiteral("t"), QStringLiteral("(b INTEGER, a TEXT)"), TableRebuildPlan::Copy::ByName},
        {QStringLiteral("u"), QStringLiteral("(a TEXT, b INTEGER CHECK (b > 0))"), TableRebuildPlan::Copy::ByName}};
    bool before = false;
    // Runs ahead of the table rebuilds and reports like run() does: an empty string to go on, an
    // error text to stop. Its db parameter hides the fixture's db, so the DROP TRIGGER goes
    // through the rebuild's own connection and is undone with the rest.
    const QString message = TableRebuild::run(connection, plans, [&](RebuildConnection &db) {
        before = true;
        return db.execute(QStringLiteral("DROP TRIGGER tt")) ? QString() : db.error();
    });
    // Without this the test could pass although the callback was never called and there was no
    // dropped trigger to bring back.
    EXPECT_TRUE(before);
    EXPECT_TRUE(message.contains(QStringLiteral("a row would fail the CHECK constraint"))) << message.toStdString();
    // Covers both undone changes: trigger tt is back and t has its old field order.
    EXPECT_EQ(schema(), schemaBefore);
    EXPECT_EQ(rows(QStringLiteral("t")), QStringList{QStringLiteral("1|'x'|1")});

    // The first plan alone, on the same connection, shows that the earlier failure left the
    // connection usable and that a successful run keeps the callback's change.
    const QString done = TableRebuild::run(connection, {plans[0]}, [](RebuildConnection &db) {
        return db.execute(QStringLiteral("DROP TRIGGER tt")) ? QString() : db.error();
    });
    EXPECT_EQ(done, QString());
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'tt'")),
              QStringLiteral("0"));
    // Gives the fields as one string in table order, so "b,a" proves that the reorder happened.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('t')")),
              QStringLiteral("b,a"));
}

TEST_F(TableRebuildTest, RenamedColumnKeepsItsIndexAndTriggerOrIsUndoneWithTheRest)
{
    open(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER); INSERT INTO t VALUES ('x', 1), ('y', 2);"
                        "CREATE INDEX ib ON t(b); CREATE TABLE log(m);"
                        "CREATE TRIGGER tb AFTER UPDATE ON t BEGIN INSERT INTO log VALUES (new.b); END;"));
    const QStringList before = schema();
    // Copying by position is what makes this a rename: the second field's values go into the
    // second new field whatever its name. By name, b would have no counterpart. The type changes
    // from INTEGER to TEXT as well.
    const TableRebuildPlan plan{QStringLiteral("t"), QStringLiteral("(a TEXT, \"new b\" TEXT)"),
                                TableRebuildPlan::Copy::ByPosition};
    // A failure after the rename takes the rename back with everything else.
    FailingConnection failing(db, QStringLiteral("DROP TABLE"));
    EXPECT_TRUE(TableRebuild::run(failing, plan).endsWith(QStringLiteral("The table was left unchanged.")));
    // The definitions of ib and tb are part of the comparison, so both must name b again.
    EXPECT_EQ(schema(), before);

    DatabaseRebuildConnection connection(db);
    ASSERT_EQ(TableRebuild::run(connection, plan), QString());
    // The index text itself has to be rewritten, with the new name quoted because it contains a
    // space.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'ib'")),
              QStringLiteral("CREATE INDEX ib ON t(\"new b\")"));
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT a || \"new b\" FROM t ORDER BY rowid")),
              (QStringList{QStringLiteral("x1"), QStringLiteral("y2")}));
    // The trigger was written with new.b. It logs the 2 of the second row only if it now reads the
    // renamed field.
    SqlFixture::run(path, QStringLiteral("UPDATE t SET a = 'z' WHERE rowid = 2;"));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT m FROM log")), QStringLiteral("2"));
}

// A renamed column that another table's foreign key, a view and a trigger name: all of them
// follow the new name, and a failure at any later step takes every one of them back.
TEST_F(TableRebuildTest, RenamedReferencedColumnCarriesOtherTablesAlongOrIsUndoneWithThem)
{
    open(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY, code TEXT UNIQUE);"
                        "CREATE TABLE c (pcode TEXT REFERENCES p(code) ON DELETE CASCADE);"
                        "INSERT INTO p VALUES (1, 'a'), (2, 'b'); INSERT INTO c VALUES ('a'), ('b');"
                        "CREATE INDEX pc ON p(code); CREATE VIEW v AS SELECT code FROM p; CREATE TABLE log(m);"
                        "CREATE TRIGGER tp AFTER UPDATE OF code ON p BEGIN INSERT INTO log VALUES (new.code); END;"));
    // With enforcement on, dropping p would delete its rows implicitly and cascade into c, so the
    // rebuild has to keep that from happening.
    db.SQLExecute(QStringLiteral("PRAGMA foreign_keys=ON"));
    const QStringList before = schema();
    // The second field turns from code into tag; id stays as it is.
    const TableRebuildPlan plan{QStringLiteral("p"), QStringLiteral("(id INTEGER PRIMARY KEY, tag TEXT UNIQUE)"),
                                TableRebuildPlan::Copy::ByPosition};
    // Each entry is the start of a statement the rebuild runs, from creating the new table to the
    // final RELEASE. All rounds use the same file, so a round that was not undone completely would
    // also upset the ones after it.
    for (const QString &step :
         {QStringLiteral("CREATE TABLE"), QStringLiteral("INSERT INTO"), QStringLiteral("DROP TABLE"),
          QStringLiteral("CREATE INDEX"), QStringLiteral("CREATE TRIGGER"), QStringLiteral("RELEASE")}) {
        // A new object for each round, because the forced failure works once per connection.
        FailingConnection failing(db, step);
        const QString message = TableRebuild::run(failing, plan);
        EXPECT_TRUE(message.contains(QStringLiteral("The table was left unchanged.")))
            << step.toStdString() << ": " << message.toStdString();
        EXPECT_EQ(schema(), before) << step.toStdString();
    }

    DatabaseRebuildConnection connection(db);
    ASSERT_EQ(TableRebuild::run(connection, plan), QString());
    // The text of c's definition must change too, not just the way SQLite resolves it: REFERENCES
    // p(code) becomes p("tag"), and ON DELETE CASCADE stays.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'c'")),
              QStringLiteral("CREATE TABLE c (pcode TEXT REFERENCES p(\"tag\") ON DELETE CASCADE)"));
    // The column name is quoted because TO is an SQL keyword.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT \"to\" FROM pragma_foreign_key_list('c')")),
              QStringList{QStringLiteral("tag")});
    // Selects * so that the check does not depend on what the view now calls its column. Before
    // the rename the view read code, so without an adjusted definition this query would fail.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT * FROM v ORDER BY 1")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")),
              QStringLiteral("0"));
    // Asked on db itself, because the setting belongs to a connection and another one would report
    // its own. Fields count from 1 here.
    EXPECT_EQ(db.SQLSelect(QStringLiteral("PRAGMA foreign_keys"))->IdxField(1).IntegerValue(), 1);
}

TEST_F(TableRebuildTest, DropSkipsIndexesOnTheColumnAndRefusesTriggersThatUseIt)
{
    // ib covers b alone, iab covers a and b, and ic does not touch b.
    open(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER, c); INSERT INTO t VALUES ('x', 1, 2);"
                        "CREATE INDEX ib ON t(b); CREATE INDEX iab ON t(a, b); CREATE INDEX ic ON t(c);"));
    DatabaseRebuildConnection connection(db);
    // The dropped field is given as B while the table says b, so the names must be matched without
    // regard to case.
    TableRebuildPlan plan{QStringLiteral("t"), QStringLiteral("(a TEXT, c)"), TableRebuildPlan::Copy::ByName,
                          QStringLiteral("B")};
    ASSERT_EQ(TableRebuild::run(connection, plan), QString());
    // iab goes too, although a is still there: an index that uses the dropped field in any
    // position cannot be kept.
    EXPECT_EQ(SqlFixture::column(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")),
              QStringList{QStringLiteral("ic")});
    // The values still sit under their own names: 'x' from a and 2 from c. Had b's value slipped
    // into c, this would read x1.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT a || c FROM t")), QStringLiteral("x2"));

    SqlFixture::run(path, QStringLiteral("CREATE TABLE log(m); CREATE TRIGGER tc AFTER UPDATE ON t BEGIN "
                                         "INSERT INTO log VALUES (new.c); END;"));
    // Taken after the first drop and the new trigger, so it describes the table with a and c.
    const QStringList before = schema();
    // The plan is reused with a new body and dropped field; the table name and the copying by name
    // stay.
    plan.newBody = QStringLiteral("(a TEXT)");
    plan.droppedColumn = QStringLiteral("c");
    // A trigger that uses the dropped field cannot simply be left out like an index, so the change
    // is refused and the message names the trigger.
    EXPECT_TRUE(TableRebuild::run(connection, plan).contains(QStringLiteral("trigger tc")));
    EXPECT_EQ(schema(), before);
}

TEST_F(TableRebuildTest, ForeignKeysNeitherCascadeNorStayOff)
{
    // One child row in c points at p's row with id 1 and would be deleted with it.
    open(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY, n TEXT);"
                        "CREATE TABLE c (pid INTEGER REFERENCES p(id) ON DELETE CASCADE);"
                        "INSERT INTO p VALUES (1, 'one'); INSERT INTO c VALUES (1);"));
    db.SQLExecute(QStringLiteral("PRAGMA foreign_keys=ON"));
    DatabaseRebuildConnection connection(db);
    ASSERT_EQ(TableRebuild::run(connection, {QStringLiteral("p"), QStringLiteral("(n TEXT, id INTEGER PRIMARY KEY)")}),
              QString());
    // A cascade during the rebuild would have emptied c, so the count of 1 shows that none took
    // place.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM c")), QStringLiteral("1"));
    // The rebuild must leave enforcement on as it found it, and the setting has to be read on the
    // same connection.
    EXPECT_EQ(db.SQLSelect(QStringLiteral("PRAGMA foreign_keys"))->IdxField(1).IntegerValue(), 1);

    // Dropping the key that the child rows refer to is undone.
    const QStringList before = schema();
    const QString message = TableRebuild::run(connection, {QStringLiteral("p"), QStringLiteral("(n TEXT)"),
                                                           TableRebuildPlan::Copy::ByName, QStringLiteral("id")});
    EXPECT_TRUE(message.endsWith(QStringLiteral("The table was left unchanged."))) << message.toStdString();
    EXPECT_EQ(schema(), before);
    // SQLite ignores a change of foreign_keys while a transaction is open, so enforcement cannot
    // be switched off at this point. The rebuild has to refuse and ask the user to end the
    // transaction.
    db.SQLExecute(QStringLiteral("BEGIN"));
    EXPECT_TRUE(TableRebuild::run(connection, {QStringLiteral("p"), QStringLiteral("(id INTEGER PRIMARY KEY, n)")})
                    .contains(QStringLiteral("Commit or roll back")));
    // Ends the transaction opened above, so that the schema is compared with nothing pending.
    db.SQLExecute(QStringLiteral("ROLLBACK"));
    EXPECT_EQ(schema(), before);
}

// Notes the queries a rebuild runs, on a real connection.
class NotingConnection : public DatabaseRebuildConnection {
public:
    using DatabaseRebuildConnection::DatabaseRebuildConnection;
    // Notes the text and passes the query on unchanged, so the rebuild behaves as usual.
    // Statements that go through execute() are not noted.
    platform::RecordSetRef query(const QString &statement) override
    {
        queries << statement;
        return DatabaseRebuildConnection::query(statement);
    }
    QStringList queries;
};

// The keys' check reads every child table whole, twice: a drop SQLite makes itself cannot break
// a reference (it refuses a key's column), so it is spared that; any other change is checked.
TEST_F(TableRebuildTest, OnlyAChangeThatCanBreakAReferenceHasTheKeysChecked)
{
    struct Case {
        const char *what;
        TableRebuildPlan plan;
        // Whether the rebuild is expected to run the foreign key check.
        bool checked;
        bool refused; // the child rows would be left pointing at a field no longer there
    };
    // In the first case no key refers to n and n has no constraint, so SQLite can drop it. In the
    // second, code is UNIQUE and c.pcode refers to it, so SQLite refuses, the full rebuild takes
    // over and its check finds the broken reference. The third drops nothing but rewrites the
    // table, so it is checked and passes.
    const Case cases[] = {
        {"a field SQLite drops",
         {QStringLiteral("p"), QStringLiteral("(id INTEGER PRIMARY KEY, code TEXT UNIQUE)"),
          TableRebuildPlan::Copy::ByName, QStringLiteral("n")},
         false,
         false},
        {"a drop SQLite refuses",
         {QStringLiteral("p"), QStringLiteral("(id INTEGER PRIMARY KEY, n TEXT)"), TableRebuildPlan::Copy::ByName,
          QStringLiteral("code")},
         true,
         true},
        {"fields moved",
         {QStringLiteral("p"), QStringLiteral("(n TEXT, code TEXT UNIQUE, id INTEGER PRIMARY KEY)")},
         true,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Close, delete, then create again: each case starts from the same tables in a new file
        // under the same path.
        db.Close();
        QFile::remove(path);
        open(QStringLiteral("CREATE TABLE p (id INTEGER PRIMARY KEY, code TEXT UNIQUE, n TEXT);"
                            "CREATE TABLE c (pid INTEGER REFERENCES p(id), pcode TEXT REFERENCES p(code));"
                            "INSERT INTO p VALUES (1, 'a', 'one'); INSERT INTO c VALUES (1, 'a');"));
        db.SQLExecute(QStringLiteral("PRAGMA foreign_keys=ON"));
        NotingConnection connection(db);
        const QString message = TableRebuild::run(connection, c.plan);
        // Compares with the exact text of the statement, so a check worded differently in the
        // rebuild would have to be changed here as well.
        EXPECT_EQ(connection.queries.contains(QStringLiteral("PRAGMA foreign_key_check")), c.checked);
        // A refusal shows as a message that is not empty, a success as an empty one.
        EXPECT_EQ(!message.isEmpty(), c.refused) << message.toStdString();
        // Holds in the refused case too, where the undone drop must leave the reference from c
        // intact. This query goes through SqlFixture, so it does not end up in the noted list.
        EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")),
                  QStringLiteral("0"));
    }
}

TEST_F(TableRebuildTest, ABodyCarryingASecondStatementIsRefused)
{
    // keep exists to show whether the second statement in the body was run.
    open(QStringLiteral("CREATE TABLE t (a, b); CREATE TABLE keep (x);"));
    DatabaseRebuildConnection connection(db);
    // The body closes its own bracket, adds a DROP TABLE, and ends in a comment mark that would
    // swallow whatever the rebuild appends after it.
    const QString message =
        TableRebuild::run(connection, {QStringLiteral("t"), QStringLiteral("(a, b); DROP TABLE keep; --")});
    EXPECT_FALSE(message.isEmpty());
    // The message alone would not prove that the refusal came before the DROP ran, so the table
    // itself is looked up.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'keep'")),
              QStringLiteral("1"));
}

// The disk fills up while the rows are copied or the change is committed. SQLite then rolls
// the whole transaction back on its own; the report must say the change failed and the table
// is as it was, not that undoing failed.
TEST_F(TableRebuildTest, AFullDiskMidwayLeavesTheTableAndSaysTheChangeFailed)
{
    // 4000 rows with 300 characters each come to about 1.2 MB, far more than the room left below,
    // so the rebuild cannot finish.
    open(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER); CREATE INDEX ib ON t(b);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                        "INSERT INTO t SELECT printf('%0300d', i), i FROM n;"));
    // Row count, sum of b and total length of a in one string, here 4000:8002000:1200000. It names
    // the fields instead of relying on their order, so it also fits the reordered table at the
    // end.
    const QString summary = QStringLiteral("SELECT count(*) || ':' || sum(b) || ':' || sum(length(a)) FROM t");
    const QString rowsBefore = SqlFixture::value(path, summary);
    const QStringList schemaBefore = schema();
    DatabaseRebuildConnection connection(db);
    QString message;
    {
        // Leaves 16384 bytes of growth beyond the present size. The limit lasts for this inner
        // block, so the checks and the second rebuild run without it.
        FileSizeLimit disk(QFileInfo(path).size() + 16 * 1024);
        message = TableRebuild::run(connection, {QStringLiteral("t"), QStringLiteral("(b INTEGER, a TEXT)")});
    }
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("The table was left unchanged"))) << message.toStdString();
    // After SQLite's own rollback the savepoint no longer exists, and an attempt to return to it
    // gives an error. That error must not reach the user, because the table is in fact unchanged.
    EXPECT_FALSE(message.contains(QStringLiteral("could not be undone"))) << message.toStdString();
    EXPECT_FALSE(message.contains(QStringLiteral("savepoint"))) << message.toStdString();
    // Checks the structure of the whole file, which the row summary and the schema comparison
    // would not cover.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    EXPECT_EQ(SqlFixture::value(path, summary), rowsBefore);
    EXPECT_EQ(schema(), schemaBefore);

    // The connection is still good: with room again the same rebuild succeeds.
    EXPECT_EQ(TableRebuild::run(connection, {QStringLiteral("t"), QStringLiteral("(b INTEGER, a TEXT)")}), QString());
    // The fields have changed places by now, but the rows and their values must add up to the same
    // string.
    EXPECT_EQ(SqlFixture::value(path, summary), rowsBefore);
}

} // namespace
