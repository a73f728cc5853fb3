// A content load's numbers in every display encoding, those that are no ASCII superset (UTF-16)
// among them: a number keeps its own type and shows as its digits, a text keeps its bytes.
#include "RowsOfOne.h"

#include "support/QStringPrinting.h"

#include <gtest/gtest.h>

namespace {
using platform::DatabaseValue;
using Kind = ContentRowMaker::Kind;

TEST(ContentRowMakerEncoding, NumbersKeepTheirTypeAndDigitsInEveryDisplayEncoding)
{
    // Four shown columns fill slots 0 to 3; the maker adds the hidden row id behind them as slot
    // 4.
    const std::vector<ContentRowMaker::Column> columns = {
        {"rowid", Kind::Other}, {"r", Kind::Other}, {"v", Kind::Other}, {"note", Kind::Other}};
    // The literal is split because a hex escape takes every hex digit that follows, and the e
    // would join \x9F.
    const QByteArray note("Gr\xC3\xBC\xC3\x9F"
                          "e");
    for (const char *name : {"UTF-8", "windows-1252", "UTF-16"}) {
        SCOPED_TRACE(name);
        const CellCodec codec{platform::TextEncoding(QString::fromLatin1(name))};
        ContentRowMaker maker(columns, codec, true, QStringLiteral("1,0"));
        maker.Columns({"rowid", "r", "v", "note"});
        std::vector<DatabaseValue> values{DatabaseValue::fromInteger(12), DatabaseValue::fromReal(1261.3999999999999),
                                          DatabaseValue::fromInteger(-5), DatabaseValue::fromText(QString())};
        // The bytes are set directly, since the value must hold UTF-8 whatever the display
        // encoding is.
        values[3].bytes = note;
        const std::vector<GridRow> rows = rowsOfOne(maker, values);
        ASSERT_EQ(rows.size(), 1u);
        const GridRow &row = rows[0];
        EXPECT_EQ(row.TypeOf(0), GridRow::Type::Integer);
        EXPECT_EQ(row.TypeOf(1), GridRow::Type::Real);
        // Exact equality holds only if the double itself was kept, not rounded on its way through
        // a text.
        EXPECT_EQ(row.Real(1), 1261.3999999999999);
        EXPECT_EQ(row.TypeOf(2), GridRow::Type::Integer);
        EXPECT_EQ(row.TypeOf(4), GridRow::Type::Integer) << "the hidden row id";
        EXPECT_EQ(codec.text(row, 0), QStringLiteral("12"));
        EXPECT_EQ(codec.text(row, 1), QStringLiteral("1261.3999999999999"));
        EXPECT_EQ(codec.text(row, 2), QStringLiteral("-5"));
        EXPECT_EQ(codec.text(row, 4), QStringLiteral("12"));
        // A number's bytes are ASCII digits even when the display encoding is UTF-16.
        EXPECT_EQ(row.Cell(1).valueBytes(), QByteArray("1261.3999999999999"));
        EXPECT_EQ(row.Bytes(3).toByteArray(), note);
        // The note's bytes read differently in each encoding, so the expected text comes from the
        // same codec and not from a literal.
        EXPECT_EQ(codec.text(row, 3), codec.text(QByteArrayView(note)));
    }
}

} // namespace
