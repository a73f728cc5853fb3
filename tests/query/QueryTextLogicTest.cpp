// The text logic of the SQL Query page without a window: splitting and refusing batches, and
// the exact display text of result values and the result rows made from them.
#include "core/mysqlFieldClass.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/text/TextEncoding.h"
#include "query/QueryBatch.h"
#include "resultrows/QueryResultFormatting.h"
#include "resultrows/QueryRowMaker.h"
#include "core/FieldSchemaClass.h"

#include <gtest/gtest.h>

namespace {
using platform::StatementTraits;

// What each of SQLite's refusals means for the user, and the words it needs nothing added to.
TEST(QueryBatchTest, RefusalsInPlainWords)
{
    // An empty added text means SQLite's own message is enough. The two sortconcat cases show how
    // that is decided: the function is blamed on the file's views or triggers only when the
    // statement itself does not name it, and "SortConcat (a)" counts as naming it despite the
    // other case and the blank before the bracket.
    const struct {
        const char *error, *statement;
        const char *holder; // the window whose transaction holds the file; empty: none
        const char *added;
    } cases[] = {
        {"database is locked", "DELETE FROM t", "",
         "Another program holds the file: run it again once that program has let the file go. SQL Command number 2 "
         "did not run."},
        {"database is locked", "DELETE FROM t", "\"/home/ann/shop.db\" (the 2nd window on /home/ann/shop.db)",
         "Another window of this program, \"/home/ann/shop.db\" (the 2nd window on /home/ann/shop.db), has the file "
         "open in a transaction: commit or roll back there, then run it again. SQL Command number 2 did not run."},
        {"database o is locked", "DETACH o", "",
         "The open transaction still uses o: commit or roll back first, then run it again. SQL Command number 2 did "
         "not run."},
        {"attempt to write a readonly database", "INSERT INTO t VALUES (1)", "",
         "The file or its folder is read-only: nothing was written."},
        {"no such function: sortconcat", "SELECT * FROM v", "",
         "The file's views or triggers use sortconcat, a function of the program that made the file, which this "
         "program does not have. SQL Command number 2 did not run."},
        {"no such function: sortconcat", "SELECT SortConcat (a) FROM t", "", ""},
        {"no such table: x", "SELECT * FROM x", "", ""},
        {"near \".\": syntax error", ".tables", "",
         ".tables is a command of the sqlite3 program, not SQL: this page runs SQL statements only (the tables are "
         "listed by SELECT name FROM sqlite_master WHERE type = 'table')."},
        {"near \".\": syntax error", ".schema orders", "",
         ".schema is a command of the sqlite3 program, not SQL: this page runs SQL statements only (the tables are "
         "listed by SELECT name FROM sqlite_master WHERE type = 'table')."},
    };
    // The 2 is the failed statement's number in its batch, which the expected texts repeat as "SQL
    // Command number 2".
    for (const auto &c : cases)
        EXPECT_EQ(QueryBatch::plainWords(QString::fromLatin1(c.error), QString::fromLatin1(c.statement), 2,
                                         QString::fromLatin1(c.holder)),
                  QString::fromLatin1(c.added))
            << c.error << " / " << c.statement;
    // A batch of one gets no sentence, since the error already speaks for its only statement.
    EXPECT_EQ(QueryBatch::noneRan(1), QString());
    EXPECT_EQ(QueryBatch::noneRan(5), QStringLiteral("None of the batch's 5 statements ran."));
}

// A piece keeps its closing semicolon and loses the blanks and line ends around it, so each piece
// can be compared as an exact string.
TEST(QueryBatchTest, SplitsWhereStatementsEndAndNumbersOnlyStatements)
{
    EXPECT_EQ(QueryBatch::split(QStringLiteral("DELETE FROM t;\r\nSELECT 1;\r\n")),
              QStringList({"DELETE FROM t;", "SELECT 1;"}));
    // The last statement needs no semicolon to count as one.
    EXPECT_EQ(QueryBatch::split(QStringLiteral(" DELETE FROM t; SELECT 2 ")),
              QStringList({"DELETE FROM t;", "SELECT 2"}));
    // A semicolon or line break inside a quoted literal belongs to the value: cutting there would
    // leave two broken statements.
    EXPECT_EQ(QueryBatch::split(QStringLiteral("INSERT INTO t VALUES('a;\nb');\n")),
              QStringList({"INSERT INTO t VALUES('a;\nb');"}));
    // Blank pieces and lone comments are no statements: the one statement here is number 1.
    EXPECT_EQ(QueryBatch::split(QStringLiteral(";\n-- note\n;\nUPDATE t SET a = 1;\n;")),
              QStringList({"UPDATE t SET a = 1;"}));
}

// A server cannot prepare here: the statement's main word decides, comments and WITH clauses
// included, and anything else counts as writing.
TEST(QueryBatchTest, OnAServerTheMainWordSaysWhetherRowsReturn)
{
    // One flag serves for two traits, because in each of these cases a statement returns rows
    // exactly when it is read-only. SAVEPOINT returns none and so counts as writing. The quoted
    // name "insert" and the literal 'select' must not be taken for the main word.
    struct Case {
        const char *statement;
        bool rows;
    } cases[] = {
        {"/* fix */ UPDATE t SET v = (SELECT 'q') WHERE id = 3", false},
        {"-- all\n  select * from t", true},
        {"WITH x(n) AS (SELECT 1) INSERT INTO t SELECT n FROM x", false},
        {"WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c) SELECT count(*) FROM c", true},
        {"WITH \"insert\" AS (SELECT 1) VALUES (2)", true},
        {"VALUES (1), (2)", true},
        {"EXPLAIN QUERY PLAN SELECT 1", true},
        {"SAVEPOINT a", false},
        {"DELETE FROM t WHERE name = 'select'", false},
    };
    for (const Case &c : cases) {
        const StatementTraits traits = QueryBatch::serverTraits(QString::fromUtf8(c.statement));
        EXPECT_EQ(traits.returnsRows(), c.rows) << c.statement;
        EXPECT_EQ(traits.readOnly, c.rows) << c.statement;
    }
}

// Traits and texts run in parallel: the entry at an index describes the statement at that index.
// An empty refusal means the batch may run.
TEST(QueryBatchTest, RefusesByWhatTheStatementsAre)
{
    const std::optional<StatementTraits> rows = StatementTraits{true, 2};
    const std::optional<StatementTraits> write = StatementTraits{false, 0};
    // An empty optional is a statement whose traits could not be told. It is no ground for refusal
    // by itself, but after a statement that returns rows it counts as a further statement, just as
    // a write does.
    const std::optional<StatementTraits> unknown;
    using Batch = std::vector<std::optional<StatementTraits>>;
    const QStringList texts{QStringLiteral("SELECT 1"), QStringLiteral("DELETE FROM t")};
    EXPECT_EQ(QueryBatch::refusal(Batch{write, rows}, texts), QString());
    EXPECT_EQ(QueryBatch::refusal(Batch{rows}, texts), QString());
    EXPECT_EQ(QueryBatch::refusal(Batch{unknown, write, unknown}, texts), QString());
    // The refusal is worded from texts[0], the statement that returns rows too early, not from the
    // one that follows it.
    EXPECT_EQ(QueryBatch::refusal(Batch{rows, write}, texts), QueryBatch::rowsNotLastRefusal(texts[0]));
    EXPECT_EQ(QueryBatch::refusal(Batch{rows, unknown}, texts), QueryBatch::rowsNotLastRefusal(texts[0]));
    // With two statements that return rows, the limit of one is reported instead of the rule about
    // being last, although the first of them is not last either.
    EXPECT_EQ(QueryBatch::refusal(Batch{rows, rows}, texts),
              QStringLiteral("There can be no more than 1 SELECT or PRAGMA statement in a batch."));
    // The refusal names the kind of statement that returns the rows.
    const struct {
        const char *statement;
        const char *kind;
    } kinds[] = {
        {"SELECT 1", "SELECT"},
        {"-- first\nPRAGMA table_info(t)", "PRAGMA"},
        {"INSERT INTO t VALUES (1) RETURNING id", "INSERT \u2026 RETURNING"},
        {"WITH c AS (SELECT 1) DELETE FROM t WHERE id IN c RETURNING *", "DELETE \u2026 RETURNING"},
        {"SELECT 'RETURNING' AS returning", "SELECT"},
    };
    // The kind is read past comments and WITH clauses. RETURNING adds to it only as a clause: in
    // the last case the word appears as a literal and as a column alias, and the kind stays
    // SELECT.
    for (const auto &k : kinds)
        EXPECT_EQ(QueryBatch::rowsNotLastRefusal(QString::fromUtf8(k.statement)),
                  QStringLiteral("The %1 statement returns rows, so it must be the last statement in a batch.")
                      .arg(QString::fromUtf8(k.kind)));
    // A syntax error stays one whatever runs before it, while a missing table may be created by an
    // earlier statement of the same batch, so only the first can be ruled out in advance.
    EXPECT_TRUE(QueryBatch::neverRuns(QStringLiteral("near \"FROB\": syntax error")));
    EXPECT_FALSE(QueryBatch::neverRuns(QStringLiteral("no such table: t2")));
}

TEST(QueryBatchTest, AFailureSaysWhatTheOtherStatementsDid)
{
    // Statement numbers start at 1, and the failed one is left out of the text because its error
    // is shown for it. With failed 2 of 3, statement 1 is before it and statement 3 after it. A
    // side with no statements gets no sentence, so 1 of 1 gives an empty text, pending or not.
    const struct {
        int failed, total;
        bool pending;
        const char *said;
    } cases[] = {
        {1, 1, true, ""},
        {1, 3, false, "SQL Commands 2 to 3 did not run."},
        {2, 3, true, "SQL Command 1 ran and is pending in the open transaction. SQL Command 3 did not run."},
        {3, 3, true, "SQL Commands 1 to 2 ran and are pending in the open transaction."},
        {3, 4, false, "SQL Commands 1 to 2 ran. SQL Command 4 did not run."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QueryBatch::afterFailure(c.failed, c.total, c.pending), QString::fromLatin1(c.said)) << c.said;
}

// SQLite's own words for the statements it refuses inside a transaction, and others.
TEST(QueryBatchTest, TellsARefusalForTheOpenTransaction)
{
    // The wording differs from one refusal to the next ("from within a", "inside a", "within
    // transaction"), so a match on a single full phrase would miss some of them.
    for (const char *error :
         {"cannot VACUUM from within a transaction", "cannot change into wal mode from within a transaction",
          "Safety level may not be changed inside a transaction", "cannot ATTACH database within transaction",
          "cannot start a transaction within a transaction"})
        EXPECT_TRUE(QueryBatch::refusedInTransaction(QString::fromLatin1(error))) << error;
    // A lock is not a refusal of this kind: it speaks of who holds the database, not of a
    // statement barred inside a transaction.
    for (const char *error : {"no such table: t", "UNIQUE constraint failed: t.id", "database is locked"})
        EXPECT_FALSE(QueryBatch::refusedInTransaction(QString::fromLatin1(error))) << error;
}

// The point is moved within the text and no number is computed, so digits are neither rounded nor
// dropped. 1.500000e-2 moves it two places left and keeps the trailing zeros: .01500000.
// 1.234568e+7 has six digits after the point, so one zero is appended: 12345680. No zero is
// written before a leading point, and text without an exponent comes back as it was.
TEST(QueryResultFormattingTest, ExponentFormsBecomePlainDecimalsWithEveryDigit)
{
    const char *cases[][2] = {
        {"1.234568e+3", "1234.568"},  {"1.25e+1", "12.5"},
        {"1.234568e+6", "1234568"},   {"1.234568e+7", "12345680"},
        {"1.5e+10", "15000000000"},   {"1.5e-1", ".15"},
        {"1.500000e-2", ".01500000"}, {"1.234568e-5", ".00001234568"},
        {"2.5e-9", ".0000000025"},    {"1.0e+20", "100000000000000000000"},
        {"-1.5E-1", "-.15"},          {"3.25", "3.25"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(QueryResultFormatting::expandExponent(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST(QueryResultFormattingTest, CellTextsByColumnKind)
{
    // The two flags select the column kind. A null field in the cases below stands for a value
    // with no column information.
    mysqlFieldClass numeric;
    numeric.isnumeric = true;
    mysqlFieldClass boolean;
    boolean.isBoolean = true;
    const platform::TextEncoding utf8 = platform::Encodings::UTF8();
    // The word for true comes first, the one for false second. This pair is shown as "True" and
    // "False", whereas "1,0" is shown as written.
    const QString defaultWords = QStringLiteral("TRUE,FALSE");
    using V = platform::DatabaseValue;
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
    // would show another number. A boolean column replaces only 0, 1 and the words true and false:
    // 2, 1.5 and "yes" stay as they are. Text made only of blanks shows as empty, but blanks
    // around other characters are kept.
    struct Case {
        V value;
        const mysqlFieldClass *field;
        QString format;
        QString text;
    } cases[] = {
        {V{}, &numeric, defaultWords, "null"},
        {V::fromText("null"), nullptr, defaultWords, "null"},
        {V::fromInteger(9007199254740993LL), &numeric, defaultWords, "9007199254740993"},
        {V::fromInteger(-7), &numeric, defaultWords, "-7"},
        // A REAL shows its one text, as on every page.
        {V::fromReal(0.1 + 0.2), &numeric, defaultWords, "0.30000000000000004"},
        {V::fromReal(1261.3999999999999), nullptr, defaultWords, "1261.3999999999999"},
        {V::fromReal(-0.0), &numeric, defaultWords, "-0.0"},
        {V::fromReal(2.5e-9), &numeric, defaultWords, "2.5e-09"},
        {V::fromReal(1.0), &numeric, defaultWords, "1.0"},
        {V::fromText("1.50"), &numeric, defaultWords, "1.50"},
        {V::fromText("5."), &numeric, defaultWords, "5."},
        {V::fromText("small"), &numeric, defaultWords, "small"},
        {V::fromText("abc"), &numeric, QStringLiteral("1,0"), "abc"},
        {V::fromReal(1.5), &boolean, defaultWords, "1.5"},
        {V::fromInteger(2), &boolean, defaultWords, "2"},
        {V::fromInteger(0), &boolean, defaultWords, "False"},
        {V::fromText("12345678901234567"), &numeric, defaultWords, "12345678901234567"},
        {V::fromText("true"), &boolean, defaultWords, "True"},
        {V::fromText("FALSE"), &boolean, QStringLiteral("1,0"), "0"},
        {V::fromText("yes"), &boolean, defaultWords, "yes"},
        {V::fromInteger(1), &boolean, QStringLiteral("1,0"), "1"},
        {V::fromText("   "), nullptr, defaultWords, ""},
        {V::fromText(" a b "), nullptr, defaultWords, " a b "},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QueryResultFormatting::cellText(c.value, c.field, utf8, c.format), c.text) << c.text.toStdString();
}

TEST(QueryResultFormattingTest, BytesAreRelabelledInTheDisplayEncoding)
{
    // The letter is stored as the two UTF-8 bytes C3 A9. Read as windows-1252 they are two
    // characters, so the display encoding reinterprets the bytes and does not convert the text.
    const auto value = platform::DatabaseValue::fromText(QStringLiteral("é"));
    EXPECT_EQ(QueryResultFormatting::cellText(value, nullptr, platform::TextEncoding(QStringLiteral("windows-1252")),
                                              QString()),
              QStringLiteral("Ã©"));
}

TEST(QueryResultFormattingTest, ColumnWidths)
{
    // 16 is taken off the total before it is shared out: (800 - 16) / 4 = 196. Seven columns would
    // get 112 each, so the floor of 125 applies. In the last case 750 / 6 meets that floor
    // exactly.
    EXPECT_EQ(QueryResultFormatting::columnWidthText(800, 4), "196");
    EXPECT_EQ(QueryResultFormatting::columnWidthText(800, 7), "125");
    EXPECT_EQ(QueryResultFormatting::columnWidthText(16 + 750, 6), "125");
}
} // namespace

// The rows made on the task's thread show each value exactly as the formatting rules give it,
// in every display encoding and column kind, and keep a value's bytes wherever its text cannot
// give them back (a REAL whose shown digits read back as another number keeps its full ones).
TEST(QueryRowMakerTest, RowsShowWhatTheFormattingRulesGiveAndKeepBytesTheTextLoses)
{
    using V = platform::DatabaseValue;
    // The values include ones whose text can differ from their bytes: blank text, accented
    // letters, a blob starting with a UTF-8 byte order mark and one holding FF, a byte that is
    // never valid in UTF-8.
    const V values[] = {
        V::fromInteger(0),
        V::fromInteger(1),
        V::fromInteger(2),
        V::fromInteger(-9007199254740993LL),
        V::fromReal(150.0),
        V::fromReal(175.5),
        V::fromReal(0.1 + 0.2),
        V::fromReal(1e20),
        V::fromReal(-2.5e-9),
        V::fromText(QStringLiteral("Person 7")),
        V::fromText(QStringLiteral(" leading blank")),
        V::fromText(QStringLiteral("   ")),
        V::fromText(QStringLiteral("\xE9t\xE9")),
        V::fromText(QStringLiteral("12.5e3")),
        V::fromText(QStringLiteral("True")),
        V::fromText(QStringLiteral("1")),
        V::fromBlob(QByteArray("\xEF\xBB\xBFx", 4)),
        V::fromBlob(QByteArray("a\xFF", 2)),
        V::fromBlob(QByteArray("plain")),
    };
    // The last column has no declared type, as an expression in a SELECT has none, so its kind has
    // to come from the values.
    const QStringList declared{QStringLiteral("INTEGER"), QStringLiteral("REAL"), QStringLiteral("BOOLEAN"),
                               QStringLiteral("TEXT"), QString()};
    const QStringList names{QStringLiteral("i"), QStringLiteral("r"), QStringLiteral("b"), QStringLiteral("t"),
                            QStringLiteral("e")};
    for (const platform::TextEncoding &encoding :
         {platform::Encodings::UTF8(), platform::TextEncoding(QStringLiteral("windows-1252")),
          platform::TextEncoding()}) {
        for (const QString &words : {QStringLiteral("True,False"), QStringLiteral("1,0")}) {
            SCOPED_TRACE((encoding.InternetName() + QLatin1Char(' ') + words).toStdString());
            // The declared types are given before the column names, and both before the first row.
            QueryRowMaker maker(encoding, words);
            maker.DeclaredTypes(declared);
            maker.Columns(names);
            // Default values are NULL. This row comes first so that a NULL, which tells nothing
            // about a kind, precedes the first real value.
            std::vector<V> nullRow(size_t(names.size()));
            maker.Row(nullRow); // the expression column learns its kind from the first value
            for (const V &value : values) {
                // The same value goes into each column, so every value meets every column kind.
                std::vector<V> row(size_t(names.size()), value);
                maker.Row(row);
            }
            // Rows may still be in the making until Flush returns, and the count below expects all
            // of them.
            maker.Flush();
            const std::vector<GridRow> rows = maker.TakeRows();
            ASSERT_EQ(rows.size(), std::size(values) + 1);
            // The model is read after the rows are made, because the untyped column's kind is
            // known only then.
            const auto model = maker.ColumnModel();
            for (size_t r = 0; r < std::size(values); ++r) {
                const GridRow &row = rows[r + 1];
                for (int c = 0; c < names.size(); ++c) {
                    // Fields are numbered from 1 in the model while grid cells start at 0. Row 0
                    // is the NULL row, hence the r + 1 above.
                    const mysqlFieldClass *field = model->idxfield[c + 1].get();
                    const QString text = QueryResultFormatting::cellText(values[r], field, encoding, words);
                    SCOPED_TRACE(QStringLiteral("row %1 column %2: %3").arg(r).arg(c).arg(text).toStdString());
                    EXPECT_FALSE(row.IsNull(c));
                    EXPECT_EQ(row.Bytes(c).toByteArray(), text.toUtf8());
                    // Kept bytes sit behind the visible cells in the same order: with five
                    // columns, those of column 2 are in cell 7. The size is checked first because
                    // a row that keeps nothing may have no such cells.
                    const bool kept = row.Size() > names.size() && !row.IsNull(names.size() + c);
                    const bool textual = values[r].type == platform::ValueType::Text ||
                                         values[r].type == platform::ValueType::Blob;
                    const bool real = values[r].type == platform::ValueType::Real;
                    // Integers never need their bytes kept, and neither does a value shown as
                    // empty. The text "True" shown as "1" in the boolean column does, and so does
                    // "é" read as windows-1252, whose shown text encodes to four bytes instead of
                    // two.
                    const bool loses = (textual || real) && !text.isEmpty() && text.toUtf8() != values[r].NativeBytes();
                    EXPECT_EQ(kept, loses);
                    if (kept) {
                        EXPECT_EQ(row.Bytes(names.size() + c).toByteArray(), values[r].NativeBytes());
                    }
                }
            }
            for (int c = 0; c < names.size(); ++c)
                EXPECT_TRUE(rows[0].IsNull(c));
        }
    }
}

// A large result is made on two threads a chunk at a time: its rows still reach the list in the
// order read, each whole (its numbers in their own type), and the reader's reused value buffers never
// leak one row's text into another. Taken while the rows are made, as the list takes them.
TEST(QueryRowMakerTest, ALargeResultArrivesInTheOrderReadWithEachRowWhole)
{
    using V = platform::DatabaseValue;
    // In UTF-8 with these types each value's text gives its bytes back, so no kept bytes are
    // expected behind the three cells.
    QueryRowMaker maker(platform::Encodings::UTF8(), QStringLiteral("True,False"));
    maker.DeclaredTypes({QStringLiteral("INTEGER"), QStringLiteral("TEXT"), QStringLiteral("REAL")});
    maker.Columns({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("value")});
    constexpr int kRows = 50000;
    std::vector<GridRow> taken;
    std::vector<V> row(3);
    for (int i = 0; i < kRows; ++i) {
        // The vector is handed to Row again and again; setting its size each time keeps the three
        // writes below in range whatever Row left in it.
        row.resize(3);
        row[0] = V::fromInteger(i);
        // Every third name has a letter outside ASCII, so neighbouring rows differ in length and
        // content, and text left over from an earlier row would show.
        row[1] = V::fromText(i % 3 ? QStringLiteral("name %1").arg(i) : QStringLiteral("n\u00e4me %1").arg(i));
        row[2] = V::fromReal(i / 7.0);
        maker.Row(row);
        // Rows are taken at 0, 5000, 10000 and so on. Such a call may return fewer rows than were
        // added, so nothing is checked until the end.
        if (i % 5000 == 0)
            for (GridRow &made : maker.TakeRows())
                taken.push_back(std::move(made));
    }
    // The rows still under way are finished here; without this the last take could miss some.
    maker.Flush();
    for (GridRow &made : maker.TakeRows())
        taken.push_back(std::move(made));
    ASSERT_EQ(taken.size(), size_t(kRows));
    // The count covers all rows made, including those already taken.
    EXPECT_EQ(maker.RowsMade(), kRows);
    for (int i = 0; i < kRows; ++i) {
        const GridRow &made = taken[size_t(i)];
        ASSERT_EQ(made.Bytes(0).toByteArray(), QByteArray::number(i)) << "row " << i;
        const QString name = i % 3 ? QStringLiteral("name %1").arg(i) : QStringLiteral("n\u00e4me %1").arg(i);
        ASSERT_EQ(made.Bytes(1).toByteArray(), name.toUtf8()) << "row " << i;
        const V real = V::fromReal(i / 7.0);
        // The number must arrive as a REAL with exactly the same double, besides its text: most of
        // these sevenths have no short decimal form, so a rounded detour would show.
        ASSERT_EQ(made.TypeOf(2), GridRow::Type::Real) << "row " << i;
        ASSERT_EQ(made.Real(2), real.real) << "row " << i;
        ASSERT_EQ(made.Bytes(2).toByteArray(), real.NativeBytes()) << "row " << i;
        ASSERT_EQ(made.Size(), 3) << "row " << i;
    }
}
