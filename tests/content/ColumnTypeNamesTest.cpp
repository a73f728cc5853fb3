// The content grid reads a column's declared type by its whole name: for a number column, for
// the width tightening and for the double click that opens the cell text editor; a part of a
// type's name is no type.
#include "content/ColumnTypes.h"
#include "platform/sqlite/FieldTypes.h"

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
        EXPECT_EQ(platform::FieldTypes::alignsRight(QString::fromLatin1(c.word), QStringLiteral("n")), c.right)
            << c.word;
    }
}

TEST(ColumnTypeNames, OnlyWholeLargeTypeNamesOpenTheTextEditorAndKeepTheirWidth)
{
    struct Case {
        const char *word;
        int64_t length;
        bool opensEditor, measured;
    } cases[] = {
        {"text", 0, true, false},     {"BLOB", 0, true, false},      {"TinyText", 0, true, false},
        {"longblob", 0, true, false}, {"tinyblob", 0, true, true},   {"mediumtext", 0, true, true},
        {"clob", 0, false, true},     {"varchar", 31, true, true},   {"varchar", 30, false, true},
        {"VARCHAR", 65, true, false}, {"integer", 0, false, true},   {"", 0, false, true},
        {"ext", 0, false, true},      {"lob", 0, false, true},       {"edium", 0, false, true},
        {"long", 0, false, true},     {"tinyblobx", 0, false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ColumnTypes::opensInTextEditor(QString::fromLatin1(c.word), c.length), c.opensEditor)
            << c.word << " " << c.length;
        EXPECT_EQ(ColumnTypes::isMeasuredForWidth(QString::fromLatin1(c.word), c.length), c.measured)
            << c.word << " " << c.length;
    }
}

} // namespace
