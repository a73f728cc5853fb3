// The trigger page's and the two editors' SQL texts, checked as text and, for hostile names,
// by running them on a real in-memory database.
#include "support/QStringPrinting.h"
#include "platform/text/SqlText.h"
#include "triggers/ForeignKeyDefinition.h"
#include "triggers/ForeignKeyTriggers.h"
#include "triggers/TriggerSql.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// Runs `script` on `db`; the error message, empty on success.
std::string exec(sqlite3 *db, const QString &script)
{
    char *error = nullptr;
    // Several statements may stand in one script; SQLite runs them in order and stops at the first
    // error. Without a callback, rows of a SELECT are thrown away.
    sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &error);
    // The message is copied before its buffer is released. On success error stays null, which
    // std::string cannot be built from, hence the empty text; sqlite3_free accepts null.
    std::string message = error ? error : "";
    sqlite3_free(error);
    return message;
}

// Each instance has a private database that vanishes with it. The destructor closes it even when
// an ASSERT leaves the test early.
struct MemoryDb {
    MemoryDb() { sqlite3_open(":memory:", &db); }
    ~MemoryDb() { sqlite3_close(db); }
    sqlite3 *db = nullptr;
};

// The order is referenced table, its key, referencing table, its field: orders.customer_id points
// to customers.id.
const ForeignKeyNames kOrders{QStringLiteral("customers"), QStringLiteral("id"), QStringLiteral("orders"),
                              QStringLiteral("customer_id")};
} // namespace

TEST(TriggerSql, ListQueryAllTriggersOrOneTableQuoted)
{
    const QString all = QStringLiteral("select * from sqlite_master where type = 'trigger' ORDER by tbl_name,name");
    // The comparison with "View All" ignores case. A single table's query sorts by name alone, as
    // tbl_name is then the same in each row, and the quote in "it's" is doubled inside the SQL
    // string.
    EXPECT_EQ(TriggerSql::listQuery(QStringLiteral("View All")), all);
    EXPECT_EQ(TriggerSql::listQuery(QStringLiteral("view all")), all);
    EXPECT_EQ(TriggerSql::listQuery(QString()), all); // the filter before any choice
    EXPECT_EQ(
        TriggerSql::listQuery(QStringLiteral("it's")),
        QStringLiteral("select * from sqlite_master where type = 'trigger' and tbl_name = 'it''s' ORDER by name"));
}

TEST(TriggerSql, CreateStatementFollowsTheForm)
{
    // Column "a" is filled in although the event is INSERT, and it must not show up in the
    // statement: columns belong to UPDATE OF only.
    TriggerForm form{QStringLiteral("trg"),    QStringLiteral("AFTER"), 1,  QStringLiteral("INSERT"),
                     QStringLiteral("orders"), {QStringLiteral("a")},   {}, QStringLiteral("select 1")};
    EXPECT_EQ(TriggerSql::createStatement(form),
              QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"trg\" AFTER INSERT ON \"orders\"  BEGIN select 1; END"));
    // The row and the text of the event are separate fields of the form, so both are changed
    // together.
    form.eventRow = 3;
    form.event = QStringLiteral("UPDATE OF");
    form.columns = {QStringLiteral("a"), QStringLiteral("c d")};
    form.whenClause = QStringLiteral("WHEN new.a > 1");
    EXPECT_EQ(TriggerSql::createStatement(form),
              QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"trg\" AFTER UPDATE OF \"a\",\"c d\" ON \"orders\"  WHEN "
                             "new.a > 1  BEGIN select 1; END"));
}

// Column names that are keywords and a WHEN condition typed with or without its keyword: the
// statement the window saves is one that SQLite creates, and the trigger fires as asked.
TEST(TriggerSql, KeywordColumnsAndABareWhenConditionMakeAWorkingTrigger)
{
    MemoryDb m;
    ASSERT_EQ(exec(m.db, QStringLiteral("CREATE TABLE t(id INTEGER PRIMARY KEY, \"select\" INT, \"order\" INT);"
                                        "CREATE TABLE log(what); INSERT INTO t VALUES (1, 0, 0);")),
              "");
    // The condition comes bare, with a lower-case keyword, with leading blanks and a parenthesis
    // right after the keyword, and empty. The first three have to end up with exactly one WHEN.
    for (const char *when : {"NEW.\"select\" > 1", "when NEW.\"select\" > 1", "  WHEN(NEW.\"select\" > 1)", ""}) {
        SCOPED_TRACE(when);
        const TriggerForm form{QStringLiteral("on select"),
                               QStringLiteral("AFTER"),
                               3,
                               QStringLiteral("UPDATE OF"),
                               QStringLiteral("t"),
                               {QStringLiteral("select"), QStringLiteral("order")},
                               QString::fromUtf8(when),
                               QStringLiteral("INSERT INTO log VALUES (NEW.id)")};
        const QString statement = TriggerSql::createStatement(form);
        // The old trigger must go first: the statement says IF NOT EXISTS, so SQLite would
        // otherwise keep the trigger of the previous round without an error and the new condition
        // would go untested. The log is emptied for the same reason.
        ASSERT_EQ(exec(m.db, QStringLiteral("DROP TRIGGER IF EXISTS \"on select\"; DELETE FROM log;") + statement), "")
            << statement.toStdString();
        // exec() returns no rows, so the number of log entries is stored in a table, from which
        // the prepared statement below reads it. Setting id to 1 changes nothing in the row but is
        // still an UPDATE that names a column outside the trigger's list.
        EXPECT_EQ(exec(m.db, QStringLiteral("UPDATE t SET \"select\" = 1; UPDATE t SET \"order\" = 5;"
                                            "UPDATE t SET \"select\" = 2; UPDATE t SET id = 1;"
                                            "CREATE TABLE IF NOT EXISTS seen(n); DELETE FROM seen;"
                                            "INSERT INTO seen SELECT count(*) FROM log;")),
                  "");
        sqlite3_stmt *count = nullptr;
        sqlite3_prepare_v2(m.db, "SELECT n FROM seen", -1, &count, nullptr);
        ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
        // Fired by the updates of "select" and "order", not of id; the condition lets only
        // select = 2 through (order = 5 finds select at 1).
        EXPECT_EQ(sqlite3_column_int(count, 0), *when ? 1 : 3);
        sqlite3_finalize(count);
        exec(m.db, QStringLiteral("UPDATE t SET \"select\" = 0"));
    }
    // name() adds quotes only where they are needed: a keyword gets them, a plain identifier stays
    // bare. createStatement, in contrast, quotes even "trg".
    EXPECT_EQ(TriggerSql::name(QStringLiteral("select")), QStringLiteral("\"select\""));
    EXPECT_EQ(TriggerSql::name(QStringLiteral("customer_id")), QStringLiteral("customer_id"));
}

TEST(TriggerSql, AStatementThatEndsInASemicolonGetsNoSecondOne)
{
    TriggerForm form{QStringLiteral("trg"),
                     QStringLiteral("AFTER"),
                     1,
                     QStringLiteral("INSERT"),
                     QStringLiteral("orders"),
                     {},
                     {},
                     QString()};
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE orders(a); CREATE TABLE log(a);", nullptr, nullptr, nullptr), SQLITE_OK);
    // The three endings are no semicolon, a semicolon, and a semicolon followed by a line break
    // and blanks. The last needs the trailing blanks looked past before deciding whether to add
    // one.
    for (const char *statement :
         {"INSERT INTO log VALUES (new.a)", "INSERT INTO log VALUES (new.a);", "INSERT INTO log VALUES (new.a);\n  "}) {
        form.statement = QString::fromLatin1(statement);
        const QString sql = TriggerSql::createStatement(form);
        // SQLite's grammar has no empty statement inside a trigger body, so a doubled semicolon
        // there is a syntax error.
        EXPECT_FALSE(sql.contains(QStringLiteral(";;"))) << sql.toStdString();
        char *error = nullptr;
        EXPECT_EQ(
            sqlite3_exec(db, ("DROP TRIGGER IF EXISTS trg; " + sql).toUtf8().constData(), nullptr, nullptr, &error),
            SQLITE_OK)
            << sql.toStdString() << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    sqlite3_close(db);
}

TEST(TriggerSql, HostileNamesStayOneValidStatement)
{
    MemoryDb m;
    ASSERT_EQ(exec(m.db, QStringLiteral("CREATE TABLE \"my \"\"t\" (\"col; x\" INTEGER)")), "");
    // The name tries to close its quotes, start a second statement and comment out the rest; the
    // table name holds a quote and the column a semicolon. Each has to stay inside one quoted
    // identifier.
    const TriggerForm form{QStringLiteral("bad\"; DROP TABLE x; --"),
                           QStringLiteral("BEFORE"),
                           3,
                           QStringLiteral("UPDATE OF"),
                           QStringLiteral("my \"t"),
                           {QStringLiteral("col; x")},
                           {},
                           QStringLiteral("select 1")};
    const QString statement = TriggerSql::createStatement(form);
    // The semicolons in the names and in the trigger body must not count as statement ends.
    EXPECT_TRUE(platform::isSingleStatement(statement)) << statement.toStdString();
    EXPECT_EQ(exec(m.db, statement), "");
    // dropStatement takes the raw name and does its own quoting, so callers must not quote it
    // beforehand.
    EXPECT_EQ(exec(m.db, TriggerSql::dropStatement(form.name)), "");
}

// The list shows a trigger's text on one line: line breaks (any kind) and tabs read as one
// space, the blanks inside a line kept.
TEST(TriggerSql, TheListedTextReadsEachLineBreakAsOneSpace)
{
    // The line break and the four blanks of indentation after it become one space together, and
    // "\r\n" counts as one break. The two blanks in "SELECT  1" are not next to a break and stay.
    EXPECT_EQ(TriggerSql::oneLine(QStringLiteral("CREATE TRIGGER a AFTER INSERT ON annotations\nBEGIN\n    "
                                                 "SELECT  1;\r\nEND")),
              QStringLiteral("CREATE TRIGGER a AFTER INSERT ON annotations BEGIN SELECT  1; END"));
    // A blank, two line breaks and a tab in a row still give a single space.
    EXPECT_EQ(TriggerSql::oneLine(QStringLiteral("ON t \n\n\tBEGIN\tSELECT 1; END")),
              QStringLiteral("ON t BEGIN SELECT 1; END"));
}

TEST(ForeignKeyTriggers, StatementsOfTheWorkedExample)
{
    using K = ForeignKeyTriggers::Kind;
    // The part both Update variants share: they differ only in the WHERE that decides whether
    // RAISE is reached.
    const QString head = QStringLiteral(
        "CREATE TRIGGER orders_customer_id_fku BEFORE UPDATE ON orders FOR EACH ROW BEGIN SELECT RAISE(ABORT, "
        "'Update on table \"orders\" violates a foreign key constraint.  Records in this table must carry a valid "
        "value for field \"customer_id\", using a value from field \"id\" in table \"customers\".')");
    // With the flag off, a NULL customer_id is refused too: "id = NULL" matches no row, the
    // subquery yields NULL and the abort is raised.
    EXPECT_EQ(ForeignKeyTriggers::statement(K::Update, kOrders, false),
              head + " WHERE (SELECT id FROM customers WHERE id = new.customer_id) IS NULL; END;");
    // With the flag on, the added test is false for a NULL customer_id, so RAISE is not reached
    // and the row is accepted.
    EXPECT_EQ(ForeignKeyTriggers::statement(K::Update, kOrders, true),
              head + " WHERE  NEW.customer_id IS NOT NULL AND (SELECT id FROM customers WHERE id = new.customer_id) IS "
                     "NULL; END;");
    // The delete trigger sits on the referenced table but takes its name from the referencing
    // table and field. Prevent and cascade share the suffix _fkd, so a database can hold only one
    // of the two for a key.
    EXPECT_EQ(ForeignKeyTriggers::statement(K::DeletePrevent, kOrders, false),
              QStringLiteral("CREATE TRIGGER orders_customer_id_fkd BEFORE DELETE ON customers FOR EACH ROW BEGIN "
                             "SELECT RAISE(ABORT, 'Delete on table \"customers\" violates a foreign key "
                             "constraint.  There are related records in table \"orders\".') WHERE (SELECT "
                             "customer_id FROM orders WHERE customer_id = OLD.id) IS NOT NULL; END;"));
    // BEFORE DELETE removes the orders of a customer ahead of the customer's own row.
    EXPECT_EQ(ForeignKeyTriggers::statement(K::DeleteCascade, kOrders, false),
              QStringLiteral("CREATE TRIGGER orders_customer_id_fkd BEFORE DELETE ON customers FOR EACH ROW BEGIN "
                             "DELETE from orders WHERE customer_id = OLD.id; END;"));
    EXPECT_TRUE(ForeignKeyTriggers::statement(K::Insert, kOrders, true)
                    .startsWith(QStringLiteral("CREATE TRIGGER orders_customer_id_fki BEFORE INSERT ON orders")));
}

// Names with blanks and both kinds of quote: every trigger is created and enforces the key.
TEST(ForeignKeyTriggers, HostileNamesWorkOnARealDatabase)
{
    MemoryDb m;
    const ForeignKeyNames names{QStringLiteral("the 'parents\""), QStringLiteral("key id"),
                                QStringLiteral("kid's \"table"), QStringLiteral("parent ref")};
    ASSERT_EQ(exec(m.db, QStringLiteral("CREATE TABLE \"the 'parents\"\"\" (\"key id\" INTEGER PRIMARY KEY);"
                                        "CREATE TABLE \"kid's \"\"table\" (\"parent ref\" INTEGER);"
                                        "INSERT INTO \"the 'parents\"\"\" VALUES (1);")),
              "");
    using K = ForeignKeyTriggers::Kind;
    // DeleteCascade is left out because its trigger would have the same name as the DeletePrevent
    // one.
    for (K kind : {K::Insert, K::Update, K::DeletePrevent}) {
        const QString statement = ForeignKeyTriggers::statement(kind, names, true);
        EXPECT_TRUE(platform::isSingleStatement(statement)) << statement.toStdString();
        EXPECT_EQ(exec(m.db, statement), "") << statement.toStdString();
    }
    // 1 is a key in the parent table, and NULL passes because the triggers were made with the flag
    // on.
    EXPECT_EQ(exec(m.db, QStringLiteral("INSERT INTO \"kid's \"\"table\" VALUES (1), (NULL)")), "");
    EXPECT_NE(exec(m.db, QStringLiteral("INSERT INTO \"kid's \"\"table\" VALUES (2)")), "");
    // No parent has key 3. The abort undoes the whole UPDATE, so the child row with 1 is still
    // there for the delete below to run into.
    EXPECT_NE(exec(m.db, QStringLiteral("UPDATE \"kid's \"\"table\" SET \"parent ref\" = 3")), "");
    const std::string prevented = exec(m.db, QStringLiteral("DELETE FROM \"the 'parents\"\"\""));
    // The message shows the table name with its quotes as they are: the doubling needed inside the
    // SQL string is gone once SQLite has read it.
    EXPECT_NE(prevented.find("There are related records in table \"kid's \"table\""), std::string::npos) << prevented;
}

TEST(ForeignKeyDefinition, ClauseLandsOnTheNamedColumnWhateverTheLayout)
{
    const ForeignKeyClause clause{QStringLiteral("fk_customers_id"), QStringLiteral("customers"), QStringLiteral("id"),
                                  false};
    // The leading blank belongs to the expected text, as the clause goes directly behind the
    // column's last word.
    const QString tail = QStringLiteral(" CONSTRAINT \"fk_customers_id\" REFERENCES \"customers\"(\"id\")");
    // The cases cover a column name in another case, a comma inside DECIMAL(10,2) that does not
    // end the column, a quoted name, and a line comment. After the comment the clause must come on
    // a new line, or it would become part of the comment. An unknown column and a text that is no
    // CREATE TABLE give an empty result.
    struct Case {
        const char *createTable;
        const char *column;
        QString expected; // empty: refused
    } cases[] = {
        {"CREATE TABLE o (id INTEGER PRIMARY KEY, customer_id INTEGER)", "CUSTOMER_ID",
         "(id INTEGER PRIMARY KEY, customer_id INTEGER" + tail + ")"},
        {"CREATE TABLE o (price DECIMAL(10,2), customer_id INTEGER NOT NULL)", "customer_id",
         "(price DECIMAL(10,2), customer_id INTEGER NOT NULL" + tail + ")"},
        {"CREATE TABLE o (\"customer id\" INTEGER, x)", "customer id", "(\"customer id\" INTEGER" + tail + ", x)"},
        {"CREATE TABLE o (customer_id INTEGER -- note\n, x)", "customer_id",
         "(customer_id INTEGER -- note\n" + tail + "\n, x)"},
        {"CREATE TABLE o (a, b)", "customer_id", QString()},
        {"not a table", "a", QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            ForeignKeyDefinition::withReference(QString::fromUtf8(c.createTable), QString::fromUtf8(c.column), clause),
            c.expected)
            << c.createTable;
    // The last member of the clause switches the cascade on; the cases above have it off and end
    // at the parenthesis.
    EXPECT_TRUE(ForeignKeyDefinition::clauseText({QStringLiteral("n"), QStringLiteral("p"), QStringLiteral("k"), true})
                    .endsWith(QStringLiteral(") ON DELETE CASCADE")));
}

// A field that already references a table, by its own clause or a table-level FOREIGN KEY, is
// found, so the tool never stacks a second reference; a field of another name is not.
TEST(ForeignKeyDefinition, AnExistingReferenceIsFound)
{
    const QString create = QStringLiteral(
        "CREATE TABLE o (id INTEGER PRIMARY KEY, cust INTEGER CONSTRAINT fk_c REFERENCES c(id) NOT NULL,\n"
        "  \"ship to\" INTEGER, note TEXT, -- the address\n  FOREIGN KEY (\"ship to\") REFERENCES a(note))");
    // The text returned stops at the end of the reference: the NOT NULL behind it is not part of
    // it.
    EXPECT_EQ(ForeignKeyDefinition::existingReference(create, QStringLiteral("CUST")),
              QStringLiteral("CONSTRAINT fk_c REFERENCES c(id)"));
    EXPECT_EQ(ForeignKeyDefinition::existingReference(create, QStringLiteral("ship to")),
              QStringLiteral("FOREIGN KEY (\"ship to\") REFERENCES a(note)"));
    // "note" does occur in the table-level key, but as the column referred to in a(note), not as
    // the field that refers. The same goes for "id" in c(id).
    EXPECT_EQ(ForeignKeyDefinition::existingReference(create, QStringLiteral("note")), QString());
    EXPECT_EQ(ForeignKeyDefinition::existingReference(create, QStringLiteral("id")), QString());
}
