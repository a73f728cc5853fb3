/*
 * Checks how a column's declared type becomes a runtime code and a length, through tables of
 * declarations and expected numbers. Known names map directly, whatever their case, blanks or
 * parenthesised length; other names fall back to a search for parts of words.
 */
#include "platform/sqlite/FieldTypes.h"

#include <gtest/gtest.h>

using namespace platform;

// The order of the fallback rules decides names that fit several: "FLOATING POINT" contains both
// FLOA and INT, and INT is tried first, so it gives 3, while "FLOATING" alone gives 7. A name that
// fits no rule, such as "JSON", ends as 13, and a blank one as 255.
TEST(FieldTypes, DeclaredTypesMapToTheRuntimeCodes)
{
    struct Case {
        const char *declared;
        int code;
    } cases[] = {
        {"INTEGER", 3},
        {"int", 3},
        {"SmallInt", 2},
        {"TINYINT", 2},
        {"BIGINT", 19},
        {"unsigned  big int", 19},
        {"CHAR(10)", 4},
        {"VARCHAR(30)", 5},
        {"varchar (30)", 5},
        {"TEXT", 5},
        {"NVARCHAR(5)", 5},
        {"CLOB", 15},
        {"FLOAT", 6},
        {"REAL", 7},
        {"double precision", 7},
        {"DATE", 8},
        {"TIME", 9},
        {"TIMESTAMP", 10},
        {"DATETIME", 10},
        {"CURRENCY", 11},
        {"BOOLEAN", 12},
        {"bool", 12},
        {"DECIMAL(10,2)", 13},
        {"NUMERIC", 13},
        {"BINARY(16)", 14},
        {"BLOB", 16},
        {"STRING", 18},
        {"", 255},
        {"   ", 255},
        // Names outside the table follow SQLite's affinity rules, in SQLite's order.
        {"MYINTEGRAL", 3},
        {"POINT", 3}, // "INT" wins, as in SQLite
        {"CHARINT", 3},
        {"NATIVE VARCHAR", 5},
        {"SUPERTEXT", 5},
        {"XBLOBBY", 16},
        {"FLOATING POINT", 3},
        {"FLOATING", 7},
        {"DOUBLED", 7},
        {"JSON", 13},
        {"UUID", 13},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldTypes::typeCode(QString::fromUtf8(c.declared)), c.code) << c.declared;
}

// For "DECIMAL(10,2)" the result is 10, the scale being ignored; without a number, as in "TEXT" or
// "CHAR()", it is 0.
TEST(FieldTypes, DeclaredLengthIsTheFirstNumberInParentheses)
{
    struct Case {
        const char *declared;
        int64_t length;
    } cases[] = {
        {"VARCHAR(30)", 30}, {"DECIMAL(10,2)", 10}, {"varchar ( 255 )", 255}, {"TEXT", 0}, {"", 0}, {"CHAR()", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FieldTypes::declaredLength(QString::fromUtf8(c.declared)), c.length) << c.declared;
}
