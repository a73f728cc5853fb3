// The Total row's arithmetic: which part of a cell text counts, and how a sum is shown,
// including whole numbers beyond the exact range of a double.
#include "grid/ColumnSums.h"
#include "content/SortRecords.h"

#include <gtest/gtest.h>

namespace {

struct SumCase {
    std::vector<QString> cells;
    const char *expected;
};

TEST(ColumnSums, SumsReadTheLeadingNumberOfEachCell)
{
    const SumCase cases[] = {
        {{"10", "2.5", ""}, "12.50"},
        {{"4", "6"}, "10"},
        {{"-1.5", "1.5"}, "0"},
        {{"-2", "-1.25"}, "-3.25"},
        {{"null", "nul", "word", "7 kg"}, "7"},
        {{"1.2.3", ".5", "-"}, "1.70"},
        {{"0.005"}, "0.01"},
        {{"-0.005"}, "-0.01"},
        {{"-0.004"}, "0"},
        {{}, "0"},
        // Whole numbers stay exact far beyond 2^53 (a double would give ...992 or ...996).
        {{"9007199254740993", "1"}, "9007199254740994"},
        {{"9223372036854775807", "9223372036854775807"}, "18446744073709551614"},
        {{"0.1", "0.2"}, "0.30"},
    };
    for (const SumCase &c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(ColumnSums::sumText(c.cells), QString::fromLatin1(c.expected));
        // The sums of a large grid read the cells' bytes: the same totals.
        ColumnSums::Total fromBytes;
        for (const QString &cell : c.cells)
            fromBytes.addBytes(cell.toUtf8());
        EXPECT_EQ(fromBytes.text(), QString::fromLatin1(c.expected));
    }
}

TEST(ColumnSums, LeadingNumberTakesDigitsSignAndOnePoint)
{
    const std::pair<const char *, const char *> cases[] = {
        {"7 kg", "7"}, {"-12.50 EUR", "-12.50"}, {"abc", ""}, {"", ""}, {"  3", "3"}, {"+4", "4"}, {"5.", "5"},
        {"-", ""},
    };
    for (const auto &[text, number] : cases)
        EXPECT_EQ(ColumnSums::leadingNumber(QString::fromLatin1(text)), QString::fromLatin1(number)) << text;
}

TEST(SortOrderClause, TermsJoinWithCommasAndQuoteAnythingButPlainWords)
{
    using T = SortRecords::Term;
    EXPECT_EQ(SortRecords::orderclause({}), QString());
    EXPECT_EQ(SortRecords::orderclause({T{"qty", "A"}}), QStringLiteral(" ORDER by  qty"));
    EXPECT_EQ(SortRecords::orderclause({T{"qty", "D"}}), QStringLiteral(" ORDER by  qty DESC"));
    EXPECT_EQ(SortRecords::orderclause({T{"name", "A"}, T{"qty", "D"}}), QStringLiteral(" ORDER by  name,qty DESC"));
    EXPECT_EQ(SortRecords::orderclause({T{"unit price", "A"}, T{"2nd", "A"}, T{"a-b", "D"}}),
              QStringLiteral(" ORDER by  \"unit price\",\"2nd\",\"a-b\" DESC"));
    EXPECT_EQ(SortRecords::orderclause({T{"say \"hi\"", "A"}}), QStringLiteral(" ORDER by  \"say \"\"hi\"\"\""));
    EXPECT_EQ(SortRecords::orderclause({T{"order", "A"}}), QStringLiteral(" ORDER by  \"order\""));
    EXPECT_EQ(SortRecords::orderclause({T{"x", "?"}, T{"y", "A"}}), QStringLiteral(" ORDER by  y"));
}

} // namespace
