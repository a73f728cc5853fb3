#pragma once
// Reads a delimited export back the way other programs on this platform read it: Python's csv
// module (strict, with its default quoting, for comma- and tab-separated files alike) and the
// sqlite3 program's .import into a new table. Both give the names line first, then one list of texts
// per record; a reader that refuses the file gives a single record "<error: ...>".
#include <QtCore/QList>
#include <QtCore/QStringList>

namespace ExportReadBack {

QList<QStringList> withPythonCsv(const QString &file, QChar separator);

// Imported into a new table of the new database `scratch` (CSV mode for commas, tabs mode for
// tabs: both read double quotes as the program's CSV reader does), then read back with the
// table's column names.
QList<QStringList> withSqlite3Import(const QString &file, QChar separator, const QString &scratch);

} // namespace ExportReadBack
