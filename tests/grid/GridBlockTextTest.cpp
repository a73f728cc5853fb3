// The clipboard text of a dragged block of grid cells.
#include "grid/GridBlockText.h"

#include <gtest/gtest.h>

namespace {

QString cellName(int64_t row, int64_t col) { return QStringLiteral("r%1c%2").arg(row).arg(col); }

TEST(GridBlockText, EitherDragDirectionGivesTheSameText)
{
    const auto down = GridBlockText::blockOf(1, 0, 2, 1, 5, 3);
    const auto up = GridBlockText::blockOf(2, 1, 1, 0, 5, 3);
    EXPECT_EQ(GridBlockText::text(down, cellName), QStringLiteral("r1c0\tr1c1\nr2c0\tr2c1"));
    EXPECT_EQ(GridBlockText::text(up, cellName), GridBlockText::text(down, cellName));
}

TEST(GridBlockText, HeadingsLeadAndEmptyCellsKeepTheirPlace)
{
    const auto block = GridBlockText::blockOf(0, 0, 0, 2, 0, 3);
    auto emptyFirst = [](int64_t, int64_t col) { return col == 0 ? QString() : QStringLiteral("x"); };
    auto heading = [](int64_t col) { return QStringLiteral("h%1").arg(col); };
    EXPECT_EQ(GridBlockText::text(block, emptyFirst, heading), QStringLiteral("h0\th1\th2\n\tx\tx"));
}

TEST(GridBlockText, CornersOutsideTheTableAreKeptWithinIt)
{
    // A drag that ran below the last row and a corner of -1.
    const auto block = GridBlockText::blockOf(-1, -1, 40, 9, 1, 2);
    EXPECT_EQ(block.top, 0);
    EXPECT_EQ(block.bottom, 1);
    EXPECT_EQ(block.right, 1);
    EXPECT_EQ(GridBlockText::text(GridBlockText::blockOf(0, 0, 0, 0, 0, 1), cellName), QStringLiteral("r0c0"));
    EXPECT_EQ(GridBlockText::text(GridBlockText::blockOf(0, 0, 0, 0, -1, 0), cellName), QString());
}

// A field reads back as one spreadsheet cell: NULL empty, apart from the text "nul"; a tab, a
// line end or a leading quote enclosed in quotes with the inner quotes doubled.
TEST(GridBlockText, FieldsReadBackAsOneSpreadsheetCellEach)
{
    struct Case {
        const char *text;
        bool isNull;
        const char *field;
    } cases[] = {
        {"nul", true, ""},
        {"nul", false, "nul"},
        {"say \"hi\"", false, "say \"hi\""},
        {"a\tb", false, "\"a\tb\""},
        {"a\r\nb", false, "\"a\r\nb\""},
        {"line\n\"q\"", false, "\"line\n\"\"q\"\"\""},
        {"\"lead", false, "\"\"\"lead\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GridBlockText::field(QString::fromUtf8(c.text), c.isNull), QString::fromUtf8(c.field)) << c.text;
}

} // namespace
