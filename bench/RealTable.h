#pragma once
// A table shaped like real data: REALs of 15 to 17 significant digits, integers, texts of 5 to
// 30 characters, NULLs and one index, in the table `readings`. `moreSql` runs before the rows
// are written (other tables the benchmark needs).
#include "PeopleTable.h"

namespace bench {

inline void createRealTable(const QString &path, int rows, const QByteArray &moreSql = {})
{
    runSql(path,
           moreSql +
               "CREATE TABLE readings(id INTEGER PRIMARY KEY, station TEXT, code TEXT, value REAL, error REAL, "
               "count INTEGER, flags INTEGER, comment TEXT);"
               "BEGIN;"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
               QByteArray::number(rows) +
               ") INSERT INTO readings SELECT i, 'Station ' || (i % 997), "
               "substr(hex(randomblob(16)), 1, 5 + abs(random()) % 26), abs(random()) / 9.2233720368547758e15, "
               "CASE WHEN i % 7 = 0 THEN NULL ELSE (random() % 1000000) / 3.0e5 END, abs(random()) % 100000, i % 3, "
               "CASE WHEN i % 4 = 0 THEN NULL ELSE substr('a comment on the reading ' || i, 1, 5 + i % 26) END FROM n;"
               "CREATE INDEX readings_station ON readings(station);"
               "COMMIT;");
}

} // namespace bench
