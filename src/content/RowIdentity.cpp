/*
 * Chooses how a stored row is told apart and turns that choice into SQL text. freeAliases lists
 * candidate row-id names, probeStatement gives the query that tests one, and choose takes the
 * alias found and the primary key. Its Identity holds an alias, key columns or nothing, and both
 * expression methods try the alias first.
 */
#include "content/RowIdentity.h"

#include "sqltext/RowMatch.h"

namespace RowIdentity {

QString Identity::selectExpression() const
{
    // SQLite names the result column of every row-id alias "rowid"; a table with a column of
    // that name would then find the row id where it looks for its own column.
    if (!alias.isEmpty())
        return alias.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0 ? alias
                                                                               : alias + QStringLiteral(" AS ") + alias;
    if (!keyColumns.isEmpty())
        return RowMatch::cellExpression(keyColumns);
    // A NULL still fills the first place, so the columns after the identity keep their positions
    // in a read-only table too.
    return QStringLiteral("NULL");
}

QString Identity::whereExpression() const
{
    if (!alias.isEmpty())
        return alias;
    return RowMatch::keyExpression(keyColumns);
}

QStringList freeAliases(const QStringList &columnNames)
{
    QStringList free;
    for (const char *alias : {"rowid", "_rowid_", "oid"})
        if (!columnNames.contains(QLatin1String(alias), Qt::CaseInsensitive))
            free << QLatin1String(alias);
    return free;
}

Identity choose(const QString &reachableAlias, const std::vector<KeyColumn> &keys, bool tableHasNoRowid)
{
    Identity identity;
    if (!reachableAlias.isEmpty()) {
        identity.alias = reachableAlias;
        return identity;
    }
    if (tableHasNoRowid) {
        for (const KeyColumn &key : keys)
            identity.keyColumns << key.name;
        return identity;
    }
    // In a table with a row id, a two-column key ends here with an empty Identity, which is
    // read-only.
    if (keys.size() != 1)
        return identity;
    const KeyColumn &key = keys.front();
    // The whole word must match: " integer " passes, while a key declared INT passes only through
    // notNull.
    const bool integerKey = key.declaredType.trimmed().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
    if (integerKey || key.notNull)
        identity.keyColumns << key.name;
    return identity;
}

QString probeStatement(const QString &alias, const QString &sqlTable)
{
    return QStringLiteral("SELECT ") + alias + QStringLiteral(" FROM ") + sqlTable + QStringLiteral(" LIMIT 0");
}

} // namespace RowIdentity
