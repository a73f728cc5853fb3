/*
 * Turns a record into INSERT text: statement() quotes the names and hands each value to literal(),
 * which picks the SQL spelling by type. Text falls back to the blob spelling when quoting could
 * alter its bytes.
 */
#include "platform/cubesql/CubeSQLInsert.h"

#include "platform/sqlite/DatabaseRecord.h"
#include "platform/text/SqlText.h"

#include <cmath>

namespace platform::cubesql {

namespace {

QString realLiteral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NULL"); // SQLite stores NaN as NULL
    // SQL has no word for infinity; 9e999 overflows a double, so SQLite reads it as infinity.
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("9e999") : QStringLiteral("-9e999");
    QString text = QString::number(value, 'g', 17);
    // Without a point or exponent SQLite would read an INTEGER.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QString hexLiteral(const QByteArray &bytes) { return QStringLiteral("X'%1'").arg(QString::fromLatin1(bytes.toHex())); }

} // namespace

QString CubeSQLInsert::literal(const DatabaseValue &value)
{
    switch (value.type) {
    case ValueType::Null: return QStringLiteral("NULL");
    case ValueType::Integer: return QString::number(value.integer);
    case ValueType::Real: return realLiteral(value.real);
    case ValueType::Blob: return hexLiteral(value.bytes);
    case ValueType::Text: break;
    }
    // Invalid bytes decode to a replacement character, so encoding again exposes them: a lone FF
    // comes back as EF BF BD.
    const QString text = QString::fromUtf8(value.bytes);
    // Bytes that are not clean UTF-8 would change on the way; send them as they are.
    if (value.bytes.contains('\0') || text.toUtf8() != value.bytes)
        return QStringLiteral("CAST(%1 AS TEXT)").arg(hexLiteral(value.bytes));
    return quoteLiteral(text);
}

QString CubeSQLInsert::statement(const QString &table, const DatabaseRecord &record)
{
    QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(table);
    if (record.columns().empty())
        return sql + QStringLiteral(" DEFAULT VALUES");
    QStringList names, values;
    for (const DatabaseRecord::NamedValue &column : record.columns()) {
        names.append(quoteIdentifier(column.first));
        values.append(literal(column.second));
    }
    // Both lists go into one arg() call: with two chained calls, a %2 inside a column name would
    // be replaced too.
    return sql + QStringLiteral(" (%1) VALUES (%2)").arg(names.join(u','), values.join(u','));
}

} // namespace platform::cubesql
