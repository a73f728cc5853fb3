// A bound statement written out with literals, for the server protocol that cannot bind and
// for statements shown to the user: only real parameters are replaced, each by a literal that
// reads back as the same value.
#include "sqltext/BoundStatement.h"

#include <gtest/gtest.h>

using platform::DatabaseValue;

// Each case builds a BoundStatement from a text and its values, and compares what withLiterals()
// returns with the expected text, or with an empty optional where the call must refuse.
TEST(BoundStatement, WithLiteralsReplacesOnlyRealParameters)
{
    struct Case {
        const char *name;
        QString sql;
        // Values go by position, the first one for ?1. The list may be shorter than the
        // parameters, which leaves NULL for the rest, but a longer one is refused.
        std::vector<DatabaseValue> values;
        // std::nullopt stands for a refusal, which is distinct from any text, even an empty one.
        std::optional<QString> expected;
    };
    // In "?2, ?1, ?" the bare mark takes the number after the largest so far, 2 + 1 = 3, and so
    // the third value. The parentheses around -5 matter because "1 --5" would start a line comment
    // and lose the number.
    const Case cases[] = {
        {"text, NULL and a 64-bit integer",
         QStringLiteral("INSERT INTO t VALUES(?,?,?)"),
         {DatabaseValue::fromText(QStringLiteral("it's")), DatabaseValue(),
          DatabaseValue::fromInteger(9223372036854775807)},
         QStringLiteral("INSERT INTO t VALUES('it''s',NULL,9223372036854775807)")},
        {"quotes, brackets and comments keep their question marks",
         QStringLiteral("SELECT '?''?', \"a?\"\"\", [b?], `c?` -- ?\nFROM t /* ? */ WHERE x = ?"),
         {DatabaseValue::fromInteger(1)},
         QStringLiteral("SELECT '?''?', \"a?\"\"\", [b?], `c?` -- ?\nFROM t /* ? */ WHERE x = 1")},
        {"numbered parameters",
         QStringLiteral("SELECT ?2, ?1, ?"),
         {DatabaseValue::fromText(QStringLiteral("a")), DatabaseValue::fromText(QStringLiteral("b")),
          DatabaseValue::fromInteger(3)},
         QStringLiteral("SELECT 'b', 'a', 3")},
        {"a negative number cannot make a comment",
         QStringLiteral("SELECT 1 -?"),
         {DatabaseValue::fromInteger(-5)},
         QStringLiteral("SELECT 1 -(-5)")},
        {"a blob and a real",
         QStringLiteral("VALUES(?,?)"),
         {DatabaseValue::fromBlob(QByteArray("\x00\x01", 2)), DatabaseValue::fromReal(2.5)},
         QStringLiteral("VALUES(X'0001',2.5)")},
        {"a parameter without a value is NULL",
         QStringLiteral("VALUES(?,?)"),
         {DatabaseValue::fromInteger(1)},
         QStringLiteral("VALUES(1,NULL)")},
        {"a value without a parameter is refused",
         QStringLiteral("VALUES(?)"),
         {DatabaseValue::fromInteger(1), DatabaseValue::fromInteger(2)},
         std::nullopt},
        {"an unterminated quote swallows the rest", QStringLiteral("SELECT 'a?"), {}, QStringLiteral("SELECT 'a?")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((BoundStatement{c.sql, c.values}.withLiterals()), c.expected);
    }
}
