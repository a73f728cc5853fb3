/*
 * Checks the helpers that quote, unquote and cut SQL text, mostly with tables of input and
 * expected result. Quoting and unwrapping are tested as inverses of each other. The statement
 * helpers must agree on what a semicolon means: inside a literal, a quoted name, a comment or a
 * trigger body it ends nothing. The splitter is also held to losing no character and to a time
 * limit on a large text.
 */
#include "platform/text/SqlText.h"

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

using namespace platform;

TEST(SqlText, QuotesIdentifiersAndLiteralsByDoublingTheirQuote)
{
    // Only the surrounding kind of quote is doubled. The text a""b becomes "a""""b" as an
    // identifier, each of its two quotes written twice, but 'a""b' as a literal, where double
    // quotes are ordinary characters. Empty text still gives a pair of quotes.
    struct Case {
        const char *text, *identifier, *literal;
    } cases[] = {
        {"t", "\"t\"", "'t'"}, {"my \"t\"", "\"my \"\"t\"\"\"", "'my \"t\"'"}, {"it's", "\"it's\"", "'it''s'"},
        {"", "\"\"", "''"},    {"a\"\"b", "\"a\"\"\"\"b\"", "'a\"\"b'"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(quoteIdentifier(QString::fromUtf8(c.text)), QString::fromUtf8(c.identifier)) << c.text;
        EXPECT_EQ(quoteLiteral(QString::fromUtf8(c.text)), QString::fromUtf8(c.literal)) << c.text;
    }
}

TEST(SqlText, IdentifierNameUnwrapsOnlyAWhollyQuotedName)
{
    // A matching first and last character is not enough to unwrap. The opening quote must be
    // closed by the very last character, with inner quotes doubled, and [a]b] stays whole because
    // its first ] already closes the bracket. Text that does not qualify comes back unchanged, not
    // as an error.
    struct Case {
        const char *text, *name;
    } cases[] = {
        {"plain", "plain"},
        {"my table", "my table"},
        {"\"my table\"", "my table"},
        {"\"a \"\"b\"\"\"", "a \"b\""},
        {"[a \"b\"]", "a \"b\""},
        {"`x`", "x"},
        {"\"a\" \"b\"", "\"a\" \"b\""}, // two quoted parts: not one identifier
        {"\"a\"b\"", "\"a\"b\""},       // lone inner quote: not a quoted identifier
        {"\"open", "\"open"},
        {"[a]b]", "[a]b]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(identifierName(QString::fromUtf8(c.text)), QString::fromUtf8(c.name)) << c.text;
    // Quoting and unwrapping give back any name.
    for (const char *name : {"x", "we\"ird 'name", "\"quoted\"", "[b]", ""})
        EXPECT_EQ(identifierName(quoteIdentifier(QString::fromUtf8(name))), QString::fromUtf8(name)) << name;
}

TEST(SqlText, SingleStatementAllowsOnlyABlankOrCommentTail)
{
    // Exactly one statement is required, so empty text and text of only semicolons and comments
    // give false, while extra semicolons after a statement do no harm. A trigger counts as one
    // statement up to the semicolon after its END, or to the end of the text when that semicolon
    // is left out; a DROP behind it makes two.
    struct Case {
        const char *sql;
        bool single;
    } cases[] = {
        {"SELECT 1", true},
        {"SELECT 1;", true},
        {"SELECT 1;;", true},
        {"SELECT 1; -- done\n", true},
        {"SELECT 1; /* note */ ;  ", true},
        {"SELECT ';' FROM t", true},
        {"SELECT \"a;b\", [c;d], `e;f` FROM t", true},
        {"SELECT 'it''s; here'", true},
        {"SELECT 1 -- ; DROP TABLE t", true},
        {"SELECT 1 /* ; DROP TABLE t */", true},
        {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; DELETE FROM u; END;", true},
        {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN UPDATE t SET a = 1; END", true},
        {"SELECT 1; SELECT 2", false},
        {"SELECT 1;DROP TABLE t", false},
        {"SELECT 'x'; DROP TABLE t; -- c", false},
        {"SELECT [a;b] FROM t; DROP TABLE t", false},
        {"CREATE TRIGGER tr AFTER INSERT ON t BEGIN SELECT 1; END; DROP TABLE t", false},
        {"", false},
        {"  ;  -- nothing\n", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(isSingleStatement(QString::fromUtf8(c.sql)), c.single) << c.sql;
}

TEST(SqlText, BlankSqlHoldsNoStatement)
{
    // An unterminated block comment runs to the end of the text, so it holds no statement either.
    for (const char *blank : {"", "  \n\t", ";", " -- c\n ; /* x */", "/* unterminated"})
        EXPECT_TRUE(isBlankSql(QString::fromUtf8(blank))) << blank;
    for (const char *sql : {"x", " ; SELECT 1", "-- c\nSELECT 1"})
        EXPECT_FALSE(isBlankSql(QString::fromUtf8(sql))) << sql;
}

// Pieces as the splitter cuts them (each trimmed; a blank piece reads ""), and the pieces
// joined give back the text byte for byte.
TEST(SqlText, StatementsEndWhereSQLiteSaysTheyAreComplete)
{
    // A piece ends right after its semicolon, and the white space that follows belongs to the next
    // piece. A line end after the last semicolon is therefore a blank piece of its own, while
    // "SELECT 1;\nSELECT 2\n" gives only two. Inside a trigger, END closes the body only when it
    // follows a semicolon: the END of CASE WHEN 1 THEN 2 END comes after a value, so its semicolon
    // does not cut.
    struct Case {
        const char *name, *text;
        QStringList pieces;
    } cases[] = {
        {"LF line ends",
         "CREATE TABLE t2(x);\nINSERT INTO t2 VALUES(1);\n",
         {"CREATE TABLE t2(x);", "INSERT INTO t2 VALUES(1);", ""}},
        {"CR LF line ends",
         "CREATE TABLE t2(x);\r\nINSERT INTO t2 VALUES(1);\r\n",
         {"CREATE TABLE t2(x);", "INSERT INTO t2 VALUES(1);", ""}},
        {"CR line ends",
         "CREATE TABLE t2(x);\rINSERT INTO t2 VALUES(1);\r",
         {"CREATE TABLE t2(x);", "INSERT INTO t2 VALUES(1);", ""}},
        {"statements on one line",
         "DELETE FROM t WHERE x = 2; SELECT count(*) FROM t",
         {"DELETE FROM t WHERE x = 2;", "SELECT count(*) FROM t"}},
        {"trigger over several lines",
         "CREATE TABLE t2(x);\nCREATE TRIGGER t_log AFTER INSERT ON t BEGIN\nINSERT INTO log VALUES (new.label);\n"
         "UPDATE t SET a = 1;\nEND;\nSELECT 1",
         {"CREATE TABLE t2(x);",
          "CREATE TRIGGER t_log AFTER INSERT ON t BEGIN\nINSERT INTO log VALUES (new.label);\nUPDATE t SET a = "
          "1;\nEND;",
          "SELECT 1"}},
        {"trigger with CR LF and a CASE ... END inside",
         "CREATE TEMP TRIGGER r AFTER INSERT ON t BEGIN\r\n SELECT CASE WHEN 1 THEN 2 END;\r\n END ;\r\nSELECT 2;",
         {"CREATE TEMP TRIGGER r AFTER INSERT ON t BEGIN\r\n SELECT CASE WHEN 1 THEN 2 END;\r\n END ;", "SELECT 2;"}},
        {"literal holding ; and line ends",
         "INSERT INTO t VALUES('a;\nb;\r\nc;');\nSELECT 1;",
         {"INSERT INTO t VALUES('a;\nb;\r\nc;');", "SELECT 1;"}},
        {"literal with a doubled quote", "SELECT 'it''s; here'; SELECT 2", {"SELECT 'it''s; here';", "SELECT 2"}},
        {"quoted names holding ;",
         "SELECT \"a;\nb\", [c;d], `e;\rf` FROM t; SELECT 3",
         {"SELECT \"a;\nb\", [c;d], `e;\rf` FROM t;", "SELECT 3"}},
        {"line comment holding ;",
         "SELECT 1 -- no; DROP TABLE t\n; SELECT 2",
         {"SELECT 1 -- no; DROP TABLE t\n;", "SELECT 2"}},
        {"block comment holding ;", "SELECT /* a;\nb; */ 1; SELECT 2", {"SELECT /* a;\nb; */ 1;", "SELECT 2"}},
        {"comment between END and ;",
         "CREATE TRIGGER r AFTER INSERT ON t BEGIN SELECT 1; END /* x; */ ; SELECT 2",
         {"CREATE TRIGGER r AFTER INSERT ON t BEGIN SELECT 1; END /* x; */ ;", "SELECT 2"}},
        {"lone semicolons are blank pieces", "SELECT 1;;\n;", {"SELECT 1;", "", ""}},
        {"last statement without ;", "SELECT 1;\nSELECT 2\n", {"SELECT 1;", "SELECT 2"}},
        {"unfinished literal runs to the end",
         "SELECT 1; INSERT INTO t VALUES('open;\n",
         {"SELECT 1;", "INSERT INTO t VALUES('open;"}},
        {"unfinished trigger runs to the end",
         "CREATE TRIGGER r AFTER INSERT ON t BEGIN SELECT 1; END",
         {"CREATE TRIGGER r AFTER INSERT ON t BEGIN SELECT 1; END"}},
        {"word ending in end is not END",
         "CREATE TRIGGER r AFTER INSERT ON t BEGIN SELECT legend; SELECT 2; END;",
         {"CREATE TRIGGER r AFTER INSERT ON t BEGIN SELECT legend; SELECT 2; END;"}},
        {"nothing", "", {}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const QStringList pieces = splitStatements(text);
        // The pieces are compared in a readable form: a piece such as ";" holds no statement and
        // is shown as empty text, so the tables need not spell out which blanks or semicolons it
        // carries.
        QStringList shown;
        for (const QString &piece : pieces)
            shown << (isBlankSql(piece) ? QString() : piece.trimmed());
        EXPECT_EQ(shown, c.pieces) << c.name;
        // Trimming hides misplaced white space from the comparison above; joining the raw pieces
        // without a separator proves that no character was dropped, added or moved.
        EXPECT_EQ(pieces.join(QString()), text) << c.name;
    }
}

// A value holding many semicolons is read in one pass: rescanning from the statement's start at
// each one took tens of seconds for this text.
TEST(SqlText, SplittingCostsOnePassOverManySemicolons)
{
    // The text strains both places where a semicolon must not cut: 160000 of them inside one
    // literal, then 20000 statements inside one trigger body.
    const QString value = QString(160000, QLatin1Char(';'));
    const QString text = QStringLiteral("INSERT INTO t VALUES('") + value +
                         QStringLiteral("');\nCREATE TRIGGER r AFTER "
                                        "INSERT ON t BEGIN\n") +
                         QStringLiteral("SELECT 1;\n").repeated(20000) + QStringLiteral("END;\n");
    QElapsedTimer clock;
    clock.start();
    const QStringList pieces = splitStatements(text);
    EXPECT_LT(clock.elapsed(), 3000);
    // The INSERT, the trigger, and the line end after the trigger's last semicolon as a blank
    // third piece.
    ASSERT_EQ(pieces.size(), 3);
    // 25 is the text around the value: 22 characters up to and including the opening quote, and 3
    // for the closing quote, parenthesis and semicolon. The line end after them already belongs to
    // the second piece.
    EXPECT_EQ(pieces[0].size(), value.size() + 25);
}
