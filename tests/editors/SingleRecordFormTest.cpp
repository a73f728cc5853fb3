// The single-record view's rules and geometry as pure functions: type labels and editor
// kinds, the scroll range, one drag step on a resize arrow, and the UPDATE statement.
#include "editors/SingleRecordForm.h"
#include "editors/SingleRecordSql.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace SingleRecordForm;

TEST(SingleRecordForm, TypeCodesGiveTheirLabelAndEditorKind)
{
    struct Case {
        int code;
        const char *label;
        bool singleLine;
    };
    const Case cases[] = {
        {1, "Byte", false},      {2, "SmallInt", true}, {3, "Integer", true},    {5, "VarChar", false},
        {6, "Float", true},      {8, "Date", true},     {9, "Time", true},       {10, "Timestamp", true},
        {11, "Currency", false}, {12, "Boolean", true}, {13, "Decimal", true},   {15, "Long Text", false},
        {16, "Blob", false},     {19, "Int64", true},   {255, "Unknown", false}, {77, "Unknown", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(typeLabelText(c.code), QString::fromLatin1(c.label)) << c.code;
        EXPECT_EQ(takesSingleLineEditor(typeLabelText(c.code)), c.singleLine) << c.code;
    }
    EXPECT_TRUE(takesSingleLineEditor(QStringLiteral("integer"))); // the row-id row
    EXPECT_FALSE(takesSingleLineEditor(QString()));
}

TEST(SingleRecordForm, ScrollRangeBringsTheLastEditorIntoViewWithAMargin)
{
    const int pairs[][3] = {
        {417, 417, 21}, {416, 417, 0},  {517, 417, 121}, // at, just above and well below the bottom
        {409, 417, 0},  {434, 417, 38}, {509, 417, 113}, // 16, 17 and 20 rows at the layout height
    };
    for (const auto &p : pairs)
        EXPECT_EQ(scrollMaximum(p[0], p[1]), p[2]) << p[0] << "/" << p[1];
    EXPECT_EQ(rowTop(1) + 21, 34);
    EXPECT_EQ(rowTop(17) + 21, 434);
    EXPECT_EQ(arrowTop(3), 74);
}

// A designed field shows its one line whole at every font and nothing of a second; at the design
// font every field is as high as its place, and what the arrow added to one grows with the font.
TEST(SingleRecordForm, AFieldShowsItsDesignedLineWholeAtEveryFont)
{
    const int chrome = 2 + fieldTextMargin; // a frame of 1 pixel on either side, the text's top margin
    for (const double line : {designLineHeight, 14.0, 15.1, 22.12, 27.94, 33.5}) {
        const int room = shownFieldHeight(minimumEditorHeight, chrome, line) - chrome;
        EXPECT_GE(room, line) << line;
        EXPECT_LT(room, line + 1) << line;
        EXPECT_EQ(shownFieldHeight(minimumEditorHeight + 10, chrome, line) - (room + chrome),
                  std::lround(10 * line / designLineHeight))
            << line;
    }
    for (const int height : {minimumEditorHeight, 31, 60})
        EXPECT_EQ(shownFieldHeight(height, chrome, designLineHeight), height);
}

TEST(SingleRecordForm, ColumnsFollowTheWidestName)
{
    const Columns columns = columnsFor(20, 100, 80);
    EXPECT_EQ(columns.nameWidth, 105);
    EXPECT_EQ(columns.typeLeft, 135);   // W + 35
    EXPECT_EQ(columns.editorLeft, 225); // W + 125
    EXPECT_EQ(multilineWidth(825, 225), 825 - 225 - 42);
    EXPECT_EQ(multilineWidth(300, 225), minimumEditorWidth); // never narrower than an editor may be
}

TEST(SingleRecordForm, DragStepsResizeWithinTheLimits)
{
    struct Case {
        const char *what;
        DragInput in;
        DragResult out;
    };
    // editor at (225, 38) 200 x 21, arrow 5 right of it, 11 below its top; window 825 wide
    const Case cases[] = {
        {"taller", {0, 0, 10, 225, 38, 200, 21, 430, 49, 825}, {200, 31, 430, 59, 10}},
        {"lower within the minimum", {0, 0, -20, 225, 38, 200, 61, 430, 89, 825}, {200, 41, 430, 69, -20}},
        {"lower past the minimum after +40", {0, 0, -60, 225, 38, 200, 61, 430, 89, 825}, {200, 21, 430, 50, -39}},
        {"fresh editor dragged up", {0, 0, -5, 225, 38, 200, 21, 430, 49, 825}, {200, 21, 430, 49, 0}},
        {"height mode ignores dx", {0, 9, 0, 225, 38, 200, 21, 430, 49, 825}, {200, 21, 430, 49, 0}},
        {"narrower to the minimum", {1, -10, 0, 225, 38, 155, 21, 385, 49, 825}, {150, 21, 380, 49, 0}},
        {"narrower exactly to the minimum", {1, -5, 0, 225, 38, 155, 21, 385, 49, 825}, {150, 21, 380, 49, 0}},
        {"narrower", {1, -30, 0, 225, 38, 200, 21, 430, 49, 825}, {170, 21, 400, 49, 0}},
        {"wider", {1, 30, 0, 225, 38, 200, 21, 430, 49, 825}, {230, 21, 460, 49, 0}},
        {"wider past the margin", {1, 500, 0, 225, 38, 200, 21, 430, 49, 825}, {558, 21, 788, 49, 0}},
        {"window narrowed below the editor", {1, 3, 0, 225, 38, 558, 21, 788, 49, 400}, {133, 21, 363, 49, 0}},
        {"width mode ignores dy", {1, 0, 5, 225, 38, 200, 21, 430, 49, 825}, {200, 21, 430, 49, 0}},
    };
    for (const Case &c : cases) {
        const DragResult r = dragStep(c.in);
        EXPECT_EQ(r.editorWidth, c.out.editorWidth) << c.what;
        EXPECT_EQ(r.editorHeight, c.out.editorHeight) << c.what;
        EXPECT_EQ(r.arrowLeft, c.out.arrowLeft) << c.what;
        EXPECT_EQ(r.arrowTop, c.out.arrowTop) << c.what;
        EXPECT_EQ(r.rowsBelowShift, c.out.rowsBelowShift) << c.what;
    }
    EXPECT_FALSE(isDragStep(2, -2));
    EXPECT_TRUE(isDragStep(0, -3));
    EXPECT_TRUE(isDragStep(3, 0));
}

TEST(SingleRecordSql, UpdateQuotesNamesAndLeavesValuesToParameters)
{
    const BoundStatement update = SingleRecordSql::updateStatement(
        QStringLiteral("it's \"odd\""), {QStringLiteral("a b"), QStringLiteral("c\"d")},
        {platform::DatabaseValue::fromText(QStringLiteral("x'?2")),
         platform::DatabaseValue::fromText(QStringLiteral("y"))},
        QStringLiteral("rowid"), platform::DatabaseValue::fromInteger(5));
    EXPECT_EQ(update.sql,
              QStringLiteral("UPDATE \"it's \"\"odd\"\"\" SET \"a b\" = ?, \"c\"\"d\" = ? WHERE rowid = ?"));
    // The literal form, for handles without parameters: a value holding a placeholder stays text.
    EXPECT_EQ(update.withLiterals(),
              QStringLiteral("UPDATE \"it's \"\"odd\"\"\" SET \"a b\" = 'x''?2', \"c\"\"d\" = 'y' WHERE rowid = 5"));
    const auto five = platform::DatabaseValue::fromInteger(5);
    EXPECT_TRUE(SingleRecordSql::updateStatement(QStringLiteral("t"), {}, {}, QStringLiteral("rowid"), five).isEmpty());
    EXPECT_TRUE(SingleRecordSql::updateStatement(QStringLiteral("t"), {QStringLiteral("a")},
                                                 {platform::DatabaseValue::fromText(QStringLiteral("1"))}, QString(),
                                                 five)
                    .isEmpty());
}
