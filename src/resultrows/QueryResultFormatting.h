#pragma once
// How the SQL Query page shows its results: the text of each cell of a result record, the
// result columns' width and the sums of the totals row. Pure functions, no window.
//
// Numbers are shown exactly: an integer from its integer value (never through a double), and a
// real in its one text, which reads back as the very same double.
#include <QtCore/QString>

#include <cstdint>

class mysqlFieldClass;
namespace platform {
struct DatabaseValue;
class RecordSet;
class TextEncoding;
} // namespace platform

namespace QueryResultFormatting {

// The cell text of one value: "null" for NULL; Boolean words ("True"/"False" when
// `booleanFormat` is "True,False" in any case, else "1"/"0") for a Boolean word ("1", "0",
// "true", "false" in any case, the integers 0 and 1 among them) in a Boolean column; a REAL in
// its one text ("0.1", "1.0e+20", "-0.0"), as every page shows it; otherwise the value's bytes read in `encoding` (UTF-8 when the
// encoding is invalid), empty when they are only white space, cut to what a cell shows; a BLOB
// as its summary in hex (grid/CellSummary). A column's kind never turns a value of another type
// into a number: SQLite keeps a type per value.
QString cellText(const platform::DatabaseValue &value, const mysqlFieldClass *field,
                 const platform::TextEncoding &encoding, const QString &booleanFormat);

// A number in exponent form ("1.5e-9", "-2.0e+20") as plain decimal digits, every digit kept;
// no "0" before the point of a number below 1 (".0000000015"). Other texts come back unchanged.
QString expandExponent(const QString &text);

// The text of a numeric column's number: an integer's digits, a REAL's own text as given.
QString numericText(const platform::DatabaseValue &value, const QString &valueText);

// The width of every result column: the list's width less 16 shared by the columns, but 125
// when that share would not be below 125.
QString columnWidthText(int listWidth, int columnCount);

} // namespace QueryResultFormatting

// The text of the cell in list column `c` (the record's field c + 1) of the current record,
// under the column model entry `field` (may be null) and the display encoding; reads the
// Boolean word setting of the preferences.
QString formatresultvalue(const platform::RecordSet &record, int c, const mysqlFieldClass *field,
                          const platform::TextEncoding &encoding);
