/*
 * Builds a one-row UPDATE whose placeholders and bound values are filled in the same order. The
 * assignments come first and the identity condition last, so position alone ties each value to its
 * question mark.
 */
#include "editors/SingleRecordSql.h"

#include "platform/text/SqlText.h"
#include "sqltext/RowMatch.h"

namespace SingleRecordSql {

BoundStatement updateStatement(const QString &table, const QStringList &columns,
                               const std::vector<platform::DatabaseValue> &values, const QString &identityExpression,
                               const platform::DatabaseValue &id)
{
    // Refusing here keeps a mismatched list from being indexed past its end.
    if (columns.isEmpty() || size_t(columns.size()) != values.size() || identityExpression.isEmpty())
        return {};
    QStringList assignments;
    BoundStatement update;
    for (int i = 0; i < columns.size(); ++i) {
        assignments << platform::quoteIdentifier(columns[i]) + QStringLiteral(" = ?");
        update.values.push_back(values[size_t(i)]);
    }
    // This fragment is appended with nothing in between, so it must bring its own leading space
    // and keyword.
    const BoundStatement where = RowMatch::where(identityExpression, id);
    update.sql = QStringLiteral("UPDATE ") + platform::quoteIdentifier(table) + QStringLiteral(" SET ") +
                 assignments.join(QStringLiteral(", ")) + where.sql;
    // The condition's placeholders follow the SET list: with two columns, the identity's values
    // start at parameter 3.
    update.values.insert(update.values.end(), where.values.begin(), where.values.end());
    return update;
}

} // namespace SingleRecordSql
