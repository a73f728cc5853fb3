#pragma once
// Reads a delimited export back the way other programs on this platform read it: Python's csv
// module (strict for comma-separated files; no quoting for tab-separated ones) and the sqlite3
// program's .import into a new table. Both give the names line first, then one list of texts
// per record; a reader that refuses the file gives a single record "<error: ...>".
#include <QtCore/QList>
#include <QtCore/QStringList>

namespace ExportReadBack {

QList<QStringList> withPythonCsv(const QString &file, QChar separator);

// Imported into a new table of the new database `scratch` (CSV mode for commas; ascii mode
// with TAB and LF as separators for tabs, which reads every byte literally), then read back
// with the table's column names.
QList<QStringList> withSqlite3Import(const QString &file, QChar separator, const QString &scratch);

} // namespace ExportReadBack
