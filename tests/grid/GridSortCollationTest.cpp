// A heading sort orders the rows as ORDER BY does on the column: texts in the column's
// collation (BINARY, NOCASE, RTRIM), numbers before texts by value, typed numbers by value in a
// numeric column; a total's rows stay at the end; many rows (sorted in shares on several
// threads, then merged) come in the same order as one plain stable sort gives.
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <variant>

namespace {
using Value = std::variant<int64_t, double, const char *>;

GridCellArray columnOf(const std::vector<Value> &values)
{
    std::vector<GridRow> rows;
    GridRow::Builder builder;
    for (const Value &value : values) {
        if (const auto *integer = std::get_if<int64_t>(&value))
            builder.AddInteger(*integer);
        else if (const auto *real = std::get_if<double>(&value))
            builder.AddReal(*real);
        else
            builder.Add(QByteArrayView(std::get<const char *>(value)));
        rows.push_back(builder.Take());
    }
    GridCellArray cells;
    cells.Redim(-1, 0);
    cells.AppendRows(rows.begin(), rows.end());
    return cells;
}

std::vector<int64_t> order(const GridCellArray &cells, bool numeric, bool descending, GridSort::Collation collation,
                           int64_t kept = 0)
{
    return GridSort::rowOrder(cells, 0, numeric, descending, CellCodec(), CellCodec::nullMarker(), collation, kept);
}
} // namespace

TEST(GridSortCollation, TextsCompareAsTheColumnsCollation)
{
    using C = GridSort::Collation;
    const std::vector<Value> words = {"b", "B", "a", "a ", "A", "ab"};
    const struct {
        C collation;
        bool descending;
        std::vector<int64_t> expected;
    } cases[] = {
        {C::Binary, false, {4, 1, 2, 3, 5, 0}}, // "A" "B" "a" "a " "ab" "b"
        {C::NoCase, false, {2, 4, 3, 5, 0, 1}}, // a=A, then "a ", "ab", b=B; equal keep order
        {C::RTrim, false, {4, 1, 2, 3, 5, 0}},  // "a" = "a ": kept in row order
        {C::NoCase, true, {0, 1, 5, 3, 2, 4}},  // equal ones keep their order descending too
    };
    const GridCellArray cells = columnOf(words);
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.collation));
        EXPECT_EQ(order(cells, false, c.descending, c.collation), c.expected);
    }
    EXPECT_EQ(GridSort::collationNamed(QStringLiteral("nocase")), C::NoCase);
    EXPECT_EQ(GridSort::collationNamed(QStringLiteral("RTRIM")), C::RTrim);
    EXPECT_EQ(GridSort::collationNamed(QStringLiteral("unknown")), C::Binary);
}

// Texts longer than the eight bytes of the key's prefix are compared in full.
TEST(GridSortCollation, LongTextsAreComparedPastTheirPrefix)
{
    const GridCellArray cells = columnOf({"same prefix Z", "same prefix a", "same prefix", "SAME PREFIX B"});
    EXPECT_EQ(order(cells, false, false, GridSort::Collation::Binary), (std::vector<int64_t>{3, 2, 0, 1}));
    EXPECT_EQ(order(cells, false, false, GridSort::Collation::NoCase), (std::vector<int64_t>{2, 1, 3, 0}));
}

// NOCASE folds the ASCII capitals only: not the bytes beside them ('@', '[', '`', '{') nor those
// of other letters (UTF-8's 0xC3 0x89, whose low seven bits are a capital's, stays before 0xE2), in texts that fill
// the eight-byte prefix and in shorter ones.
TEST(GridSortCollation, NoCaseFoldsOnlyTheAsciiCapitals)
{
    const std::vector<std::string> pieces = {"@", "A", "M", "Z",        "[",        "`",           "a",
                                             "m", "z", "{", "\xc3\x89", "\xc3\xa9", "\xe2\x82\xac"};
    std::vector<std::string> texts;
    for (const std::string &piece : pieces)
        for (const std::string &tail : {std::string(), std::string("bcdefgh"), std::string("1234567x")})
            texts.push_back(piece + tail);
    std::vector<Value> values;
    for (const std::string &text : texts)
        values.push_back(text.c_str());
    const auto folded = [](std::string text) {
        for (char &c : text)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        return text;
    };
    std::vector<int64_t> expected(texts.size());
    std::iota(expected.begin(), expected.end(), 0);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int64_t a, int64_t b) { return folded(texts[size_t(a)]) < folded(texts[size_t(b)]); });
    EXPECT_EQ(order(columnOf(values), false, false, GridSort::Collation::NoCase), expected);
}

TEST(GridSortCollation, NumbersComeBeforeTextsByValue)
{
    const GridCellArray cells = columnOf({"10", int64_t(10), 2.5, int64_t(-3), "9", 1e20});
    // A text column: the numbers by value, then the texts ("10" before "9").
    EXPECT_EQ(order(cells, false, false, GridSort::Collation::Binary), (std::vector<int64_t>{3, 2, 1, 5, 0, 4}));
    EXPECT_EQ(order(cells, false, true, GridSort::Collation::Binary), (std::vector<int64_t>{4, 0, 5, 1, 2, 3}));
    // A numeric column the same: a text is never read as a number.
    EXPECT_EQ(order(cells, true, false, GridSort::Collation::Binary), (std::vector<int64_t>{3, 2, 1, 5, 0, 4}));
}

// Integers and REALs compare exactly, as SQLite compares them: 2^53 + 1 after 2^53, an integer
// equal to a REAL beside it (in row order), 2^63 - 1 before the REAL 2^63; on a small column
// and on one large enough to be sorted in shares on several threads.
TEST(GridSortCollation, IntegersAndRealsCompareExactly)
{
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    const std::vector<Value> values = {int64_t(9007199254740993), int64_t(9007199254740992),
                                       9007199254740992.0,        kMax,
                                       9223372036854775808.0,     kMin,
                                       -9223372036854775808.0,    -1e19};
    EXPECT_EQ(order(columnOf(values), true, false, GridSort::Collation::Binary),
              (std::vector<int64_t>{7, 5, 6, 1, 2, 0, 3, 4}));
    EXPECT_EQ(order(columnOf(values), false, true, GridSort::Collation::Binary),
              (std::vector<int64_t>{4, 3, 0, 1, 2, 5, 6, 7}));
    std::vector<Value> many;
    for (int repeat = 0; repeat < 40000; ++repeat)
        many.insert(many.end(), values.begin(), values.end());
    const std::vector<int64_t> sorted = order(columnOf(many), true, false, GridSort::Collation::Binary);
    const int64_t rank[] = {3, 2, 2, 4, 5, 1, 1, 0}; // each value's place, ties sharing theirs
    for (size_t i = 1; i < sorted.size(); ++i)
        ASSERT_LE(rank[sorted[i - 1] % 8], rank[sorted[i] % 8]) << "at " << i;
}

TEST(GridSortCollation, ATotalsRowsStayAtTheEnd)
{
    const GridCellArray cells = columnOf({"c", "a", "b", "", "Total"});
    EXPECT_EQ(order(cells, false, false, GridSort::Collation::Binary, 2), (std::vector<int64_t>{1, 2, 0, 3, 4}));
    EXPECT_EQ(order(cells, false, true, GridSort::Collation::Binary, 2), (std::vector<int64_t>{0, 2, 1, 3, 4}));
}

TEST(GridSortCollation, ManyRowsComeInTheOrderOfOnePlainStableSort)
{
    constexpr int kRows = 300000; // several shares
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(0, 5);
    std::vector<std::string> texts(kRows);
    std::vector<Value> values;
    for (std::string &text : texts) {
        const int length = 6 + letter(random) * 2; // many share their first eight bytes
        for (int i = 0; i < length; ++i)
            text += "aAbB c"[letter(random)];
        values.push_back(text.c_str());
    }
    const GridCellArray cells = columnOf(values);
    for (const bool descending : {false, true}) {
        std::vector<int64_t> expected(kRows);
        std::iota(expected.begin(), expected.end(), 0);
        std::stable_sort(expected.begin(), expected.end(), [&](int64_t a, int64_t b) {
            const int c = texts[size_t(a)].compare(texts[size_t(b)]);
            return descending ? c > 0 : c < 0;
        });
        EXPECT_EQ(order(cells, false, descending, GridSort::Collation::Binary), expected) << descending;
    }
}

// The rows in a new order (gathered in shares on several threads) are the same rows, and stay
// whole once the array they came from and its blocks are let go.
TEST(GridSortCollation, ManyRowsPermutedOutliveTheirSource)
{
    constexpr int kRows = 300000;
    std::vector<int64_t> order(kRows);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(11));
    std::optional<GridCellArray> source;
    {
        std::vector<Value> values;
        std::vector<std::string> texts(kRows);
        for (int r = 0; r < kRows; ++r) {
            texts[size_t(r)] = "row " + std::to_string(r);
            values.push_back(texts[size_t(r)].c_str());
        }
        source = columnOf(values);
    }
    const GridCellArray permuted = source->Permuted(order);
    source.reset();
    std::vector<std::string> churn(kRows, std::string(40, 'x')); // reuses freed memory, if any was
    for (int i = 0; i < kRows; i += 997)
        ASSERT_EQ(permuted.Bytes(i, 0).toByteArray(),
                  QByteArray("row ") + QByteArray::number(qlonglong(order[size_t(i)])));
}
