#pragma once
// The source text of the code export: REALbasic code that creates "NewDB.rdb" on the Desktop
// and runs the database's schema statements (and, when asked, one INSERT per row) in it.
// Pure functions over texts; the main window feeds them the schema and the rows.
//
// Every statement is carried as one valid REALbasic string expression: double quotes inside it
// are doubled, line ends are joined back with EndOfLine, CR and other control characters with
// Chr(n), and the bytes of a name that are no UTF-8 with ChrB(n), so schema text with quoted
// names, several lines or names in another encoding survives byte for byte. A text value
// holding control characters is written with SQL's char(n), one that is no UTF-8 as its bytes
// cast to text, so each row's values come back with their type and bytes. Table and column names in the INSERTs are quoted
// identifiers, so names with blanks, quotes or reserved words still work.
#include "platform/sqlite/RecordSet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace RealStudioCodeWriter {

// Lines 1 to 15 of the file: the declarations and the opening conditions.
QStringList openingLines();
// The closing lines, after the statement lines.
QStringList closingLines();
// `myrealdb.SQLExecute("<statement>")` with the statement as a REALbasic string literal.
QString statementLine(const QString &statement);
// The statement text as a REALbasic string literal (with its double quotes).
QString basicStringLiteral(const QString &text);
// INSERT INTO "t"("a","b") VALUES(1,'O''Brien'): each value as the SQL literal of its own
// kind, so NULL stays NULL, numbers stay numbers and blobs are written as X'..'.
QString insertStatement(const QString &table, const QStringList &columns,
                        const std::vector<platform::DatabaseValue> &values);
// One value as an SQL literal of its storage class.
QString valueLiteral(const platform::DatabaseValue &value);

} // namespace RealStudioCodeWriter
