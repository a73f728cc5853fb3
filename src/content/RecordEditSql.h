#pragma once
// The statements that write content rows back to their table, and the cell text of a value
// read back from it. Pure functions of their values, so they are tested without a window.
//
// Names go through platform::quoteIdentifier. Values are written as single-quoted literals
// with their quotes doubled (platform::quoteLiteral), NULL as the keyword, and a row id as
// the digits of a 64-bit integer; the window's facade runs one statement per call, so no
// value can end a statement or start another.
#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

namespace platform {
struct DatabaseValue;
}

namespace RecordEditSql {

// One value of a row as the grid holds it: its text and whether the cell is NULL.
struct CellValue {
    QString text;
    bool isnull = false;
};

// Whether a cell is written as NULL: its NULL flag, or the typed word "null" in any letter
// case. The grid's marker text "nul" typed by the user is the text "nul".
bool writesAsNull(const CellValue &value);

// The SQL form of one value: NULL or a quoted literal.
QString valueSql(const CellValue &value);

// The SQL form of a row identity found in the grid's row-id cell. For a row-id alias
// (rowid, _rowid_, oid) the text must read as a 64-bit integer: its digits, or nothing when
// it does not. For a key column the quoted literal of the text (nothing when it is empty).
std::optional<QString> identitySql(const QString &identityExpression, const QString &idText);

// Whether the identity expression is one of the row-id aliases.
bool identityIsRowidAlias(const QString &identityExpression);

// UPDATE <table> SET "c1" = v1,"c2" = v2 WHERE <identity> = <id>. A column listed twice is
// written once, with its last value. Empty when there is nothing to assign.
QString updateStatement(const QString &sqlTable, const std::vector<std::pair<QString, CellValue>> &assignments,
                        const QString &identityExpression, const QString &idSql);

// One column of a new row: its name and the SQL of its value (NULL, a quoted literal or a
// bare time word).
struct InsertItem {
    QString column;
    QString valueSql;
};
// INSERT INTO <table> ("c1","c2") VALUES (v1,v2); DEFAULT VALUES when no column is given.
QString insertStatement(const QString &sqlTable, const std::vector<InsertItem> &items);

// Whether `text` is one of the words that stand bare in an INSERT for the current time:
// CURRENT_DATE, CURRENT_TIMESTAMP, and the two forms with ON UPDATE (letter case ignored).
bool isTimeWord(const QString &text);

// The value item of one column of a new row, from its cell and its declared default (as the
// schema reports it, SQL text). A cell that writes as NULL gives NULL, a time word stands
// bare, any other text is a literal. An empty cell gives '' when the column has no default,
// and nothing (the column is left out, so the database applies its default) when it has one.
std::optional<QString> newRowValueSql(const CellValue &cell, const QString &defaultValue);

// How a value read back from the table is shown in a cell.
enum class CellKind { Null, Number, Time, Text };
struct CellText {
    CellKind kind = CellKind::Text;
    QString text;      // what the cell receives (for Text: unused, the bytes are kept)
    bool write = true; // false: a blank text leaves the cell as it was
};
// Numbers follow the grid's patterns ("-0.00##" with decimals, "-0" without), except that a
// stored integer keeps all its digits (a double would round those above 2^53); a TIME column
// shows the part after the first blank; NULL shows the marker "nul".
CellText cellTextOf(const platform::DatabaseValue &value, bool isnumeric, const QString &declaredType);

// The new-value expression and the grid's new text for the set-one-value-over-many-rows
// operation. `method` is "replace", "appendstart" or "appendend" (letter case ignored).
QString globalValueExpression(const QString &method, const QString &sqlColumn, const QString &value, bool insertcr);
QString globalValueCellText(const QString &method, const QString &oldText, const QString &value, bool insertcr);

} // namespace RecordEditSql
