#pragma once
// The statements that write content rows back to their table. Pure functions of their
// values, so they are tested without a window.
//
// Names go through platform::quoteIdentifier. Values stand apart from the text as bound
// parameters (BoundStatement): texts as text, NULL cells as NULL, a row id as a 64-bit
// integer, so no value is ever read as SQL.
#include "sqltext/BoundStatement.h"

#include <QtCore/QString>

#include <optional>
#include <utility>
#include <vector>

namespace RecordEditSql {

// One value of a row as the grid holds it: its text and whether the cell is NULL. An edit
// keeps the storage class of the value it replaces: `storedType` is that value's typeof()
// ("blob", "integer", ...; empty when unknown) and `bytes` the cell's own bytes, which a blob
// writes as they are.
struct CellValue {
    QString text;
    bool isnull = false;
    QString storedType = QString();
    QByteArray bytes = QByteArray();
};

// Whether a cell is written as NULL: its NULL flag, or the typed word "null" in any letter
// case. The grid's marker text "nul" typed by the user is the text "nul".
bool writesAsNull(const CellValue &value);

// The value a cell writes: NULL; its bytes as a blob where a blob stood; a whole number where an
// integer stood and a number where a real stood, when the text still reads as one; else its text.
platform::DatabaseValue boundValue(const CellValue &value);

// A cell of a column declared BOOLEAN (`declaredType`): the words the grid shows for its
// values, True and False in any letter case, stand for 1 and 0 as SQLite's own TRUE and FALSE
// do; anything else is written as it is.
CellValue booleanWord(const CellValue &value, const QString &declaredType);

// The grid's identity cell as the value that names one row (RowMatch::identityValue): a row
// id's 64-bit integer, a key identity's text; nothing when the cell names no row.
std::optional<platform::DatabaseValue> identityValue(const QString &identityExpression, const QString &idText);

// " WHERE <identity> = ?": the row id, or each key column with its own value (RowMatch::where).
BoundStatement whereIdentity(const QString &identityExpression, const platform::DatabaseValue &id);

// Whether the identity expression is one of the row-id aliases.
bool identityIsRowidAlias(const QString &identityExpression);

// UPDATE <table> SET "c1" = ?,"c2" = ? WHERE <identity> = ?, with the values and the id. A
// column listed twice is written once, with its last value. Empty when there is nothing to
// assign.
BoundStatement updateStatement(const QString &sqlTable, const std::vector<std::pair<QString, CellValue>> &assignments,
                               const QString &identityExpression, const platform::DatabaseValue &id);

// The value of one column of a new row: a bare time word (CURRENT_DATE...) when `timeWord` is
// set, else `value` bound (NULL included).
struct NewValue {
    platform::DatabaseValue value;
    QString timeWord;
};
struct InsertItem {
    QString column;
    NewValue value;
};
// INSERT INTO <table> ("c1","c2") VALUES (?,CURRENT_DATE); DEFAULT VALUES when no column is
// given.
BoundStatement insertStatement(const QString &sqlTable, const std::vector<InsertItem> &items);

// Whether `text` is one of the words that stand bare in an INSERT for the current time:
// CURRENT_DATE, CURRENT_TIMESTAMP, and the two forms with ON UPDATE (letter case ignored).
bool isTimeWord(const QString &text);

// The value of one column of a new row, from its cell and its declared default (as the
// schema reports it, SQL text). A cell that writes as NULL gives NULL, a time word stands
// bare, any other text is the text. An empty cell gives the empty text when the column has
// no default, and nothing (the column is left out, so the database applies its default) when
// it has one.
std::optional<NewValue> newRowValue(const CellValue &cell, const QString &defaultValue);

// The new-value expression (with its values) and the grid's new text for the
// set-one-value-over-many-rows operation. `method` is "replace", "appendstart" or
// "appendend" (letter case ignored); an unknown one gives an empty expression.
BoundStatement globalValueExpression(const QString &method, const QString &sqlColumn, const QString &value,
                                     bool insertcr);
QString globalValueCellText(const QString &method, const QString &oldText, const QString &value, bool insertcr);

} // namespace RecordEditSql
