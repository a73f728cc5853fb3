#pragma once
// The collation a heading sort compares a column's texts in: the COLLATE clause of the column
// in its table's stored definition (BINARY, NOCASE, RTRIM), as ORDER BY on it would use.
#include <QtCore/QString>

class MainWindowBase;
class SuperDatabaseClass;

namespace SortCollation {

// The COLLATE name of `column` of `table`; empty (BINARY) when it has none, or when the table's
// definition cannot be read (a view, a server database).
QString of(MainWindowBase &window, const QString &table, const QString &column);
// The same read on `db`, on any thread (a server window's sort reads it on a task).
QString of(SuperDatabaseClass &db, const QString &table, const QString &column);

// From a stored CREATE TABLE statement; empty when the column has no COLLATE clause.
QString inDefinition(const QString &createTable, const QString &column);

} // namespace SortCollation
