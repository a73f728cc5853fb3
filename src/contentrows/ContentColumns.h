#pragma once
// The columns of a table as the Content page and the single-record view show them: those of
// PRAGMA table_xinfo, generated ones included, without the hidden columns of a virtual table
// (an FTS5 table's own name and rank). The engine inside SQLCipher 3 has no table_xinfo (nor
// generated columns): there PRAGMA table_info gives them. Either way the rows read as
// table_info's (cid, name, type, notnull, dflt_value, pk), table_xinfo's with a seventh field
// telling a generated column (2 VIRTUAL, 3 STORED) from a stored one (0).
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

#include <functional>

namespace ContentColumns {

using Query = std::function<platform::RecordSetRef(const QString &)>;

// Null when neither pragma answers.
platform::RecordSetRef read(const QString &table, const Query &query);

// Whether a row's seventh field (when it has one) marks a generated column.
bool isGenerated(const platform::RecordSet &columns);

// Why a generated column's values can not be edited, in the user's words.
QString generatedRefusal(const QString &column);

} // namespace ContentColumns
