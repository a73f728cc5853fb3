#pragma once
// The delimited export text: tab-separated, comma-separated and spreadsheet text (which is
// tab-separated text under another file name). Pure functions over values; the progress sheet
// feeds them the rows of a table, of the content grid or of the query result list.
//
// Comma-separated values always come out as valid CSV: a double quote inside a value or a
// name is doubled and a value holding a comma or a line break is enclosed, so no value is
// cut or merged by a reader. Escape mode (backslash escapes) is the user's explicit choice
// and rewrites values before they are enclosed.
//
// Tab-separated values are written as they are, except that a value or name holding a TAB, a
// CR or an LF, or beginning with a double quote, is enclosed in double quotes with its own
// double quotes doubled, as a CSV field is: every common reader of tab-separated text (Python's
// csv, the sqlite3 program's .import, spreadsheets) reads such an enclosure, so each record
// stays one record and each value comes back whole, a BLOB's bytes included.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>

namespace DelimitedTextWriter {

// What an output type word ("tab", "csv", "Excel", any letter case) selects.
struct Format {
    QChar separator;  // TAB for "tab" and "Excel", a comma for every other word
    bool csv = false; // values and names enclosed in double quotes
};

Format formatFor(const QString &outputType);

// The backslash escapes: \ -> \\, " -> \", ' -> \', CR -> \r, LF -> \n, TAB -> \t, NUL
// dropped, % -> \%, in this order.
QString escapeSpecials(const QString &value);

// How a value is rewritten when escaping is off: nothing is dropped or replaced. Comma-separated
// text: each double quote is doubled (dataLine encloses the value). Tab-separated text: the value
// as it is (dataLine encloses it where needsTabEnclosure says so).
QString cleanValue(const QString &value, const Format &format);

// True when a tab-separated value needs its enclosure: it holds the separator, CR or LF, or
// begins with a double quote.
bool needsTabEnclosure(QByteArrayView value, char separator);

// True when a comma-separated value needs its enclosure: it holds a comma, CR, LF or double
// quote, or begins or ends with a blank.
bool needsEnclosure(const QString &value);

// The names line, without its line end. Tab-separated: names joined by TAB, a first name of
// "ID" (any case) written as "id" so that spreadsheets do not take the file for another
// format. Comma-separated: each name enclosed, inner double quotes doubled.
QString headerLine(const QStringList &names, const Format &format);

// One data line, without its line end. `encloseAll` encloses every comma-separated value
// (table and grid exports); otherwise only the values that need it (query results).
QString dataLine(const QStringList &values, const Format &format, bool escape, bool encloseAll);

// One value of a data line exactly as dataLine writes it, from the value's UTF-8 bytes and
// appended to `line` (the rewrites touch only ASCII bytes, which never occur inside a
// multi-byte character). For exports that write millions of values without a QString each.
// A BLOB's bytes (`blob`) are written as a text's are; only escape mode tells them apart, where
// a BLOB's NUL is written as \0 rather than dropped.
void appendValue(QByteArray &line, const char *value, qsizetype size, const Format &format, bool escape,
                 bool encloseAll, bool blob = false);

// The same, written at `out`, which has room for writtenAtMost(size) bytes; the end of what
// was written. For a writer that keeps its own buffer (a table export writes millions of
// values into one).
char *writeValue(char *out, const char *value, qsizetype size, const Format &format, bool escape, bool encloseAll,
                 bool blob = false);
// The most bytes writeValue writes for `size` bytes: every byte escaped or doubled, and the
// enclosure.
constexpr qsizetype writtenAtMost(qsizetype size) { return 2 * size + 2; }

// Whether a value whose storage class is not known (a grid cell, a result list cell) is a
// BLOB's bytes: bytes that are not valid UTF-8, or that hold a NUL, are not a text.
bool holdsBlobBytes(QByteArrayView value);

// The sentence an export's report adds when it wrote BLOB values: how they stand in the file,
// which is how its texts stand (writeValue has one rule for both), with `encloseAll` as the
// export wrote its comma-separated values.
QString blobNote(const Format &format, bool escape, bool encloseAll);
// The sentence an export's report adds when it wrote NULL values: delimited text has no NULL,
// so they stand as empty fields, and every reader takes them back as empty texts.
QString nullNote(int64_t nulls);

// The line end every line of a delimited file gets, the names line included: the one chosen
// in the options window ("\n", "\r\n" or "\r" as it means them), else LF, the line end the
// readers of this platform expect.
inline QString lineEndFor(const QString &chosen) { return chosen.isEmpty() ? QStringLiteral("\n") : chosen; }

} // namespace DelimitedTextWriter
