// A Boolean column of a load: each cell takes no more than the integer the file holds, and the
// grid shows, copies and exports the same words or digits for it as for the text it once kept.
#include "RowsOfOne.h"

#include "grid/listboxcanvasClass.h"

#include <gtest/gtest.h>

namespace {
using platform::DatabaseValue;
using Kind = ContentRowMaker::Kind;

DatabaseValue text(const char *t) { return DatabaseValue::fromText(QString::fromUtf8(t)); }

// One row of a row id and the column `b` of `kind`, made from `value`.
GridRow madeRow(Kind kind, const DatabaseValue &value, const CellCodec &codec, const QString &format)
{
    ContentRowMaker maker({{"rowid", Kind::Other}, {"b", kind}}, codec, true, format);
    maker.Columns({"rowid", "b"});
    std::vector<DatabaseValue> values{DatabaseValue::fromInteger(7), value};
    std::vector<GridRow> rows = rowsOfOne(maker, values);
    return rows.empty() ? GridRow() : rows.front();
}

} // namespace

TEST(ContentRowMakerBoolean, ACellTakesItsIntegersBytesAndShowsCopiesAndExportsItsText)
{
    struct Case {
        const char *name;
        DatabaseValue value;
        bool isTrue;
    };
    const Case cases[] = {
        {"the integer 1", DatabaseValue::fromInteger(1), true},
        {"the integer 0", DatabaseValue::fromInteger(0), false},
        {"the integer 2", DatabaseValue::fromInteger(2), false},
        {"the text true", text("true"), true},
        {"the text 1", text("1"), true},
        {"another text", text("yes"), false},
        {"the REAL 1.0", DatabaseValue::fromReal(1.0), false},
    };
    struct Setting {
        const char *format;
        const char *trueText;
        const char *falseText;
    };
    const Setting settings[] = {{"True,False", "True", "False"}, {"1,0", "1", "0"}};
    const CellCodec codecs[] = {CellCodec(), CellCodec(platform::TextEncoding(QStringLiteral("windows-1252"))),
                                CellCodec(platform::TextEncoding(QStringLiteral("UTF-16LE")))};
    for (const CellCodec &codec : codecs) {
        for (const Setting &setting : settings) {
            for (const Case &c : cases) {
                // A text stored in a two-byte encoding is not these ASCII bytes.
                if (!codec.keepsAsciiNumbers() && c.value.type == platform::ValueType::Text)
                    continue;
                SCOPED_TRACE(testing::Message() << c.name << ", " << setting.format << ", "
                                                << codec.encoding().InternetName().toStdString());
                const QString format = QString::fromLatin1(setting.format);
                const GridRow row = madeRow(Kind::Boolean, c.value, codec, format);
                const QString shown = QString::fromLatin1(c.isTrue ? setting.trueText : setting.falseText);
                EXPECT_EQ(row.TypeOf(1), GridRow::Type::Text);
                EXPECT_EQ(codec.text(row.Cell(1)), shown);
                if (codec.keepsAsciiNumbers()) {
                    const GridRow integer =
                        madeRow(Kind::Other, DatabaseValue::fromInteger(c.isTrue ? 1 : 0), codec, format);
                    EXPECT_LE(row.HeldBytes(), integer.HeldBytes());
                }

                listboxcanvasClass grid;
                grid.setdisplayencoding(codec.encoding());
                grid.columncount = 2;
                std::vector<GridRow> rows{row};
                grid.cells.Redim(-1, 2);
                grid.cells.AppendRows(rows.begin(), rows.end());
                EXPECT_EQ(grid.cell(0, 1), shown);
                EXPECT_EQ(grid.drawntext(0, 1), shown);                          // painted
                EXPECT_EQ(grid.valuetext(0, 1), shown);                          // copied
                EXPECT_EQ(codec.text(grid.cellvalue(0, 1).valueBytes()), shown); // exported
                EXPECT_FALSE(grid.cellisnull(0, 1));
            }
        }
    }
}
