// A text of any length reads back whole wherever it stands in a row, its tag one byte or
// several: the last cell's tag is what tells whether it repeats cell 0.
#include "grid/GridRow.h"

#include <gtest/gtest.h>

namespace {

TEST(GridRowTextLength, ATextOfAnyLengthReadsBackInEveryPlace)
{
    // Around the lengths whose tag's last byte reads as another tag's value.
    const qsizetype lengths[] = {0, 3, 103, 104, 2151, 2152, 2200, 2279, 2280, 16359, 16360, 278504, 280000};
    for (const qsizetype length : lengths) {
        SCOPED_TRACE(length);
        const QByteArray text(length, 'x');
        GridRow::Builder builder;
        builder.AddInteger(7);
        builder.Add(text);
        builder.AddInteger(8);
        builder.Add(text);
        const GridRow row = builder.Take();
        ASSERT_EQ(row.Size(), 4);
        EXPECT_EQ(row.Integer(0), 7);
        EXPECT_EQ(row.Bytes(1), text);
        EXPECT_EQ(row.Integer(2), 8);
        EXPECT_EQ(row.Bytes(3), text);
        EXPECT_EQ(row.TypeOf(3), GridRow::Type::Text);

        GridRow edited = row;
        edited.SetCell(0, GridCell{"first", false});
        EXPECT_EQ(edited.Bytes(3), text);
        EXPECT_EQ(edited.Size(), 4);
    }
}

} // namespace
