// The statements and rules behind the content grid's record commands, checked as text and,
// where it matters, by running them against a real SQLite file.
#include "content/ContentRecordSql.h"

#include "content/RowIdentity.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "sqltext/RecordEditSql.h"
#include "sqltext/RowMatch.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace ContentRecordSql;

// A cell's text becomes a bound value only when it can name a single row. For rowid, _rowid_ and
// oid that is one integer. For any other expression it is a list of SQL literals, one for each key
// column. Everything else gives no value at all.
TEST(ContentRecordSql, IdentityValueOnlyNamesOneRow)
{
    using platform::ValueType;
    struct Case {
        const char *identity;
        QString cell;
        bool isNull;
        // When this is empty the loop never looks at text, so the refused cases leave text blank.
        std::optional<ValueType> type; // nothing: no row can be named
        QString text;
    };
    // The largest 64-bit integer has to pass without loss, and blanks round a row id are trimmed,
    // so " -3 " gives -3. Key literals keep their quotes in the result. Commas count only outside
    // quotes: 1.5,'x,y' is two values for the two columns "a" and "b,c", while 1.5 alone is one
    // too few. X'0g' is refused because g is no hex digit, and a bare NULL because no row can be
    // found by comparing with NULL.
    const Case cases[] = {
        {"rowid", QStringLiteral("42"), false, ValueType::Integer, QStringLiteral("42")},
        {"_rowid_", QStringLiteral("9223372036854775807"), false, ValueType::Integer,
         QStringLiteral("9223372036854775807")},
        {"oid", QStringLiteral(" -3 "), false, ValueType::Integer, QStringLiteral("-3")},
        {"rowid", QStringLiteral("42 OR 1=1"), false, std::nullopt, {}},
        {"rowid", QString(), false, std::nullopt, {}},
        {"rowid", QStringLiteral("7"), true, std::nullopt, {}},
        {"\"k\"", QStringLiteral("'it''s'"), false, ValueType::Text, QStringLiteral("'it''s'")},
        {"\"k\"", QStringLiteral("'x'"), true, std::nullopt, {}},
        {"\"k\"", QStringLiteral("it's"), false, std::nullopt, {}},
        {"\"k\"", QStringLiteral("NULL"), false, std::nullopt, {}},
        {"\"a\",\"b,c\"", QStringLiteral("1.5,'x,y'"), false, ValueType::Text, QStringLiteral("1.5,'x,y'")},
        {"\"a\",\"b,c\"", QStringLiteral("1.5"), false, std::nullopt, {}},
        {"\"a\",\"b,c\"", QStringLiteral("X'0g','x'"), false, std::nullopt, {}},
        {"", QStringLiteral("1"), false, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.identity) + " " + c.cell.toStdString());
        // The null flag outranks the text: "7" is a good row id, yet with isNull set it gives
        // nothing.
        const auto value = identityValue(QString::fromLatin1(c.identity), c.cell, c.isNull);
        // This is an ASSERT so that *c.type below is read only when the case has a type.
        ASSERT_EQ(value.has_value(), c.type.has_value());
        if (value) {
            EXPECT_EQ(value->type, *c.type);
            EXPECT_EQ(value->StringValue(), c.text);
        }
    }
}

namespace {

// A file in `temp` made by `sql`.
QString fileMadeBy(const TempDir &temp, const QString &sql)
{
    // The name is fixed, so a second call with the same temp would run its SQL on the same file.
    const QString path = temp.path(QStringLiteral("records.sqlite"));
    SqlFixture::run(path, sql);
    return path;
}

// Runs a bound statement on the file through the program's own connection class.
void runBound(const QString &path, const BoundStatement &statement)
{
    platform::SQLiteDatabase db;
    db.DatabaseFile = path;
    // A failed ASSERT leaves only this helper. The calling test goes on with its next line, so a
    // failure here can be followed by others.
    ASSERT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    db.SQLExecute(statement.sql, statement.values);
    ASSERT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
}

} // namespace

// The copy holds the source's stored values with their types, whatever the grid would show of
// them: a Boolean 1 stays the integer 1, a date and time keeps its date, text in a numeric
// column stays text, NULL stays NULL, a blob stays a blob.
TEST(ContentRecordSql, DuplicateStatementCopiesTheStoredRow)
{
    TempDir temp;
    // The names hold a space and doubled quotes, so a statement that quotes them wrongly fails to
    // run. The text 'many' cannot become a number and stays text in the INTEGER column. The note
    // is NULL although its column has a default, which tells a copied NULL from a column that was
    // left out.
    const QString path =
        fileMadeBy(temp, QStringLiteral("CREATE TABLE \"my \"\"t\"\"\" (id INTEGER PRIMARY KEY, \"na\"\"me\" TEXT, "
                                        "done BOOLEAN, at TIME, qty INTEGER, data BLOB, note TEXT DEFAULT 'dflt');"
                                        "INSERT INTO \"my \"\"t\"\"\" VALUES (7, 'Bob \"B\" O''Neil', 1, "
                                        "'2017-03-05 14:30:00', 'many', x'00ff', NULL);"));
    const QString table = QStringLiteral("\"my \"\"t\"\"\"");
    // These are plain names, unlike the table, which is passed already quoted. The id is left out
    // so that SQLite picks the copy's key itself, the highest one plus one: 7 + 1 = 8.
    const QStringList columns{QStringLiteral("na\"me"), QStringLiteral("done"), QStringLiteral("at"),
                              QStringLiteral("qty"),    QStringLiteral("data"), QStringLiteral("note")};
    const BoundStatement copy =
        duplicateStatement(table, columns, QStringLiteral("rowid"), platform::DatabaseValue::fromInteger(7));
    runBound(path, copy);
    // quote() writes each value as an SQL literal, so NULL, text and blob stay distinct in one
    // string, and typeof() shows that the Boolean's storage class is kept. If row 8 were missing,
    // group_concat would give NULL and the comparison with row 7 would fail.
    const QString typed = QStringLiteral("SELECT group_concat(quote(\"na\"\"me\") || typeof(done) || quote(done) || "
                                         "quote(at) || quote(qty) || quote(data) || quote(note), '|') FROM ") +
                          table + QStringLiteral(" WHERE id = %1");
    EXPECT_EQ(SqlFixture::value(path, typed.arg(8)), SqlFixture::value(path, typed.arg(7)));
    // Two rows in all means the statement added one copy and no more.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT count(*) FROM ") + table), QStringLiteral("2"));

    // With every column left to the database the copy is a row of defaults.
    const BoundStatement defaults =
        duplicateStatement(table, {}, QStringLiteral("rowid"), platform::DatabaseValue::fromInteger(7));
    // Nothing is read from the source row in this form, so its identity does not appear and there
    // is nothing to bind.
    EXPECT_EQ(defaults.sql, QStringLiteral("INSERT INTO \"my \"\"t\"\"\" DEFAULT VALUES"));
    EXPECT_TRUE(defaults.values.empty());
    runBound(path, defaults);
    // The new row is 8 + 1 = 9. Its note is the column's default, where the copy in row 8 kept the
    // source's NULL.
    EXPECT_EQ(SqlFixture::value(path, QStringLiteral("SELECT note FROM ") + table + QStringLiteral(" WHERE id = 9")),
              QStringLiteral("dflt"));
}

// The table name goes into the text just as it is passed, so the caller has to quote a keyword
// such as "order". The row itself is never written into the text but bound to the question mark.
TEST(ContentRecordSql, DeleteStatementsNameTheirRow)
{
    const BoundStatement one = deleteRowStatement(QStringLiteral("\"order\""), QStringLiteral("rowid"),
                                                  platform::DatabaseValue::fromInteger(5));
    EXPECT_EQ(one.sql, QStringLiteral("DELETE FROM \"order\" WHERE rowid = ?"));
    // The size is asserted first because values[0] of an empty vector must not be read.
    ASSERT_EQ(one.values.size(), 1u);
    EXPECT_EQ(one.values[0].integer, 5);
    EXPECT_EQ(deleteAllStatement(QStringLiteral("people")), QStringLiteral("DELETE FROM people"));
}

namespace {

// Gives back every row as texts, in the order of the result. EXPECT is used because ASSERT can
// only stand in a function that returns void.
std::vector<std::vector<QString>> selected(const QString &path, const BoundStatement &statement)
{
    platform::SQLiteDatabase db;
    db.DatabaseFile = path;
    EXPECT_TRUE(db.Connect()) << db.ErrorMessage().toStdString();
    std::vector<std::vector<QString>> rows;
    const platform::RecordSetRef rs = db.SQLSelect(statement.sql, statement.values);
    EXPECT_EQ(db.ErrorCode(), 0) << db.ErrorMessage().toStdString();
    // The record set may be null after a failed select, which then gives no rows. IdxField counts
    // its fields from 1, not 0.
    for (; rs && !rs->EOF_(); rs->MoveNext()) {
        rows.emplace_back();
        for (int i = 1; i <= rs->FieldCount(); ++i)
            rows.back().push_back(rs->IdxField(i).StringValue());
    }
    return rows;
}

} // namespace

// A table without a row id is found by each key column's own bound value: an edit, a reread and
// a delete touch exactly the one row, also when its REAL key differs from another row's only in
// the last digit, and SQLite searches the key instead of scanning the table.
TEST(ContentRecordSql, KeyRowIsFoundByEachKeyColumn)
{
    TempDir temp;
    // In doubles 0.1 + 0.2 is 0.30000000000000004, not 0.3. Each of the other three rows differs
    // from 'mine' in just one key column: 'near' in r, 'blob' in b and 'text' in "t,x". Leaving
    // any one column out of the match would therefore hit a second row. The comma in "t,x" catches
    // a key list that is split without regard to quotes.
    const QString path =
        fileMadeBy(temp, QStringLiteral("CREATE TABLE \"k t\" (r REAL, \"t,x\" TEXT, b BLOB, v TEXT, "
                                        "PRIMARY KEY (r, \"t,x\", b)) WITHOUT ROWID;"
                                        "INSERT INTO \"k t\" VALUES (0.1 + 0.2, 'it''s, odd', x'00ff', 'mine'),"
                                        "(0.3, 'it''s, odd', x'00ff', 'near'), (0.1 + 0.2, 'it''s, odd', x'00fe', "
                                        "'blob'), (0.1 + 0.2, 'other', x'00ff', 'text');"));
    const RowIdentity::Identity identity =
        RowIdentity::choose({}, {{"r", "REAL", true}, {"t,x", "TEXT", true}, {"b", "BLOB", true}}, true);
    const QString table = QStringLiteral("\"k t\"");
    // The whole key travels as one text, as in a grid cell, and identityValue turns it back into a
    // value. The REAL needs all 17 digits on that way: shortened to 0.3 it would name 'near'.
    const QString cell = SqlFixture::value(path, QStringLiteral("SELECT ") + identity.selectExpression() +
                                                     QStringLiteral(" FROM ") + table +
                                                     QStringLiteral(" WHERE v = 'mine'"));
    const QString expression = identity.whereExpression();
    const auto id = identityValue(expression, cell, false);
    ASSERT_TRUE(id) << cell.toStdString();
    // The inner select sorts the texts, so the joined string does not depend on the order in which
    // the key is stored.
    const auto everyRow = [&] {
        return SqlFixture::value(path, QStringLiteral("SELECT group_concat(v, '|') FROM (SELECT v FROM ") + table +
                                           QStringLiteral(" ORDER BY v)"));
    };

    const BoundStatement edit =
        RecordEditSql::updateStatement(table, {{QStringLiteral("v"), {QStringLiteral("edited")}}}, expression, *id);
    const BoundStatement reread{QStringLiteral("SELECT v FROM ") + table +
                                    RecordEditSql::whereIdentity(expression, *id).sql,
                                RecordEditSql::whereIdentity(expression, *id).values};
    const BoundStatement remove = deleteRowStatement(table, expression, *id);
    // EXPLAIN QUERY PLAN describes a statement without running it, so the edit and the delete can
    // be checked here while the rows stay as they were.
    for (const BoundStatement *statement : {&edit, &reread, &remove}) {
        SCOPED_TRACE(statement->sql.toStdString());
        const auto plan = selected(path, {QStringLiteral("EXPLAIN QUERY PLAN ") + statement->sql, statement->values});
        ASSERT_FALSE(plan.empty());
        // The last column of a plan row is its description. It begins with SEARCH when the key is
        // used and with SCAN when the whole table is read.
        const QString detail = plan.back().back();
        EXPECT_TRUE(detail.startsWith(QStringLiteral("SEARCH")) && detail.contains(QStringLiteral("PRIMARY KEY")))
            << detail.toStdString();
    }

    runBound(path, edit);
    EXPECT_EQ(everyRow(), QStringLiteral("blob|edited|near|text"));
    // The same identity still finds the row after the edit, because the edit changed v and none of
    // the key columns.
    EXPECT_EQ(selected(path, reread), (std::vector<std::vector<QString>>{{QStringLiteral("edited")}}));
    runBound(path, remove);
    EXPECT_EQ(everyRow(), QStringLiteral("blob|near|text"));
}

// Many rows named in one statement: row ids as one bound array (or, for a server, one value
// each), key rows by their bound key values. Each form reaches exactly the rows
// named, the REAL and BLOB keys matched exactly, and searches the key rather than the table.
TEST(ContentRecordSql, ManyRowsAreNamedInOneStatement)
{
    TempDir temp;
    const QString path =
        fileMadeBy(temp, QStringLiteral("CREATE TABLE ids(v TEXT); INSERT INTO ids VALUES ('a'), ('b'), ('c'), ('d');"
                                        "CREATE TABLE keyed(r REAL, b BLOB, v TEXT, PRIMARY KEY (r, b)) WITHOUT ROWID;"
                                        "INSERT INTO keyed VALUES (0.1 + 0.2, x'00ff', 'mine'), (0.3, x'00ff', 'near'),"
                                        "(0.1 + 0.2, x'00fe', 'blob'), (1, x'01', 'one');"));
    // Returns the v of the rows that a condition reaches, sorted and joined, after checking that
    // the table is searched. Sorting makes the result independent of the order in which the rows
    // were named.
    const auto named = [&](const QString &table, const BoundStatement &where) {
        SCOPED_TRACE(where.sql.toStdString());
        const auto plan =
            selected(path, {QStringLiteral("EXPLAIN QUERY PLAN SELECT v FROM ") + table + where.sql, where.values});
        // A plan can have more steps than the one for the table, so it is enough that one of them
        // searches it.
        bool searched = false;
        for (const auto &step : plan)
            searched = searched || step.back().startsWith(QStringLiteral("SEARCH ") + table);
        EXPECT_TRUE(searched) << "the table is scanned";
        QStringList texts;
        for (const auto &row :
             selected(path, {QStringLiteral("SELECT v FROM ") + table + where.sql + QStringLiteral(" ORDER BY v"),
                             where.values}))
            texts << row.front();
        return texts.join(u'|');
    };
    // The four rows have the ids 1 to 4, so 4 and 2 are 'd' and 'b'. No row has id 9, and it must
    // be passed over without disturbing the others.
    const std::vector<platform::DatabaseValue> ids{platform::DatabaseValue::fromInteger(4),
                                                   platform::DatabaseValue::fromInteger(2),
                                                   platform::DatabaseValue::fromInteger(9)};
    const BoundStatement oneArray = RowMatch::whereAmong(QStringLiteral("rowid"), ids, true);
    EXPECT_EQ(oneArray.values.size(), 1u);
    EXPECT_EQ(named(QStringLiteral("ids"), oneArray), QStringLiteral("b|d"));
    const BoundStatement eachBound = RowMatch::whereAmong(QStringLiteral("rowid"), ids, false);
    EXPECT_EQ(eachBound.values.size(), 3u);
    EXPECT_EQ(named(QStringLiteral("ids"), eachBound), QStringLiteral("b|d"));
    // One array takes a single bound value however many ids it holds, so row ids set no limit on
    // the rows in a statement.
    EXPECT_EQ(RowMatch::rowsPerStatement(QStringLiteral("rowid"), true), SIZE_MAX);

    const QString keys = RowMatch::keyExpression({QStringLiteral("r"), QStringLiteral("b")});
    std::vector<platform::DatabaseValue> keyIds;
    for (const char *v : {"mine", "one"})
        keyIds.push_back(*RowMatch::identityValue(
            keys, SqlFixture::value(path, QStringLiteral("SELECT ") + RowMatch::identityCellExpression(keys) +
                                              QStringLiteral(" FROM keyed WHERE v = '") + QLatin1String(v) + u'\'')));
    // Built directly instead of through identityValue. Key columns of a WITHOUT ROWID table cannot
    // hold NULL, so this matches nothing and the two real rows must still be found.
    keyIds.push_back(platform::DatabaseValue::fromText(QStringLiteral("NULL,X'00'"))); // names no row
    for (bool local : {true, false})
        EXPECT_EQ(named(QStringLiteral("keyed"), RowMatch::whereAmong(keys, keyIds, local)),
                  QStringLiteral("mine|one"));
    // Key rows make the condition grow with each row, so they have to be sent in portions.
    // SQLite's default depth limit is 1000, and 900 leaves room for the rest of the statement.
    EXPECT_LE(RowMatch::rowsPerStatement(keys, true), size_t(900)) << "within SQLite's limit on expression depth";
}

TEST(ContentRecordSql, DividerIsNearTheRightEdgeOfAShownColumn)
{
    // With all three columns visible the right edges lie at 100, 180 and 230.
    const std::vector<int64_t> widths{100, 80, 50};
    // True in this list marks a hidden column, whatever the variable's name suggests, so all false
    // means that every column is visible.
    const std::vector<bool> shown(3, false);
    // An edge is caught up to 3 pixels away on either side. At 96 and 104 the distance from 100 is
    // 4, and the answer is -1.
    for (int64_t x : {97, 100, 103})
        EXPECT_EQ(dividerNear(widths, shown, 0, x), 0) << x;
    for (int64_t x : {177, 183})
        EXPECT_EQ(dividerNear(widths, shown, 0, x), 1) << x;
    for (int64_t x : {96, 104, 150})
        EXPECT_EQ(dividerNear(widths, shown, 0, x), -1) << x;
    EXPECT_EQ(dividerNear(widths, shown, 0, 230), 2);                // the last column's edge counts
    EXPECT_EQ(dividerNear(widths, shown, 2, 50), 2);                 // scrolled: columns 0 and 1 count for nothing
    EXPECT_EQ(dividerNear(widths, {false, true, false}, 0, 150), 2); // a hidden column adds no width
    // With the middle column hidden the edges are 100 and 150, so nothing is left at 180.
    EXPECT_EQ(dividerNear(widths, {false, true, false}, 0, 180), -1);
}

// The direction flips only when both column numbers agree. Otherwise it starts at A, whatever it
// was before. A lower-case d counts as D.
TEST(ContentRecordSql, SortDirectionFlipsOnTheSameColumnOnly)
{
    EXPECT_EQ(nextSortDirection(-1, QStringLiteral("D"), 2), QStringLiteral("A"));
    EXPECT_EQ(nextSortDirection(2, QStringLiteral("A"), 2), QStringLiteral("D"));
    EXPECT_EQ(nextSortDirection(2, QStringLiteral("d"), 2), QStringLiteral("A"));
    EXPECT_EQ(nextSortDirection(3, QStringLiteral("A"), 2), QStringLiteral("A"));
}
