#pragma once
// The table the benchmarks load, query and change: eight columns of mixed kinds (texts, a
// city of 97, integers, reals, a boolean, dates, a fifth of the notes NULL), as a real table
// has them. `moreSql` runs before the rows are written (other tables the benchmark needs).
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sqlite3.h>

namespace bench {

// Runs `sql` on the file at `path` (made when missing) through its own connection.
inline void runSql(const QString &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

inline void createPeopleTable(const QString &path, int rows, const QByteArray &moreSql = {})
{
    runSql(path,
           "CREATE TABLE people(name TEXT, city TEXT, age INTEGER, height REAL, active BOOLEAN, "
           "joined TEXT, note TEXT, score INTEGER);" +
               moreSql +
               "BEGIN;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
               QByteArray::number(rows) +
               ") INSERT INTO people SELECT 'Person ' || i, 'City ' || (i % 97), i % 90, 150 + (i % 50) / 2.0, "
               "i % 2, '2020-01-' || (10 + i % 18), CASE WHEN i % 5 = 0 THEN NULL ELSE 'note ' || i END, i * 7 FROM n;"
               "COMMIT;");
}

} // namespace bench
