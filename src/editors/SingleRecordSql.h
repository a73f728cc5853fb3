#pragma once
// The statement with which the single-record view writes its one row. Names go through
// platform::quoteIdentifier; the editors' texts and the row identity are bound values, so no
// text of the user's ever becomes SQL.
#include "sqltext/BoundStatement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace SingleRecordSql {

// UPDATE "t" SET "c1" = ?, "c2" = ? WHERE <identity>: the columns' values, then the row's
// identity (RowMatch::where: the row id, or each key column's own value). `id` is the row's
// identity as RowMatch::identityValue reads it. Empty when no column is given, the values do not
// pair with the columns, or the table has no identity.
BoundStatement updateStatement(const QString &table, const QStringList &columns,
                               const std::vector<platform::DatabaseValue> &values, const QString &identityExpression,
                               const platform::DatabaseValue &id);

} // namespace SingleRecordSql
