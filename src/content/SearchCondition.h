#pragma once
// The WHERE text of the Content page's search rows, built from the rows' values alone so
// that it can be checked without a window. Names are written by the one identifier rule
// (ContentQuery::tableName); values become single-quoted literals with inner quotes doubled,
// never bare text, because the statement is also shown and copied as text. The pattern
// operators escape the value's own "%", "_" and "\" so that "contains 50%" finds the text
// "50%" and not every value that starts with 50.
#include <QtCore/QString>

#include <vector>

namespace SearchCondition {

// One search row as its controls show it.
struct Row {
    QString field;       // the chosen column; empty when the row has no field
    QString op;          // one of the fourteen operator texts
    QString value;       // the value as typed (not trimmed)
    QString conjunction; // "AND" or "OR": joins this row to the rows above
    // The column has no affinity (no declared type, or BLOB): SQLite compares a quoted number
    // with its numbers as text, so a typed number is written as a number.
    bool withoutAffinity = false;
};

// Whether a column of this declared type has no affinity (SQLite's rules: no INT, CHAR, CLOB,
// TEXT, and BLOB or nothing at all).
bool hasNoAffinity(const QString &declaredType);

// The operator texts, in the order of the operator popup (separators left out).
const std::vector<QString> &operators();

// The value as a LIKE pattern body: "\", "%" and "_" each preceded by "\".
QString likeEscaped(const QString &value);

// The condition of one row; empty for a row without a field or with an unknown operator.
QString condition(const Row &row);

// " where " followed by the rows' conditions in order, each after the first preceded by a
// blank, its row's joining word and a blank. Rows without a field take no part. When no row
// takes part the text is " where 1", which matches every row: the callers pass the text on
// unchanged and it must stay a valid condition.
QString whereClause(const std::vector<Row> &rows);

// " ORDER by " and the column in its SQL form; empty for no column.
QString orderClause(const QString &column);

} // namespace SearchCondition
