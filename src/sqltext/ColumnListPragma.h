#pragma once
// A table's columns read by PRAGMA on either engine the program opens files with. PRAGMA
// table_xinfo lists generated columns too, with their kind in its "hidden" field (1 a virtual
// table's hidden column, 2 and 3 generated ones). The SQLite inside SQLCipher 3 does not know
// that pragma and, as SQLite does with any pragma it does not know, answers it with no rows;
// there PRAGMA table_info serves, which lists every column that engine can have (it has no
// generated columns). A table always has a column, so no rows means the pragma is not known.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>

namespace ColumnListPragma {

// PRAGMA table_xinfo / table_info of the table named exactly `table` (as the schema spells it).
QString extended(const QString &table);
QString plain(const QString &table);

// The columns of `table` through `query` (a function from a statement to its RecordSetRef):
// table_xinfo where the engine knows it, else table_info; null when neither answers.
template <typename Query> platform::RecordSetRef read(Query &&query, const QString &table)
{
    platform::RecordSetRef rs = query(extended(table));
    if (rs && rs->RecordCount() > 0)
        return rs;
    return query(plain(table));
}

// The "hidden" kind of the current row of such a reading: 0 where table_info gave it.
int64_t hiddenKind(const platform::RecordSet &rs);

} // namespace ColumnListPragma
