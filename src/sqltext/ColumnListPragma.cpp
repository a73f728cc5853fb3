#include "sqltext/ColumnListPragma.h"

#include "platform/text/SqlText.h"

namespace ColumnListPragma {

QString extended(const QString &table)
{
    return QStringLiteral("PRAGMA table_xinfo(") + platform::quoteIdentifier(table) + u')';
}

QString plain(const QString &table) { return platform::tableInfoQuery(table); }

// IdxField counts from 1, so the size test keeps 7 in range.
int64_t hiddenKind(const platform::RecordSet &rs)
{
    // table_xinfo's seventh field; table_info has six.
    return rs.FieldCount() >= 7 ? rs.IdxField(7).IntegerValue() : 0;
}

} // namespace ColumnListPragma
