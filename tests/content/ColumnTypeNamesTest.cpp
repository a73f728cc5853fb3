// The content grid takes a column for a number column by its declared type's whole name; a part
// of a type's name makes no number column.
#include "content/ColumnTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnTypeNames, OnlyWholeNumericTypeNamesMakeNumberColumns)
{
    struct Case {
        const char *word;
        bool numeric, right;
    } cases[] = {
        {"INT", true, true},        {"num", true, true},      {"Numeric", true, true}, {"money", true, false},
        {"REAL", true, false},      {"bigint", false, false}, {"ger", false, false},   {"teger", false, false},
        {"small", false, false},    {"eal", false, false},    {"ouble", false, false}, {"POINT", false, false},
        {"INTERVAL", false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColumnTypes::isNumeric(QString::fromLatin1(c.word)), c.numeric) << c.word;
        EXPECT_EQ(ColumnTypes::isRightAligned(QString::fromLatin1(c.word), QStringLiteral("n")), c.right) << c.word;
    }
}

} // namespace
