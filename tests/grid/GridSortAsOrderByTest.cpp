// A heading sort puts the rows as the sqlite3 program's ORDER BY puts them, on a column of mixed
// values (NULLs, integers, REALs, texts with cases, trailing blanks and long shared beginnings)
// in each collation, ties in the grid's order; and the first rows of that order, which a large
// grid shows before the rest is sorted, are the same rows in the same places.
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <numeric>

namespace {

constexpr int kRows = 140000; // enough for the keys to be made and sorted in shares

// Three copies of one mixed column, each declared in a collation and without affinity, so
// every value keeps the type it was written with; rows in rowid order 1..kRows.
const char *const kFixture =
    "CREATE TABLE t(b COLLATE BINARY, n COLLATE NOCASE, r COLLATE RTRIM);"
    "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 140000),"
    " v(i, x) AS (SELECT i, CASE i % 8"
    "   WHEN 0 THEN NULL"
    "   WHEN 1 THEN (i * 7919) % 301 - 150"
    "   WHEN 2 THEN ((i * 104729) % 2001) / 8.0 - 100"
    "   WHEN 3 THEN substr('aAbBzZ_ 9', 1 + (i * 31) % 9, 1 + i % 3) || substr('   ', 1, i % 4)"
    "   WHEN 4 THEN 'shared prefix ' || char(65 + (i * 13) % 3, 97 + (i * 17) % 3) || substr('  ', 1, i % 3)"
    "   WHEN 5 THEN substr('Shared Prefix', 1, 5 + i % 9)"
    "   WHEN 6 THEN CAST((i * 37) % 500 AS TEXT)"
    "   ELSE substr(hex(CAST(i * 2654435761 AS TEXT)), 1, 2 + i % 11) END FROM s)"
    " INSERT INTO t SELECT x, x, x FROM v ORDER BY i;";

class GridSortAsOrderBy : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        path = folder->filePath(QStringLiteral("mixed.sqlite"));
        ASSERT_EQ(sqlite3Says({path, QString::fromLatin1(kFixture)}), QByteArray());
        cells = new GridCellArray(readRows());
        ASSERT_EQ(cells->RowCount(), kRows);
    }
    static void TearDownTestSuite()
    {
        delete cells;
        delete folder;
    }

    static QByteArray sqlite3Says(const QStringList &arguments)
    {
        QProcess program;
        program.start(QStringLiteral("sqlite3"), arguments);
        EXPECT_TRUE(program.waitForFinished(60000));
        return program.readAllStandardOutput();
    }

    // The rows as a load keeps them: each value in its own type, columns in slots 0 to 2.
    static GridCellArray readRows()
    {
        sqlite3 *db = nullptr;
        sqlite3_open(path.toUtf8().constData(), &db);
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT b, n, r FROM t ORDER BY rowid", -1, &stmt, nullptr);
        std::vector<GridRow> rows;
        GridRow::Builder builder;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < 3; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL: builder.AddNull(); break;
                case SQLITE_INTEGER: builder.AddInteger(sqlite3_column_int64(stmt, c)); break;
                case SQLITE_FLOAT: builder.AddReal(sqlite3_column_double(stmt, c)); break;
                default:
                    builder.Add(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)),
                                               sqlite3_column_bytes(stmt, c)));
                }
            }
            rows.push_back(builder.Take());
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        GridCellArray read;
        read.Redim(-1, 2);
        read.AppendRows(rows.begin(), rows.end());
        return read;
    }

    // The grid rows (rowid - 1) in the sqlite3 program's order; the last `kept` rows after them.
    static std::vector<int64_t> orderBy(const char *column, bool descending, int64_t kept)
    {
        const QString sql = QStringLiteral("SELECT rowid - 1 FROM t WHERE rowid <= %1 ORDER BY %2 %3, rowid")
                                .arg(kRows - kept)
                                .arg(QLatin1String(column), QLatin1String(descending ? "DESC" : "ASC"));
        std::vector<int64_t> order;
        for (const QByteArray &line : sqlite3Says({path, sql}).split('\n'))
            if (!line.isEmpty())
                order.push_back(line.toLongLong());
        for (int64_t row = kRows - kept; row < kRows; ++row)
            order.push_back(row);
        return order;
    }

    static inline QTemporaryDir *folder = nullptr;
    static inline QString path;
    static inline GridCellArray *cells = nullptr;
};

struct Case {
    const char *column;
    GridSort::Collation collation;
    bool descending;
    int64_t kept;
};

using C = GridSort::Collation;
const Case kCases[] = {
    {"b", C::Binary, false, 0}, {"b", C::Binary, true, 0}, {"n", C::NoCase, false, 0}, {"n", C::NoCase, true, 0},
    {"r", C::RTrim, false, 0},  {"r", C::RTrim, true, 0},  {"n", C::NoCase, false, 2}, {"r", C::RTrim, true, 3},
};

int64_t slotOf(const char *column) { return column[0] == 'b' ? 0 : column[0] == 'n' ? 1 : 2; }

} // namespace

TEST_F(GridSortAsOrderBy, TheWholeOrderIsTheSqlite3ProgramsOrderBy)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.column) + (c.descending ? " DESC" : " ASC") + " kept " + std::to_string(c.kept));
        const std::vector<int64_t> expected = orderBy(c.column, c.descending, c.kept);
        ASSERT_EQ(expected.size(), size_t(kRows));
        EXPECT_EQ(GridSort::rowOrder(*cells, slotOf(c.column), false, c.descending, CellCodec(),
                                     CellCodec::nullMarker(), c.collation, c.kept),
                  expected);
    }
}

// The first rows are picked from the keys without the rest in order; across the kinds too
// (ascending, NULLs come first, then numbers; descending, the texts, then numbers).
TEST_F(GridSortAsOrderBy, TheFirstRowsAreTheFirstOfTheWholeOrder)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.column) + (c.descending ? " DESC" : " ASC") + " kept " + std::to_string(c.kept));
        const std::vector<int64_t> expected = orderBy(c.column, c.descending, c.kept);
        for (const int64_t count : {int64_t(1), int64_t(60), int64_t(20000), int64_t(90000)}) {
            const std::vector<int64_t> first = GridSort::leadingRows(
                *cells, {slotOf(c.column), false, c.descending, c.collation, c.kept}, CellCodec(), count);
            EXPECT_EQ(first, std::vector<int64_t>(expected.begin(), expected.begin() + count)) << count;
        }
    }
}

// On its thread, the sort hands over the first screen before the whole order: the first rows of
// the order at the top, every other row as it stood; the whole order then begins the same way,
// and is the whole order though the sort has gone on from the first screen's rows.
TEST_F(GridSortAsOrderBy, TheFirstScreenArrivesBeforeTheWholeOrder)
{
    constexpr int64_t kFirst = 40;
    std::vector<int64_t> firstOrder, wholeOrder;
    std::vector<QByteArray> firstTexts, wholeTexts;
    QObject receiver;
    const auto texts = [](const GridCellArray &rows, int64_t row) {
        QByteArray all;
        for (int64_t c = 0; c < 3; ++c)
            all += (rows.IsNull(row, c) ? QByteArray("<null>") : rows.Bytes(row, c).toByteArray()) + '|';
        return all;
    };
    GridSort::inBackground(
        *cells, {1, false, false, C::NoCase, 0}, CellCodec(), &receiver, kFirst,
        [&](GridSort::SortedRows &first) {
            EXPECT_TRUE(wholeOrder.empty()) << "the whole order came first";
            firstOrder = first.order;
            for (int64_t row = 0; row < first.rows.RowCount(); ++row)
                firstTexts.push_back(texts(first.rows, row));
        },
        [&](GridSort::SortedRows &whole) {
            wholeOrder = whole.order;
            for (int64_t row = 0; row < whole.rows.RowCount(); ++row)
                wholeTexts.push_back(texts(whole.rows, row));
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wholeOrder.empty(); }, 60000));
    ASSERT_EQ(firstOrder.size(), size_t(kFirst));
    ASSERT_EQ(firstTexts.size(), size_t(kRows));
    EXPECT_EQ(firstOrder, std::vector<int64_t>(wholeOrder.begin(), wholeOrder.begin() + kFirst));
    EXPECT_EQ(firstTexts[kFirst - 1], texts(*cells, firstOrder.back()));
    // The whole order's rows are the rows it names.
    ASSERT_EQ(wholeTexts.size(), size_t(kRows));
    for (size_t place = 0; place < wholeTexts.size(); ++place)
        ASSERT_EQ(wholeTexts[place], texts(*cells, wholeOrder[place])) << "place " << place;
    // The other rows as they stood, in the snapshot's order.
    std::vector<char> leading(size_t(kRows), 0);
    for (int64_t row : firstOrder)
        leading[size_t(row)] = 1;
    size_t place = size_t(kFirst);
    for (int64_t row = 0; row < kRows; ++row) {
        if (!leading[size_t(row)])
            ASSERT_EQ(firstTexts[place++], texts(*cells, row)) << "row " << row << " moved";
    }
    EXPECT_EQ(wholeOrder, orderBy("n", false, 0));
}
