#pragma once
// The file the memory journeys load: a table "wide" of `rows` rows, each an id and a body of
// `bodyBytes` digits (the id, zero-padded), beside a one-row table "tiny"; and what the memory
// message says of a load of it.
#include "support/SqlFixture.h"

#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <cstdint>

namespace WideTable {

inline void make(const QString &file, int64_t rows, int64_t bodyBytes)
{
    SqlFixture::run(file, QStringLiteral("CREATE TABLE wide(id INTEGER PRIMARY KEY, body TEXT);"
                                         "CREATE TABLE tiny(a TEXT); INSERT INTO tiny VALUES ('x');"
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < %1) INSERT INTO wide SELECT i, printf('%2', i) FROM n;")
                              .arg(rows)
                              .arg(QStringLiteral("%0") + QString::number(bodyBytes) + QStringLiteral("d")));
}

// The rows the memory message says are shown of `total`, or -1 when no message says so.
inline int64_t shownInMessage(const QStringList &messages, int64_t total)
{
    const QRegularExpression stopped(
        QStringLiteral("^Not all rows fit in the memory this program may use: ([0-9,]+) of %1 rows are shown\\. "
                       "To see the rest, use Get with a limit and a start")
            .arg(QRegularExpression::escape(QLocale(QLocale::English).toString(qlonglong(total)))));
    for (const QString &message : messages)
        if (const QRegularExpressionMatch match = stopped.match(message); match.hasMatch())
            return match.captured(1).remove(QLatin1Char(',')).toLongLong();
    return -1;
}

} // namespace WideTable
