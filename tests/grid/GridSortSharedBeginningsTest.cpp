// A heading sort of texts that begin alike for many bytes (`note number N`, `name N`, as real
// tables' labels do) puts the rows as the sqlite3 program's ORDER BY does, in each collation and
// direction, BLOBs too, equal texts in the grid's order: most rows tie on their first eight
// bytes and then on the next eight, so every tie is settled past the bytes the keys hold.
#include "grid/GridCellArray.h"
#include "grid/GridSort.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

constexpr int kRows = 200000; // two thirds of them one run of tied rows, longer than a share

const char *const kFixture = "CREATE TABLE t(b COLLATE BINARY, n COLLATE NOCASE, r COLLATE RTRIM, x);"
                             "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 200000),"
                             " v(i, k) AS (SELECT i, (i * 7919) % 150000 FROM s)"
                             " INSERT INTO t SELECT"
                             "  CASE i % 3 WHEN 0 THEN 'name' || k ELSE 'note number ' || k END,"
                             "  CASE i % 2 WHEN 0 THEN 'Note Number ' ELSE 'note number ' END || k,"
                             "  'note number ' || k || substr('   ', 1, i % 4),"
                             "  CAST('note number ' || k AS BLOB)"
                             " FROM v ORDER BY i;";

QByteArray sqlite3Says(const QStringList &arguments)
{
    QProcess program;
    program.start(QStringLiteral("sqlite3"), arguments);
    EXPECT_TRUE(program.waitForFinished(120000));
    return program.readAllStandardOutput();
}

// The rows as a load keeps them, columns in slots 0 to 3.
GridCellArray readRows(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT b, n, r, x FROM t ORDER BY rowid", -1, &stmt, nullptr);
    std::vector<GridRow> rows;
    GridRow::Builder builder;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < 4; ++c) {
            const auto *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, c));
            const QByteArrayView value(bytes, sqlite3_column_bytes(stmt, c));
            if (sqlite3_column_type(stmt, c) == SQLITE_BLOB)
                builder.AddBlob(value);
            else
                builder.Add(value);
        }
        rows.push_back(builder.Take());
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    GridCellArray read;
    read.Redim(-1, 3);
    read.AppendRows(rows.begin(), rows.end());
    return read;
}

std::vector<int64_t> orderBy(const QString &path, const char *column, bool descending)
{
    const QString sql = QStringLiteral("SELECT rowid - 1 FROM t ORDER BY %1 %2, rowid")
                            .arg(QLatin1String(column), QLatin1String(descending ? "DESC" : "ASC"));
    std::vector<int64_t> order;
    for (const QByteArray &line : sqlite3Says({path, sql}).split('\n'))
        if (!line.isEmpty())
            order.push_back(line.toLongLong());
    return order;
}

} // namespace

TEST(GridSortSharedBeginnings, TextsThatBeginAlikeSortAsTheSqlite3ProgramsOrderBy)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alike.sqlite"));
    ASSERT_EQ(sqlite3Says({path, QString::fromLatin1(kFixture)}), QByteArray());
    const GridCellArray cells = readRows(path);
    ASSERT_EQ(cells.RowCount(), kRows);
    using C = GridSort::Collation;
    struct Case {
        const char *column;
        int64_t slot;
        C collation;
        bool descending;
    };
    const Case cases[] = {
        {"b", 0, C::Binary, false}, {"b", 0, C::Binary, true}, {"n", 1, C::NoCase, false},
        {"n", 1, C::NoCase, true},  {"r", 2, C::RTrim, false}, {"x", 3, C::Binary, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + (c.descending ? " DESC" : " ASC"));
        const std::vector<int64_t> expected = orderBy(path, c.column, c.descending);
        ASSERT_EQ(expected.size(), size_t(kRows));
        EXPECT_EQ(GridSort::rowOrder(cells, {c.slot, false, c.descending, c.collation, 0, 0}, CellCodec()), expected);
    }
}
