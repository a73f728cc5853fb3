#include "platform/SqlText.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SqlText, QuotesIdentifiersAndLiteralsByDoublingTheirQuote)
{
    struct Case {
        const char *text, *identifier, *literal;
    } cases[] = {
        {"t", "\"t\"", "'t'"},
        {"my \"t\"", "\"my \"\"t\"\"\"", "'my \"t\"'"},
        {"it's", "\"it's\"", "'it''s'"},
        {"", "\"\"", "''"},
        {"a\"\"b", "\"a\"\"\"\"b\"", "'a\"\"b'"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(quoteIdentifier(QString::fromUtf8(c.text)), QString::fromUtf8(c.identifier)) << c.text;
        EXPECT_EQ(quoteLiteral(QString::fromUtf8(c.text)), QString::fromUtf8(c.literal)) << c.text;
    }
}

TEST(SqlText, IdentifierNameUnwrapsOnlyAWhollyQuotedName)
{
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
    for (const char *blank : {"", "  \n\t", ";", " -- c\n ; /* x */", "/* unterminated"})
        EXPECT_TRUE(isBlankSql(QString::fromUtf8(blank))) << blank;
    for (const char *sql : {"x", " ; SELECT 1", "-- c\nSELECT 1"})
        EXPECT_FALSE(isBlankSql(QString::fromUtf8(sql))) << sql;
}
