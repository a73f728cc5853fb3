#include "editors/SingleRecordSql.h"

#include "platform/SqlText.h"

namespace SingleRecordSql {

namespace {

QString assembled(const QString &table, const QStringList &columns, const QStringList &values,
                  const QString &identityExpression, const QString &idValue)
{
    if (columns.isEmpty() || columns.size() != values.size() || identityExpression.isEmpty() || idValue.isEmpty())
        return {};
    QStringList assignments;
    for (int i = 0; i < columns.size(); ++i)
        assignments << platform::quoteIdentifier(columns[i]) + QStringLiteral(" = ") + values[i];
    return QStringLiteral("UPDATE ") + platform::quoteIdentifier(table) + QStringLiteral(" SET ") +
           assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + identityExpression +
           QStringLiteral(" = ") + idValue;
}

} // namespace

QString updateStatement(const QString &table, const QStringList &columns, const QString &identityExpression)
{
    QStringList placeholders;
    for (int i = 0; i < columns.size(); ++i)
        placeholders << QStringLiteral("?") + QString::number(i + 1);
    return assembled(table, columns, placeholders, identityExpression,
                     QStringLiteral("?") + QString::number(columns.size() + 1));
}

QString updateStatementText(const QString &table, const QStringList &columns, const QStringList &values,
                            const QString &identityExpression, const QString &idSql)
{
    QStringList literals;
    for (const QString &value : values)
        literals << platform::quoteLiteral(value);
    return assembled(table, columns, literals, identityExpression, idSql);
}

std::optional<qint64> parseRowId(const QString &text)
{
    bool ok = false;
    const qint64 id = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

} // namespace SingleRecordSql
